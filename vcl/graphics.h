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

#include <cstdint>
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

// The RGB a colour shows as on screen: system colours through a fixed classic palette.
QRgb ColorToRgb(TColor c);
TColor RgbToColor(QRgb rgb);
// "clRed" or "$00FF8000"-style text, as form descriptions hold colours.
QString ColorToString(TColor c);
bool StringToColor(const QString &s, TColor &out);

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
    void SetStyle(TPenStyle s) { style_ = s; }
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
    void SetStyle(TBrushStyle s) { style_ = s; }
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

    // Called after each drawing call (the platform shows a control's back buffer from it).
    std::function<void()> OnDrawn;

private:
    struct Impl;
    void Record(const char *op, std::vector<int> args, const QString &text = {});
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
class TBitmap : public TPersistent {
    Q_OBJECT
public:
    TBitmap();
    ~TBitmap() override;
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int w);
    void SetHeight(int h);
    TCanvas &Canvas() { return canvas_; }
    const QImage &Image(); // ends painting, returns the current image
    // How many times a new image has been made (for tests and benchmarks).
    int ImageGeneration() const { return generation_; }

private:
    void Resize(int w, int h);
    int width_ = 0, height_ = 0, generation_ = 0;
    QImage image_;
    TCanvas canvas_;
};

// Registers the graphics value types with Qt's meta-type system (conversions from int and
// from colour names). Runs once; the component constructors call it.
void RegisterGraphicsTypes();

} // namespace vcl

Q_DECLARE_METATYPE(vcl::TColor)

