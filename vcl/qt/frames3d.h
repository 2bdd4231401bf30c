#pragma once
// The old window system's 3-D frames, drawn pixel by pixel by its own edge rules: the
// sunken edge of fields and lists, the raised edge of small buttons, the push button with
// its black frame and two-step bevel, the check box and radio button marks and the dotted
// focus rectangle. Each takes the rectangle it fills, in the painter's coordinates.

#include <QColor>
#include <QRect>

class QPainter;

namespace vcl::qt {

// The colours the frames are drawn in (the system's button face, its shadows and lights).
struct FrameColors {
    QColor face, shadow, highlight, dkShadow, light, window, text;
};
// The classic system colours.
FrameColors ClassicColors();

// An edge of two lines: `outerTopLeft` along the outer top and left, `outerBottomRight`
// along the outer bottom and right (the bottom-left and top-right corners are this one's),
// and the same inside it with the inner pair.
void TwoLineEdge(QPainter *p, const QRect &r, const QColor &outerTopLeft, const QColor &outerBottomRight,
                 const QColor &innerTopLeft, const QColor &innerBottomRight);
// A field's sunken edge: shadow and dark shadow above and left, highlight and light below
// and right; two pixels wide.
void SunkenEdge(QPainter *p, const QRect &r, const FrameColors &c);
// A small button's raised edge (the spin edit's buttons, the drop-down button): light and
// highlight above and left, dark shadow and shadow below and right.
void RaisedEdge(QPainter *p, const QRect &r, const FrameColors &c);

enum class PushState { Normal, Default, Pressed };
// A push button: a black frame with its corners left out (thicker for the default or
// focused button), inside it highlight two pixels wide above and left and shadow two pixels
// wide below and right, each inner line a pixel shorter; pressed, a shadow line above and
// left inside the frame. The face fills the rest; the corners are left as they were.
void PushButtonFrame(QPainter *p, const QRect &r, PushState state, const FrameColors &c);

// A check box mark, 13 x 13 from `at`: the sunken edge around a window-coloured box (button
// face while grayed or disabled), with the check when `checked` (in shadow while grayed).
void CheckMark3D(QPainter *p, const QPoint &at, bool checked, bool grayed, bool enabled, const FrameColors &c);
// A radio button mark, 12 x 12 from `at`: a round sunken edge, shadow and dark shadow on
// the upper left half, highlight and light on the lower right, with the dot when checked.
void RadioMark3D(QPainter *p, const QPoint &at, bool checked, bool enabled, const FrameColors &c);
constexpr int CheckMarkSize = 13;
constexpr int RadioMarkSize = 12;

// The dotted focus rectangle: every other pixel of the outline of `r` inverted, counting
// from its top-right corner, which is always one of them.
void FocusRect(QPainter *p, const QRect &r);

// A scroll bar's parts. The arrow buttons: the raised edge around the face with a black
// arrow; pressed, one shadow line around the face and the arrow a pixel further down and
// right; disabled, the arrow in shadow standing on its highlight a pixel down and right.
enum class ScrollArrow { Up, Down, Left, Right };
void ScrollButton(QPainter *p, const QRect &r, ScrollArrow arrow, bool pressed, bool enabled, const FrameColors &c);
// The arrow itself, as the old system scales it to a button: in the largest square centred
// in `r`, s pixels a side, it has max(3, s / 4) rows (the widest 2 rows - 1 pixels), its
// flat side s / 3 pixels from the side it points to, centred across.
void ScrollGlyph(QPainter *p, const QRect &r, ScrollArrow arrow, const QColor &color);
// The track between the buttons and the thumb: a checkerboard of highlight and face,
// counted from `origin` (the scroll bar's corner), so that the pattern runs on unbroken
// under a moving thumb; the part being pressed shows it inverted.
void ScrollTrack(QPainter *p, const QRect &r, const QPoint &origin, bool pressed, const FrameColors &c);
// The thumb: a raised button, the raised edge around the face.
void ScrollThumb(QPainter *p, const QRect &r, const FrameColors &c);

// A solid triangle pointing up (`up`) or down, as a scroll or spin button's arrow: rows of
// 1, 3, 5 ... pixels, as wide as fits `r` up to seven, centred in it.
void Arrow(QPainter *p, const QRect &r, bool up, const QColor &color);

} // namespace vcl::qt
