#pragma once
// Colours, fonts, pens, brushes, the canvas and the bitmap.
//
// The canvas follows the old graphics interface's conventions: FillRect fills the columns
// Left..Right-1 and rows Top..Bottom-1 with the brush; Rectangle, Ellipse, RoundRect and Pie
// fit inside Left..Right-1 x Top..Bottom-1 (corners in any order), outlined with the pen and
// filled with the brush unless it is clear; Polygon closes the figure and fills it by the
// even-odd rule; figures are not antialiased, text is. TextOut puts the text cell's top-left
// corner at (x, y) and, with a solid brush, fills the cell first. Text is drawn literally.
// Pen, brush and font are kept between calls.

#include "vcl/classes.h"
#include "vcl/types.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QPainter;
class QFont;

namespace vcl {

// 0x00BBGGRR for RGB colours, red in the low byte; system colours are negative.
struct TColor {
    std::int32_t Value = 0;
    constexpr TColor() = default;
    constexpr explicit TColor(std::int32_t v) : Value(v) {}
    constexpr operator std::int32_t() const { return Value; } // NOLINT
};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clMaroon{0x000080};
inline constexpr TColor clGreen{0x008000};
inline constexpr TColor clOlive{0x008080};
inline constexpr TColor clNavy{0x800000};
inline constexpr TColor clPurple{0x800080};
inline constexpr TColor clTeal{0x808000};
inline constexpr TColor clGray{0x808080};
inline constexpr TColor clSilver{0xC0C0C0};
inline constexpr TColor clRed{0x0000FF};
inline constexpr TColor clLime{0x00FF00};
inline constexpr TColor clYellow{0x00FFFF};
inline constexpr TColor clBlue{0xFF0000};
inline constexpr TColor clFuchsia{0xFF00FF};
inline constexpr TColor clAqua{0xFFFF00};
inline constexpr TColor clWhite{0xFFFFFF};
// System colours: the top bit set, the low byte the system colour's index.
inline constexpr TColor clBtnFace{static_cast<std::int32_t>(0x8000000F)};
inline constexpr TColor clWindow{static_cast<std::int32_t>(0x80000005)};
inline constexpr TColor clWindowText{static_cast<std::int32_t>(0x80000008)};
inline constexpr TColor clBtnText{static_cast<std::int32_t>(0x80000012)};
inline constexpr TColor clBtnShadow{static_cast<std::int32_t>(0x80000010)};
inline constexpr TColor clBtnHighlight{static_cast<std::int32_t>(0x80000014)};
inline constexpr TColor clHighlight{static_cast<std::int32_t>(0x8000000D)};
inline constexpr TColor clHighlightText{static_cast<std::int32_t>(0x8000000E)};
inline constexpr TColor clScrollBar{static_cast<std::int32_t>(0x80000000)};
inline constexpr TColor clBackground{static_cast<std::int32_t>(0x80000001)};
inline constexpr TColor clActiveCaption{static_cast<std::int32_t>(0x80000002)};
inline constexpr TColor clInactiveCaption{static_cast<std::int32_t>(0x80000003)};
inline constexpr TColor clMenu{static_cast<std::int32_t>(0x80000004)};
inline constexpr TColor clWindowFrame{static_cast<std::int32_t>(0x80000006)};
inline constexpr TColor clMenuText{static_cast<std::int32_t>(0x80000007)};
inline constexpr TColor clCaptionText{static_cast<std::int32_t>(0x80000009)};
inline constexpr TColor clActiveBorder{static_cast<std::int32_t>(0x8000000A)};
inline constexpr TColor clInactiveBorder{static_cast<std::int32_t>(0x8000000B)};
inline constexpr TColor clAppWorkSpace{static_cast<std::int32_t>(0x8000000C)};
inline constexpr TColor clGrayText{static_cast<std::int32_t>(0x80000011)};
inline constexpr TColor clInactiveCaptionText{static_cast<std::int32_t>(0x80000013)};
inline constexpr TColor cl3DDkShadow{static_cast<std::int32_t>(0x80000015)};
inline constexpr TColor cl3DLight{static_cast<std::int32_t>(0x80000016)};
inline constexpr TColor clInfoText{static_cast<std::int32_t>(0x80000017)};
inline constexpr TColor clInfoBk{static_cast<std::int32_t>(0x80000018)};

// The RGB a colour shows as on screen (opaque): an RGB colour's low three bytes (the top byte
// is ignored); a system colour through a fixed classic palette (button face silver, window
// white, window text black, highlight navy ...; an unknown index shows black).
QRgb ColorToRgb(TColor c);
TColor RgbToColor(QRgb rgb);
// "clRed" or "$00FF8000"-style text, as form descriptions hold colours: a named constant
// (system colours included) by its name, anything else as "$" and eight hex digits.
QString ColorToString(TColor c);
// Reads a colour name (any case), "$" with 1 to 8 hex digits, or a decimal integer (-2^31 up
// to 2^32 - 1, the upper half read as the same 32 bits). Leaves `out` alone and returns false
// for anything else.
bool StringToColor(const QString &s, TColor &out);
// A colour as a screen reader says it, by how it shows on screen: one of the sixteen basic
// colours by its name ("red", "navy"); any other by the nearest of them and its red, green
// and blue levels ("near teal: red 51, green 102, blue 153").
QString ColorToSpokenText(TColor c);

// a * b / c rounded to the nearest integer, halves away from zero, computed without overflow
// (results beyond int are clamped to int's range); -1 when c is 0.
int MulDiv(int a, int b, int c);

// Geometry
struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint &) const = default;
};
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect &) const = default;
};
constexpr TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
constexpr TPoint Point(int x, int y) { return {x, y}; }

class TCanvas;

// Font. Height is in pixels at 96 pixels per inch and Size in points:
// Height = -MulDiv(Size, 96, 72). A negative Height is the character (em) height, a positive
// one the cell height, 0 the default height, so every Size gives a real, measurable font.
// Name goes through fontconfig ("Arial" finds Liberation Sans).
//
// How Height becomes a Qt font:
//  - Height < 0: pixel size -Height (the em square).
//  - Height > 0: the largest pixel size whose cell (ascent + descent, what TextHeight says)
//    is no taller than Height; pixel size 1 when even that is taller.
//  - Height 0: as Height 16 (a 16-pixel cell, about 14 pixels em).
//  Pixel sizes are kept within 1..2000, so absurd sizes still give a real font quickly.
//  "System", "MS Sans Serif", "MS Shell Dlg" and an empty name mean Liberation Sans, so the
//  default font has the same metrics as "Arial" on every machine. Fonts are unhinted (stable
//  metrics that scale with the size), without kerning, and drawn unsmoothed as the old
//  system drew its text, or antialiased after SetTextSmoothing(true).
//  TextHeight is the old interface's cell: the face's design box at the em size, rounded,
//  and a pixel more (System -13 is 16 high, Arial -27 31).
// Whether text is drawn smoothed (antialiased): off by default, as the old system drew its
// controls' and components' text, crisp and one colour. The setting holds for fonts made
// after it changes (the Qt font a TFont holds, a canvas's fonts): set it at the program's
// start, before any form is read.
void SetTextSmoothing(bool smooth);
bool TextSmoothing();

class TFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(vcl::TFontStyles Style READ Style WRITE SetStyle)
public:
    explicit TFont(QObject *parent = nullptr);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    int Height() const { return height_; }
    void SetHeight(int h);
    QString Name() const { return name_; }
    void SetName(const QString &n);
    int Size() const; // -MulDiv(Height, 72, 96)
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles s);
    void Assign(const TPersistent &source) override;

    // The Qt font this describes (cached; rebuilt only after a change).
    const QFont &QtFont() const;

    TNotifyEvent OnChange;

private:
    void Changed();
    TColor color_ = clWindowText;
    int height_ = -13;
    QString name_ = QStringLiteral("System");
    TFontStyles style_;
    mutable std::shared_ptr<QFont> cache_;
    mutable bool cacheSmooth_ = false; // the smoothing the cached font was made with
};

class TPen : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vcl::TPenStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
public:
    explicit TPen(QObject *parent = nullptr) : TPersistent(parent) {}
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle s) {
        if (AcceptEnum(this, "Style", s)) style_ = s;
    }
    int Width() const { return width_; }
    void SetWidth(int w) { width_ = w; }
    void Assign(const TPersistent &source) override;

private:
    TColor color_ = clBlack;
    TPenStyle style_ = psSolid;
    int width_ = 1;
};

class TBrush : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vcl::TBrushStyle Style READ Style WRITE SetStyle)
public:
    explicit TBrush(QObject *parent = nullptr) : TPersistent(parent) {}
    TColor Color() const { return color_; }
    // Assigning a colour to a clear brush makes it solid.
    void SetColor(TColor c);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle s) {
        if (AcceptEnum(this, "Style", s)) style_ = s;
    }
    void Assign(const TPersistent &source) override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

// One drawing call as a recorder saw it, with the pen, brush and font it used.
struct TCanvasCall {
    QString Op;             // "FillRect", "Rectangle", "Ellipse", "Pie", "RoundRect", "Polygon",
                            // "TextOut", "CopyRect"
    std::vector<int> Args;  // the integer arguments in call order (Polygon: x1, y1, x2, y2, ...)
    QString Text;           // TextOut's text
    TColor PenColor;
    TPenStyle PenStyle = psSolid;
    TColor BrushColor;
    TBrushStyle BrushStyle = bsSolid;
    QString FontName;
    int FontSize = 0;
    int FontHeight = 0;
    TFontStyles FontStyle;
    TColor FontColor;
};
// A canvas with a recorder attached logs every drawing call (measurements are not logged).
struct TCanvasRecorder {
    std::vector<TCanvasCall> Calls;
    void Clear() { Calls.clear(); }
};

// Where a canvas draws: an image (a bitmap or a control's back buffer) or a painter that a
// paint event provides.
//
// Drawing details:
//  - An image target gets one painter, opened at the first drawing call and kept open until
//    Image(), Unbind(), a new binding or the canvas's end; a null (0 x 0) image draws nothing.
//  - Figures are rasterised here by the old graphics interface's pixel rules and written
//    straight into the scanlines of a 32-bit image (vcl/raster/raster_*: lines, polygon edges,
//    ellipses and pies, span output); a painter on another device gets one fillRect per run.
//    Lines step along their major axis, halves rounding to the smaller coordinate, the last
//    point left out; polygons fill by the even-odd rule taking the pixels whose own point
//    is inside (left and top edges in, right and bottom out); an ellipse's outline is the
//    edge of its pixel set. With a clear pen Rectangle's fill ends one column and one row
//    earlier, the curved figures' does not.
//  - Pen.Width > 1 thickens the curved figures' and Rectangle's outline inwards; wide and
//    dashed pens are stroked by Qt for Polygon, dashes by Qt for Rectangle; the curved
//    figures draw dashes solid.
//  - Only the rows and columns near the target are ever visited, so any int coordinates are
//    safe and cost no more than the visible part.
//  - TextOut: baseline at y + the font's ascent, glyphs in Font.Color; TextWidth and
//    TextHeight need no binding.
//  - CopyRect copies the source's pixels as they are (no blending); with rectangles of
//    different sizes it stretches (nearest pixel). The source must be bound to an image, or to
//    a painter on an image; otherwise nothing is copied.
//  - On an image whose device pixel ratio is above 1 (a bitmap or back buffer made for a
//    high-density screen) the canvas still counts in its units, and each figure is the one
//    its coordinates give at the device's resolution: every coordinate is multiplied by the
//    ratio (rounded to the nearest device pixel) and the figure is then rasterised by the
//    rules above in device pixels, so a 1-pixel pen is one device pixel wide and band edges
//    fall on device pixels; wider pens are that many units wide. Text is drawn at the
//    device's size; TextWidth and TextHeight measure in units, as at ratio 1, so a layout
//    reads the same at every ratio. At ratio 1 (every image unless it is given another) the
//    canvas draws exactly as described above.
class TCanvas : public TPersistent {
    Q_OBJECT
public:
    TCanvas();
    ~TCanvas() override;

    TPen &Pen() { return pen_; }
    TBrush &Brush() { return brush_; }
    TFont &Font() { return font_; }
    const TPen &Pen() const { return pen_; }
    const TBrush &Brush() const { return brush_; }
    const TFont &Font() const { return font_; }

    void FillRect(const TRect &r);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Polygon(std::span<const TPoint> points);
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text);
    int TextHeight(const QString &text);
    // Each line measured or drawn is laid out once and kept, by text and font, for the next
    // TextWidth and TextOut of the same line; at most 2048 lines and 65536 glyphs in all,
    // the least recently used going first. Switched off, every call lays its text out anew
    // (what it draws and measures is the same either way).
    void SetKeepTextLayouts(bool keep);
    // Drops the kept layouts that no TextWidth or TextOut used since the last call. A control
    // that draws the same lines round after round calls it at the end of each round, so that
    // lines it no longer draws are given back at once rather than when the bounds are met.
    void DropUnusedTextLayouts();
    bool KeepsTextLayouts() const;
    std::size_t KeptTextLines() const;
    std::size_t KeptTextGlyphs() const;
    // How many of the kept lines drawn more than once also keep their glyphs' coverage, as one
    // mask per line, to be blended straight into the image's scanlines where nothing
    // transforms or clips the drawing (the same pixels as the painter's); and the bytes of
    // coverage kept, the lines' masks and the glyphs' coverage they are composed from
    // together: at most 8 MiB. Of those, the glyphs' own (each taken once, shared by the
    // lines composed from it).
    std::size_t KeptTextCoveredLines() const;
    std::size_t KeptTextCoverage() const;
    std::size_t KeptGlyphCoverage() const;
    // Copies the rectangle `source` of another canvas onto `dest` of this one, pixel for pixel.
    void CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect);

    void SetRecorder(TCanvasRecorder *r) { recorder_ = r; }
    TCanvasRecorder *Recorder() const { return recorder_; }

    // Binding (platform use). An image target must outlive the binding.
    void BindImage(QImage *image);
    void BindPainter(QPainter *painter, int width, int height);
    void Unbind();
    bool IsBound() const;
    // The image drawn on, when bound to one (nullptr otherwise). Ends any open painting first.
    const QImage *Image();
    // Device pixels per unit of what the canvas draws on: the device pixel ratio of its image
    // or of the painter's device, 1 when bound to nothing.
    qreal PixelRatio() const;

    // Called after each drawing call (the platform shows a control's back buffer from it).
    std::function<void()> OnDrawn;

private:
    struct Impl;
    void Record(const char *op, std::vector<int> args, const QString &text = {});
    void PaintRectangle(int x1, int y1, int x2, int y2);
    QPainter *Begin();
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TCanvasRecorder *recorder_ = nullptr;
    std::unique_ptr<Impl> d_;
};

// An RGB image with a canvas. Writing Width or Height with a new value makes a new image of
// that size (contents undefined until drawn); the same value does nothing. A size the machine
// can't hold raises EOutOfMemory instead of crashing.
//
// Width and Height are in units. A pixel ratio above 1 gives the image that many device
// pixels per unit (DeviceSize), for a screen of that density: the canvas then draws at the
// device's resolution (see TCanvas). Changing the ratio makes a new image; ratio 1 is the
// default, and a ratio below 1 counts as 1.
class TBitmap : public TPersistent {
    Q_OBJECT
public:
    TBitmap();
    ~TBitmap() override;
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int w);
    void SetHeight(int h);
    qreal PixelRatio() const { return ratio_; }
    void SetPixelRatio(qreal ratio);
    TCanvas &Canvas() { return canvas_; }
    const QImage &Image(); // ends painting, returns the current image
    // How many times a new image has been made (for tests and benchmarks).
    int ImageGeneration() const { return generation_; }

private:
    void Resize(int w, int h, qreal ratio);
    int width_ = 0, height_ = 0, generation_ = 0;
    qreal ratio_ = 1;
    QImage image_;
    TCanvas canvas_;
};

// The device pixels of an image `units` in size at `ratio` device pixels per unit: each side
// multiplied and rounded up, so the image covers every unit. A ratio below 1 (or not a
// number) counts as 1, where the size stays as it is.
QSize DeviceSize(QSize units, qreal ratio);
// The ratio an image is drawn at: its device pixel ratio, below 1 counted as 1.
qreal DrawingRatio(qreal ratio);

// Registers the graphics value types with Qt's meta-type system (conversions from int and
// from colour names). Runs once; the component constructors call it.
void RegisterGraphicsTypes();

} // namespace vcl

Q_DECLARE_METATYPE(vcl::TColor)

