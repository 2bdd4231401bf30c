/*
 * Paints classic 3-D control parts out of solid one-pixel fills, with no smooth lines or curves.
 * Frames and bevels are built from single-pixel rings and lines that take their colour from the
 * painter's current pen, so a caller sets the pen before each run of lines. The check and radio
 * marks come from character tables, while the arrows are stacks of centred rows or columns.
 * Colours arrive in a FrameColors, and the entry points that change painter state save and restore
 * it around their work.
 */
#include "vcl/qt/frames3d.h"

#include "vcl/graphics.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>

namespace vcl::qt {

namespace {

// fromRgb ignores any alpha in the value, so the frame colours come out opaque.
QColor System(TColor c) { return QColor::fromRgb(ColorToRgb(c)); }

// Both ends are included: 3 to 5 fills three pixels, equal ends fill one, and a reversed pair
// fills nothing. Callers rely on that last case when a small rectangle leaves no room for an inner
// line.
void HLine(QPainter *p, int x0, int x1, int y) {
    if (x1 >= x0) p->fillRect(QRect(x0, y, x1 - x0 + 1, 1), p->pen().color());
}
void VLine(QPainter *p, int x, int y0, int y1) {
    if (y1 >= y0) p->fillRect(QRect(x, y0, 1, y1 - y0 + 1), p->pen().color());
}

// One line of an edge: top and left in `topLeft` (up to the pixel before the far corner),
// bottom and right in `bottomRight` (the whole length).
void OneEdge(QPainter *p, const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
    // TwoLineEdge relies on this check: a rectangle two pixels wide leaves an inner one of width
    // 0.
    if (r.width() <= 0 || r.height() <= 0) return;
    p->setPen(topLeft);
    HLine(p, r.left(), r.right() - 1, r.top());
    VLine(p, r.left(), r.top(), r.bottom() - 1);
    p->setPen(bottomRight);
    HLine(p, r.left(), r.right(), r.bottom());
    VLine(p, r.right(), r.top(), r.bottom());
}

// The marks as pixel tables: '.' leaves the pixel, the letters name a colour.
constexpr std::array<const char *, 13> kCheck = {
    "ggggggggggggW", "g##########sW", "g#wwwwwwwwwsW", "g#wwwwwwwkwsW", "g#wwwwwwkkwsW",
    "g#wwwwwkkkwsW", "g#wkwwkkkwwsW", "g#wkkkkkwwwsW", "g#wkkkkwwwwsW", "g#wwkkwwwwwsW",
    "g#wwwwwwwwwsW", "gsssssssssssW", "WWWWWWWWWWWWW"};
constexpr std::array<const char *, 12> kRadio = {
    "....gggg....", "..gg####gg..", ".g##wwww#sW.", ".g#wwwwwwsW.", "g#wwwkkwwwsW", "g#wwkkkkwwsW",
    "g#wwkkkkwwsW", "g#wwwkkwwwsW", ".g#wwwwwwsW.", ".gsswwwwssW.", "..WWssssWW..", "....WWWW...."};

// Each row runs to its terminating null, so the strings set the width. With `mark` false the 'k'
// pixels are painted as `inside`, which leaves an empty box rather than a hole in it.
template <std::size_t N>
void Table(QPainter *p, const QPoint &at, const std::array<const char *, N> &rows, bool mark, const QColor &inside,
           const QColor &markColor, const FrameColors &c) {
    for (int y = 0; y < static_cast<int>(N); ++y) {
        for (int x = 0; rows[static_cast<std::size_t>(y)][x]; ++x) {
            QColor colour;
            switch (rows[static_cast<std::size_t>(y)][x]) {
            case 'g': colour = c.shadow; break;
            case '#': colour = c.dkShadow; break;
            case 's': colour = c.light; break;
            case 'W': colour = c.highlight; break;
            case 'w': colour = inside; break;
            case 'k': colour = mark ? markColor : inside; break;
            // Here `continue` moves on to the next x, skipping the fill below, so the background
            // stays at a '.'.
            default: continue;
            }
            p->fillRect(QRect(at.x() + x, at.y() + y, 1, 1), colour);
        }
    }
}

} // namespace

FrameColors ClassicColors() {
    // The order must follow the fields of FrameColors, since the values are matched by position.
    return {System(clBtnFace), System(clBtnShadow), System(clBtnHighlight), System(cl3DDkShadow),
            System(cl3DLight), System(clWindow), System(clWindowText)};
}

void TwoLineEdge(QPainter *p, const QRect &r, const QColor &outerTopLeft, const QColor &outerBottomRight,
                 const QColor &innerTopLeft, const QColor &innerBottomRight) {
    p->save();
    OneEdge(p, r, outerTopLeft, outerBottomRight);
    OneEdge(p, r.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
    p->restore();
}

void SunkenEdge(QPainter *p, const QRect &r, const FrameColors &c) {
    TwoLineEdge(p, r, c.shadow, c.highlight, c.dkShadow, c.light);
}

void RaisedEdge(QPainter *p, const QRect &r, const FrameColors &c) {
    TwoLineEdge(p, r, c.light, c.dkShadow, c.highlight, c.shadow);
}

void PushButtonFrame(QPainter *p, const QRect &r, PushState state, const FrameColors &c) {
    if (r.width() < 3 || r.height() < 3) return;
    p->save();
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    p->setPen(c.dkShadow);
    // The frame, its corners left out.
    HLine(p, l + 1, rr - 1, t);
    HLine(p, l + 1, rr - 1, b);
    VLine(p, l, t + 1, b - 1);
    VLine(p, rr, t + 1, b - 1);
    QRect in = r.adjusted(1, 1, -1, -1);
    if (state == PushState::Default) {
        // The second ring keeps its corners, and the bevel then starts one pixel further in.
        OneEdge(p, in, c.dkShadow, c.dkShadow);
        in = in.adjusted(1, 1, -1, -1);
    }
    p->fillRect(in, c.face);
    if (state == PushState::Pressed) {
        p->setPen(c.shadow);
        HLine(p, in.left(), in.right(), in.top());
        VLine(p, in.left(), in.top(), in.bottom());
    } else {
        // Highlight and shadow never share a pixel. With `in` running from 0 to 9, highlight
        // covers x 0 to 8 in row 0 and 0 to 7 in row 1, while shadow covers y 1 to 9 in column 9
        // and 2 to 9 in column 8. Pixels (9,0) and (8,1) therefore stay face-coloured, as do (0,9)
        // and (1,8).
        const int il = in.left(), it = in.top(), ir = in.right(), ib = in.bottom();
        p->setPen(c.highlight);
        HLine(p, il, ir - 1, it);
        HLine(p, il, ir - 2, it + 1);
        VLine(p, il, it, ib - 1);
        VLine(p, il + 1, it, ib - 2);
        p->setPen(c.shadow);
        HLine(p, il + 1, ir, ib);
        HLine(p, il + 2, ir, ib - 1);
        VLine(p, ir, it + 1, ib);
        VLine(p, ir - 1, it + 2, ib);
    }
    p->restore();
}

void CheckMark3D(QPainter *p, const QPoint &at, bool checked, bool grayed, bool enabled, const FrameColors &c) {
    p->save();
    const QColor inside = grayed || !enabled ? c.face : c.window;
    const QColor mark = grayed || !enabled ? c.shadow : c.text;
    // A grayed box shows the check whatever `checked` says.
    Table(p, at, kCheck, checked || grayed, inside, mark, c);
    p->restore();
}

void RadioMark3D(QPainter *p, const QPoint &at, bool checked, bool enabled, const FrameColors &c) {
    p->save();
    Table(p, at, kRadio, checked, enabled ? c.window : c.face, enabled ? c.text : c.shadow, c);
    p->restore();
}

void FocusRect(QPainter *p, const QRect &r) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p->save();
    // XOR with white flips every colour bit, so drawing the same rectangle a second time takes it
    // away again. It also means that a pixel touched twice in one call would vanish.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(Qt::NoPen);
    const QColor white(255, 255, 255);
    const auto dot = [&](int x, int y) {
        // The distance is counted from the top-right corner: that corner gives 0 and is drawn, its
        // neighbours to the left and below give 1 and are skipped.
        if ((r.right() - x + y - r.top()) % 2 == 0) p->fillRect(QRect(x, y, 1, 1), white);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        // In a rectangle one pixel high the two rows are the same, and a second pass would undo
        // the first. The side loop leaves out the corner rows for the same reason.
        if (r.bottom() != r.top()) dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left()) dot(r.right(), y);
    }
    p->restore();
}

void ScrollGlyph(QPainter *p, const QRect &r, ScrollArrow arrow, const QColor &color) {
    const int s = std::min(r.width(), r.height());
    if (s < 4) return;
    // A side of 16 gives 4 rows, the widest 7 pixels; a side of 8 gives 3 rows and 5 pixels. Below
    // 8 the minimum of three is dropped, so 6 gives 2 rows and 4 gives one.
    const int rows = s >= 8 ? std::max(3, s / 4) : (s - 2) / 2;
    const int widest = 2 * rows - 1;
    // With s = 16, `nearSide` is 5, `farSide` 6 and `across` 4: an up arrow fills rows 5 to 8, a
    // down arrow rows 6 to 9.
    const int nearSide = s / 3, farSide = s - s / 3 - rows - 1, across = (s - widest) / 2;
    const int ox = r.left() + (r.width() - s) / 2, oy = r.top() + (r.height() - s) / 2;
    p->save();
    for (int i = 0; i < rows; ++i) {
        // Up and Left start at the tip and grow by two pixels a step; Down and Right start at the
        // flat side and shrink.
        const int grow = 2 * i + 1, shrink = widest - 2 * i;
        switch (arrow) {
        case ScrollArrow::Up: p->fillRect(QRect(ox + across + rows - 1 - i, oy + nearSide + i, grow, 1), color); break;
        case ScrollArrow::Down: p->fillRect(QRect(ox + across + i, oy + farSide + i, shrink, 1), color); break;
        case ScrollArrow::Left: p->fillRect(QRect(ox + nearSide + i, oy + across + rows - 1 - i, 1, grow), color); break;
        case ScrollArrow::Right: p->fillRect(QRect(ox + farSide + i, oy + across + i, 1, shrink), color); break;
        }
    }
    p->restore();
}

void ScrollButton(QPainter *p, const QRect &r, ScrollArrow arrow, bool pressed, bool enabled, const FrameColors &c) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p->save();
    p->fillRect(r, c.face);
    // Pressed is tested first, so `enabled` has no effect on a pressed button.
    if (pressed) {
        OneEdge(p, r, c.shadow, c.shadow);
        ScrollGlyph(p, r.translated(1, 1), arrow, c.text);
    } else {
        RaisedEdge(p, r, c);
        if (enabled) {
            ScrollGlyph(p, r, arrow, c.text);
        } else {
            // The highlight copy goes first; the shadow arrow then covers all but its lower right
            // rim.
            ScrollGlyph(p, r.translated(1, 1), arrow, c.highlight);
            ScrollGlyph(p, r, arrow, c.shadow);
        }
    }
    p->restore();
}

void ScrollTrack(QPainter *p, const QRect &r, const QPoint &origin, bool pressed, const FrameColors &c) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const auto invert = [](const QColor &q) { return QColor(255 - q.red(), 255 - q.green(), 255 - q.blue()); };
    const QColor light = pressed ? invert(c.highlight) : c.highlight, face = pressed ? invert(c.face) : c.face;
    // A new QImage holds undefined pixels, so all four are set.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixelColor(0, 0, light);
    tile.setPixelColor(1, 1, light);
    tile.setPixelColor(1, 0, face);
    tile.setPixelColor(0, 1, face);
    p->save();
    // Without this the checkerboard would not be counted from `origin`, and separately painted
    // parts could meet out of step.
    p->setBrushOrigin(origin);
    p->fillRect(r, QBrush(tile));
    p->restore();
}

void ScrollThumb(QPainter *p, const QRect &r, const FrameColors &c) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p->save();
    p->fillRect(r, c.face);
    RaisedEdge(p, r, c);
    p->restore();
}

void Arrow(QPainter *p, const QRect &r, bool up, const QColor &color) {
    // The `| 1` makes the width odd, so that the tip is a single pixel. Twice the height is the
    // limit because each row adds two pixels: a 10 x 3 rectangle gives 5 pixels in 3 rows. An
    // empty rectangle gives -1 and draws nothing.
    const int width = std::min(7, (std::min(r.width(), 2 * r.height()) - 1) | 1);
    if (width <= 0) return;
    const int rows = (width + 1) / 2;
    const int x0 = r.left() + (r.width() - width) / 2, y0 = r.top() + (r.height() - rows) / 2;
    p->save();
    for (int i = 0; i < rows; ++i) {
        const int w = up ? 2 * i + 1 : width - 2 * i;
        p->fillRect(QRect(x0 + (width - w) / 2, y0 + i, w, 1), color);
    }
    p->restore();
}

} // namespace vcl::qt
