#include "vcl/graphics.h"

#include "vcl/text/font_cell.h"
#include "vcl/system/font_faces.h"
#include "vcl/system/image_memory.h"
#include "vcl/raster/painter_spans.h"
#include "vcl/raster/raster_lines.h"
#include "vcl/raster/raster_pie.h"
#include "vcl/raster/raster_polygon.h"
#include "vcl/raster/raster_spans.h"
#include "vcl/text/text_lines.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QMetaType>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <atomic>
#include <unordered_map>

namespace vcl {

// Colours -------------------------------------------------------------------------------

namespace {

constexpr std::uint32_t kSystemColorBit = 0x80000000u;
// How far an image's side in device pixels or in units may stray from a whole number through
// rounding and still count as it.
constexpr double kRatioSlack = 1e-6;

// The classic system palette, by system colour index.
constexpr std::array<QRgb, 25> kSystemPalette = {
    0xFFC0C0C0, // 0 scroll bar
    0xFF008080, // 1 desktop background
    0xFF000080, // 2 active caption
    0xFF808080, // 3 inactive caption
    0xFFC0C0C0, // 4 menu
    0xFFFFFFFF, // 5 window
    0xFF000000, // 6 window frame
    0xFF000000, // 7 menu text
    0xFF000000, // 8 window text
    0xFFFFFFFF, // 9 caption text
    0xFFC0C0C0, // 10 active border
    0xFFC0C0C0, // 11 inactive border
    0xFF808080, // 12 application workspace
    0xFF000080, // 13 highlight
    0xFFFFFFFF, // 14 highlight text
    0xFFC0C0C0, // 15 button face
    0xFF808080, // 16 button shadow
    0xFF808080, // 17 grey text
    0xFF000000, // 18 button text
    0xFFC0C0C0, // 19 inactive caption text
    0xFFFFFFFF, // 20 button highlight
    0xFF000000, // 21 3-D dark shadow
    0xFFC0C0C0, // 22 3-D light
    0xFF000000, // 23 tooltip text
    0xFFFFFFE1, // 24 tooltip background
};

struct ColorName {
    TColor color;
    const char *name;
};

constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

std::uint32_t Bits(TColor c) { return static_cast<std::uint32_t>(c.Value); }
TColor FromBits(std::uint32_t v) { return TColor(static_cast<std::int32_t>(v)); }

} // namespace

QRgb ColorToRgb(TColor c) {
    const std::uint32_t v = Bits(c);
    if (v & kSystemColorBit) {
        const std::uint32_t index = v & 0xFFu;
        return index < kSystemPalette.size() ? kSystemPalette[index] : qRgb(0, 0, 0);
    }
    return qRgb(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                static_cast<int>((v >> 16) & 0xFFu));
}

QString ColorToSpokenText(TColor c) {
    static constexpr struct {
        TColor color;
        const char *words;
    } kBasic[] = {
        {clBlack, "black"}, {clMaroon, "maroon"},   {clGreen, "green"}, {clOlive, "olive"},
        {clNavy, "navy"},   {clPurple, "purple"},   {clTeal, "teal"},   {clGray, "gray"},
        {clSilver, "silver"}, {clRed, "red"},       {clLime, "lime"},   {clYellow, "yellow"},
        {clBlue, "blue"},   {clFuchsia, "fuchsia"}, {clAqua, "aqua"},   {clWhite, "white"},
    };
    const QRgb rgb = ColorToRgb(c);
    const char *nearest = kBasic[0].words;
    int best = INT32_MAX;
    for (const auto &b : kBasic) {
        const QRgb k = ColorToRgb(b.color);
        const int dr = qRed(rgb) - qRed(k), dg = qGreen(rgb) - qGreen(k);
        const int db = qBlue(rgb) - qBlue(k);
        const int d = dr * dr + dg * dg + db * db;
        if (d == 0) return QString::fromLatin1(b.words);
        if (d < best) {
            best = d;
            nearest = b.words;
        }
    }
    return QStringLiteral("near %1: red %2, green %3, blue %4")
        .arg(QLatin1String(nearest))
        .arg(qRed(rgb))
        .arg(qGreen(rgb))
        .arg(qBlue(rgb));
}

TColor RgbToColor(QRgb rgb) {
    return FromBits(static_cast<std::uint32_t>(qRed(rgb)) |
                    (static_cast<std::uint32_t>(qGreen(rgb)) << 8) |
                    (static_cast<std::uint32_t>(qBlue(rgb)) << 16));
}

QString ColorToString(TColor c) {
    for (const ColorName &n : kColorNames)
        if (n.color.Value == c.Value) return QString::fromLatin1(n.name);
    return QStringLiteral("$%1").arg(Bits(c), 8, 16, QLatin1Char('0')).toUpper();
}

bool StringToColor(const QString &s, TColor &out) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return false;
    for (const ColorName &n : kColorNames) {
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            out = n.color;
            return true;
        }
    }
    bool ok = false;
    if (t.startsWith(QLatin1Char('$'))) {
        const QString digits = t.mid(1);
        if (digits.isEmpty() || digits.size() > 8) return false;
        for (const QChar ch : digits)
            if (!ch.isDigit() &&
                !(ch.toLower() >= QLatin1Char('a') && ch.toLower() <= QLatin1Char('f')))
                return false;
        const qulonglong v = digits.toULongLong(&ok, 16);
        if (!ok) return false;
        out = FromBits(static_cast<std::uint32_t>(v));
        return true;
    }
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || v < INT32_MIN || v > static_cast<qlonglong>(UINT32_MAX)) return false;
    out = FromBits(static_cast<std::uint32_t>(static_cast<std::int64_t>(v) & 0xFFFFFFFFll));
    return true;
}

qreal DrawingRatio(qreal ratio) { return ratio > 1 ? ratio : 1.0; }

QSize DeviceSize(QSize units, qreal ratio) {
    ratio = DrawingRatio(ratio);
    if (ratio == 1) return units;
    auto side = [ratio](int u) {
        const double d = std::ceil(static_cast<double>(std::max(u, 0)) * ratio - kRatioSlack);
        return static_cast<int>(std::min<double>(d, INT_MAX));
    };
    return {side(units.width()), side(units.height())};
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    std::int64_t q = p / c;
    const std::int64_t rem = p % c;
    const std::int64_t absRem = rem < 0 ? -rem : rem;
    const std::int64_t absC = c < 0 ? -static_cast<std::int64_t>(c) : c;
    if (2 * absRem >= absC) q += ((p < 0) != (c < 0)) ? -1 : 1; // halves away from zero
    return static_cast<int>(std::clamp<std::int64_t>(q, INT_MIN, INT_MAX));
}

void RegisterGraphicsTypes() {
    static const bool registered = [] {
        qRegisterMetaType<TColor>("vcl::TColor");
        const QMetaType colorType = QMetaType::fromType<TColor>();
        QMetaType::registerConverterFunction(
            [](const void *from, void *to) {
                *static_cast<TColor *>(to) = TColor(*static_cast<const int *>(from));
                return true;
            },
            QMetaType::fromType<int>(), colorType);
        QMetaType::registerConverterFunction(
            [](const void *from, void *to) {
                *static_cast<int *>(to) = static_cast<const TColor *>(from)->Value;
                return true;
            },
            colorType, QMetaType::fromType<int>());
        QMetaType::registerConverterFunction(
            [](const void *from, void *to) {
                return StringToColor(*static_cast<const QString *>(from),
                                     *static_cast<TColor *>(to));
            },
            QMetaType::fromType<QString>(), colorType);
        QMetaType::registerConverterFunction(
            [](const void *from, void *to) {
                *static_cast<QString *>(to) = ColorToString(*static_cast<const TColor *>(from));
                return true;
            },
            colorType, QMetaType::fromType<QString>());
        return true;
    }();
    (void)registered;
}

// Fonts ---------------------------------------------------------------------------------

namespace {

constexpr int kMaxPixelSize = 2000;
// The cell height a font of Height 0 gets.
constexpr int kDefaultCellHeight = 16;
// The pixel size at which a font's cell-to-em ratio is first measured.
constexpr int kReferencePixelSize = 100;

bool IsDefaultFontName(const QString &name) {
    static const QStringList names = {QStringLiteral("system"), QStringLiteral("ms sans serif"),
                                      QStringLiteral("ms shell dlg"),
                                      QStringLiteral("ms shell dlg 2")};
    const QString key = name.trimmed().toLower();
    return key.isEmpty() || names.contains(key);
}

std::atomic<bool> smoothText{false};

// The font without its size.
QFont BaseFont(const QString &name, TFontStyles style) {
    system::EnsureFontFaces();
    QFont f;
    if (IsDefaultFontName(name)) {
        f.setFamilies({QStringLiteral("Liberation Sans")});
        f.setStyleHint(QFont::SansSerif);
    } else {
        f.setFamilies({name});
    }
    f.setStyleStrategy(TextSmoothing() ? QFont::PreferAntialias : QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setBold(style.testFlag(fsBold));
    f.setItalic(style.testFlag(fsItalic));
    f.setUnderline(style.testFlag(fsUnderline));
    f.setStrikeOut(style.testFlag(fsStrikeOut));
    return f;
}

int CellHeightAt(const QFont &base, int pixelSize) {
    QFont f(base);
    f.setPixelSize(pixelSize);
    return qt::CellOf(f).Height();
}

// The largest pixel size whose cell is no taller than `cell` (at least 1). Remembered per
// family, style and cell, since painters ask for the same few heights again and again.
int PixelSizeForCell(const QFont &base, const QString &name, TFontStyles style, int cell) {
    static std::mutex mutex;
    static QHash<QString, int> known;
    const QString key = QStringLiteral("%1|%2|%3").arg(name).arg(static_cast<int>(style)).arg(cell);
    {
        std::lock_guard lock(mutex);
        const auto it = known.constFind(key);
        if (it != known.constEnd()) return *it;
    }
    int px = kMaxPixelSize;
    if (cell < CellHeightAt(base, kMaxPixelSize)) {
        const int refHeight = std::max(1, CellHeightAt(base, kReferencePixelSize));
        px = static_cast<int>(std::clamp<std::int64_t>(
            static_cast<std::int64_t>(cell) * kReferencePixelSize / refHeight, 1, kMaxPixelSize));
        // The ratio gets within a pixel or two; step to the exact answer.
        for (int i = 0; i < 64 && px > 1 && CellHeightAt(base, px) > cell; ++i)
            --px;
        for (int i = 0; i < 64 && px < kMaxPixelSize && CellHeightAt(base, px + 1) <= cell; ++i)
            ++px;
    }
    std::lock_guard lock(mutex);
    if (known.size() > 4096) known.clear();
    known.insert(key, px);
    return px;
}

QFont BuildQtFont(const QString &name, int height, TFontStyles style) {
    QFont f = BaseFont(name, style);
    int px = 0;
    if (height < 0)
        px = static_cast<int>(
            std::min<std::int64_t>(-static_cast<std::int64_t>(height), kMaxPixelSize));
    else
        px = PixelSizeForCell(f, name, style, height == 0 ? kDefaultCellHeight : height);
    f.setPixelSize(std::max(px, 1));
    return f;
}

int NegateClamped(int v) {
    return static_cast<int>(std::min<std::int64_t>(-static_cast<std::int64_t>(v), INT_MAX));
}

} // namespace

TFont::TFont(QObject *parent) : TPersistent(parent) { RegisterGraphicsTypes(); }

void TFont::SetColor(TColor c) {
    if (c.Value == color_.Value) return;
    color_ = c;
    Changed();
}

void TFont::SetHeight(int h) {
    if (h == height_) return;
    height_ = h;
    Changed();
}

void TFont::SetName(const QString &n) {
    if (n == name_) return;
    name_ = n;
    Changed();
}

int TFont::Size() const { return NegateClamped(MulDiv(height_, 72, 96)); }

void TFont::SetSize(int points) { SetHeight(NegateClamped(MulDiv(points, 96, 72))); }

void TFont::SetStyle(TFontStyles s) {
    if (s == style_) return;
    style_ = s;
    Changed();
}

void TFont::Assign(const TPersistent &source) {
    const auto *f = qobject_cast<const TFont *>(&source);
    if (!f) {
        TPersistent::Assign(source);
        return;
    }
    if (f == this) return;
    const bool differs = f->name_ != name_ || f->height_ != height_ || f->style_ != style_ ||
                         f->color_.Value != color_.Value;
    name_ = f->name_;
    height_ = f->height_;
    style_ = f->style_;
    color_ = f->color_;
    if (differs) Changed();
}

void SetTextSmoothing(bool smooth) { smoothText = smooth; }
bool TextSmoothing() { return smoothText; }

const QFont &TFont::QtFont() const {
    if (!cache_ || cacheSmooth_ != TextSmoothing()) {
        cacheSmooth_ = TextSmoothing();
        cache_ = std::make_shared<QFont>(BuildQtFont(name_, height_, style_));
    }
    return *cache_;
}

void TFont::Changed() {
    cache_.reset();
    if (OnChange) OnChange(this);
}

// Pens and brushes ----------------------------------------------------------------------

void TPen::Assign(const TPersistent &source) {
    const auto *p = qobject_cast<const TPen *>(&source);
    if (!p) {
        TPersistent::Assign(source);
        return;
    }
    color_ = p->color_;
    style_ = p->style_;
    width_ = p->width_;
}

void TBrush::SetColor(TColor c) {
    color_ = c;
    if (style_ == bsClear) style_ = bsSolid;
}

void TBrush::Assign(const TPersistent &source) {
    const auto *b = qobject_cast<const TBrush *>(&source);
    if (!b) {
        TPersistent::Assign(source);
        return;
    }
    color_ = b->color_;
    style_ = b->style_;
}

// Canvas --------------------------------------------------------------------------------

namespace {

// Wider pens are drawn as this wide at most.
constexpr int kMaxPenWidth = 1000;
// Polygons reaching further than this beyond the target are cut to it before Qt sees them.
constexpr double kPolygonReach = 16384;
// How many fonts a canvas keeps ready.
constexpr std::size_t kFontCacheSize = 64;
// How many laid-out lines a canvas keeps, and how many glyphs they may hold in all: filled
// to these bounds the kept lines take 1.6 MB (lines of 300 glyphs) to 2.3 MB (2048 lines of
// 20) of a canvas that draws that much text. A shrinking credit block meets each of its
// lines at a few dozen sizes per cycle; that fits.
constexpr std::size_t kKeptLines = 2048;
constexpr std::size_t kKeptGlyphs = 65536;
constexpr std::size_t kKeptCoverage = std::size_t{8} << 20; // bytes of lines' masks and glyph coverage

struct FontKey {
    QString name;
    int height = 0;
    int style = 0;
    bool smooth = false;
    bool operator==(const FontKey &) const = default;
};

struct FontKeyHash {
    std::size_t operator()(const FontKey &k) const {
        return qHash(k.name) ^
               (static_cast<std::size_t>(static_cast<unsigned>(k.height)) * 0x9E3779B1u) ^
               (static_cast<std::size_t>(k.style) << 24);
    }
};

struct FontEntry {
    QFont font;
    QFontMetrics metrics;
    int ascent;
    int height;
};

QColor ToQColor(TColor c) { return QColor::fromRgb(ColorToRgb(c)); }

Qt::PenStyle ToQtPenStyle(TPenStyle s) {
    switch (s) {
    case psSolid:
        return Qt::SolidLine;
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// [lo, hi) cut to [min, max) (all as 64-bit values), as QRect sides.
QRect ClampedRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                  const QRect &area) {
    l = std::max<std::int64_t>(l, area.left());
    t = std::max<std::int64_t>(t, area.top());
    r = std::min<std::int64_t>(r, static_cast<std::int64_t>(area.left()) + area.width());
    b = std::min<std::int64_t>(b, static_cast<std::int64_t>(area.top()) + area.height());
    if (l >= r || t >= b) return {};
    return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                 static_cast<int>(b - t));
}

// Sutherland-Hodgman against one side of a box; keeps every point's winding number inside
// the box, so even-odd filling there is unchanged.
template <class Inside, class Cut> QPolygonF ClipSide(const QPolygonF &in, Inside inside, Cut cut) {
    QPolygonF out;
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &p = in[i];
        const QPointF &q = in[(i + 1) % n];
        const bool pin = inside(p), qin = inside(q);
        if (pin) out.append(p);
        if (pin != qin) out.append(cut(p, q));
    }
    return out;
}

QPolygonF ClipToBox(QPolygonF poly, double x0, double y0, double x1, double y1) {
    auto atX = [](double x) {
        return [x](const QPointF &p, const QPointF &q) {
            return QPointF(x, p.y() + (q.y() - p.y()) * (x - p.x()) / (q.x() - p.x()));
        };
    };
    auto atY = [](double y) {
        return [y](const QPointF &p, const QPointF &q) {
            return QPointF(p.x() + (q.x() - p.x()) * (y - p.y()) / (q.y() - p.y()), y);
        };
    };
    poly = ClipSide(
        poly, [x0](const QPointF &p) { return p.x() >= x0; }, atX(x0));
    poly = ClipSide(
        poly, [x1](const QPointF &p) { return p.x() <= x1; }, atX(x1));
    poly = ClipSide(
        poly, [y0](const QPointF &p) { return p.y() >= y0; }, atY(y0));
    poly = ClipSide(
        poly, [y1](const QPointF &p) { return p.y() <= y1; }, atY(y1));
    return poly;
}

// A figure's corners sorted, in 64-bit so that differences never overflow.
struct Box {
    std::int64_t l, t, r, b;
};
Box Normalised(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

int PenWidth(const TPen &pen) { return std::clamp(pen.Width(), 1, kMaxPenWidth); }

// The units a side of `pixels` device pixels holds at `ratio` (see DeviceSize).
int UnitsOf(int pixels, qreal ratio) {
    return static_cast<int>(std::floor(static_cast<double>(pixels) / ratio + kRatioSlack));
}

// A coordinate in device pixels: the nearest one, halves to the right and down, kept within
// int's range, which the rasterisers take whole (only a figure reaching more than 2^31 device
// pixels away is bent by the cut). Exact for every coordinate that stays within it at whole
// ratios.
std::int64_t DeviceCoordinate(std::int64_t v, qreal ratio) {
    if (ratio == 1) return v;
    return static_cast<std::int64_t>(
        std::clamp(std::floor(static_cast<double>(v) * ratio + 0.5), double{INT_MIN}, double{INT_MAX}));
}

} // namespace

struct TCanvas::Impl {
    QImage *image = nullptr;
    QPainter *external = nullptr;
    int externalWidth = 0, externalHeight = 0;
    QPainter own;

    std::unordered_map<FontKey, FontEntry, FontKeyHash> fonts;
    const FontEntry *lastFont = nullptr;
    FontKey lastKey;
    const FontEntry *painterFont = nullptr; // what the painter has been given
    // Lines laid out in one of `fonts`, by the font entry's address: they go when the fonts go.
    qt::TextLineCache lines{kKeptLines, kKeptGlyphs, kKeptCoverage};
    bool keepLines = true;
    // Device pixels per unit of the target the last spans() gave: the image's ratio where
    // figures go straight into its scanlines, 1 through a painter (which maps units to its
    // device itself).
    qreal spanRatio = 1;

    ~Impl() { endOwn(); }

    void endOwn() {
        if (own.isActive()) own.end();
        painterFont = nullptr;
    }

    qreal imageRatio() const { return image ? DrawingRatio(image->devicePixelRatio()) : 1.0; }

    // The area drawn on, in units.
    QRect target() const {
        if (external) return QRect(0, 0, externalWidth, externalHeight);
        if (image) {
            const qreal r = imageRatio();
            if (r == 1) return image->rect();
            return QRect(0, 0, UnitsOf(image->width(), r), UnitsOf(image->height(), r));
        }
        return {};
    }

    // A coordinate, a box and a pen's width in the pixels of the last spans() target.
    std::int64_t dev(std::int64_t v) const { return DeviceCoordinate(v, spanRatio); }
    Box dev(const Box &b) const { return {dev(b.l), dev(b.t), dev(b.r), dev(b.b)}; }
    qt::IPoint dev(int x, int y) const { return {dev(x), dev(y)}; }
    int devPen(const TPen &pen) const {
        const int w = PenWidth(pen);
        // A 1-pixel pen is the device's thinnest line, as a cosmetic pen of the painter's.
        if (w == 1 || spanRatio == 1) return w;
        return static_cast<int>(std::clamp<double>(std::round(w * spanRatio), 1, kMaxPenWidth));
    }

    // The image this canvas paints on, if any (directly or through the painter).
    const QImage *paintedImage() const {
        if (image) return image;
        if (external && external->device() && external->device()->devType() == QInternal::Image)
            return static_cast<const QImage *>(external->device());
        return nullptr;
    }

    const FontEntry &fontFor(const TFont &f) {
        FontKey key{f.Name(), f.Height(), static_cast<int>(f.Style()), TextSmoothing()};
        if (lastFont && key == lastKey) return *lastFont;
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            if (fonts.size() >= kFontCacheSize) {
                lines.Clear();
                fonts.clear();
                painterFont = nullptr;
            }
            const QFont qf = BuildQtFont(key.name, key.height, f.Style());
            const qt::FontCell cell = qt::CellOf(qf);
            it = fonts.emplace(key, FontEntry{qf, QFontMetrics(qf), cell.ascent, cell.Height()}).first;
        }
        lastKey = std::move(key);
        lastFont = &it->second;
        return *lastFont;
    }

    QPainter *begin() {
        if (external) return external;
        if (!image || image->isNull()) return nullptr;
        if (!own.isActive()) {
            if (!own.begin(image)) return nullptr;
            own.setRenderHint(QPainter::Antialiasing, false);
            own.setRenderHint(QPainter::TextAntialiasing, true);
            painterFont = nullptr;
        }
        return &own;
    }

    // The image drawn on, when its scanlines may be written straight: an image `accepts`,
    // not shared, reached by no painter or by one that neither transforms nor clips; with the
    // area drawing may change. Null where the painter must draw (or nothing is drawn on).
    QImage *scanlineImage(bool (*accepts)(const QImage &), QRect &area) {
        if (image) {
            if (!accepts(*image)) return nullptr;
            // Writing would detach a shared image from under an open painter.
            if (own.isActive() && !image->isDetached()) endOwn();
            area = image->rect();
            return image;
        }
        if (!external || !external->isActive()) return nullptr;
        QPaintDevice *device = external->device();
        if (!device || device->devType() != QInternal::Image) return nullptr;
        auto *img = static_cast<QImage *>(device);
        if (!accepts(*img) || !img->isDetached() || external->hasClipping() ||
            !external->deviceTransform().isIdentity())
            return nullptr;
        area = QRect(0, 0, externalWidth, externalHeight);
        return img;
    }

    // Where figures go: straight into the scanlines of the image drawn on when that can be
    // done (a 32-bit image, see scanlineImage), else through the painter. Nothing when the
    // canvas draws nowhere.
    std::optional<qt::SpanTarget> spans() {
        QRect area;
        spanRatio = 1;
        if (QImage *img = scanlineImage(qt::IsSpanImage, area)) {
            if (img == image) spanRatio = imageRatio();
            return qt::SpanTarget(*img, area);
        }
        if (image) {
            QPainter *p = begin();
            if (!p) return std::nullopt;
            return qt::SpanTarget(*p, image->rect());
        }
        if (!external) return std::nullopt;
        return qt::SpanTarget(*external, QRect(0, 0, externalWidth, externalHeight));
    }

    // The image a covered line can be blended into straight, with the area it may change:
    // the image drawn on, when it is of a kind glyphs blend into alike (see
    // qt::IsCoverageImage), its scanlines may be written (see scanlineImage) and the painter
    // on it mixes text as the blend does. Null where the painter must draw.
    QImage *coverageImage(QRect &clip) {
        QImage *img = scanlineImage(qt::IsCoverageImage, clip);
        // A line's coverage is kept at the unit size; glyphs at another size go through the
        // painter, which draws them at the device's.
        if (img && img->devicePixelRatio() != 1.0 && !external) return nullptr;
        if (img && external &&
            (img->devicePixelRatio() != 1.0 || external->compositionMode() != QPainter::CompositionMode_SourceOver ||
             external->opacity() != 1.0 || !external->testRenderHint(QPainter::TextAntialiasing)))
            return nullptr;
        return img;
    }

    // The kept layout of `text` in `f`, or nullptr where drawText and the metrics serve.
    const qt::TextLine *lineFor(const FontEntry &f, const QString &text) {
        if (!keepLines) return nullptr;
        // Only text that passed the test is ever kept, so a kept line needs no test again.
        if (const qt::TextLine *kept = lines.Find(&f, text)) return kept;
        if (!qt::KeepsLayout(text, f.font)) return nullptr;
        return &lines.Get(&f, f.font, text);
    }

    void useFont(QPainter *p, const FontEntry &f) {
        if (painterFont == &f) return;
        p->setFont(f.font);
        painterFont = &f;
    }
};

TCanvas::TCanvas() : d_(std::make_unique<Impl>()) {}

TCanvas::~TCanvas() { d_->endOwn(); }

void TCanvas::BindImage(QImage *image) {
    d_->endOwn();
    d_->external = nullptr;
    d_->image = image;
}

void TCanvas::BindPainter(QPainter *painter, int width, int height) {
    d_->endOwn();
    d_->image = nullptr;
    d_->external = painter;
    d_->externalWidth = std::max(width, 0);
    d_->externalHeight = std::max(height, 0);
    if (painter) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
}

void TCanvas::Unbind() {
    d_->endOwn();
    d_->image = nullptr;
    d_->external = nullptr;
    d_->externalWidth = d_->externalHeight = 0;
}

bool TCanvas::IsBound() const { return d_->image || d_->external; }

const QImage *TCanvas::Image() {
    d_->endOwn();
    return d_->image;
}

qreal TCanvas::PixelRatio() const {
    if (d_->image) return d_->imageRatio();
    if (d_->external && d_->external->device()) return DrawingRatio(d_->external->device()->devicePixelRatio());
    return 1;
}

QPainter *TCanvas::Begin() { return d_->begin(); }

void TCanvas::Record(const char *op, std::vector<int> args, const QString &text) {
    if (!recorder_) return;
    TCanvasCall c;
    c.Op = QString::fromLatin1(op);
    c.Args = std::move(args);
    c.Text = text;
    c.PenColor = pen_.Color();
    c.PenStyle = pen_.Style();
    c.BrushColor = brush_.Color();
    c.BrushStyle = brush_.Style();
    c.FontName = font_.Name();
    c.FontSize = font_.Size();
    c.FontHeight = font_.Height();
    c.FontStyle = font_.Style();
    c.FontColor = font_.Color();
    recorder_->Calls.push_back(std::move(c));
}

namespace {

// A 1-pixel solid pen: the figures then follow the old interface's own pixel rules exactly.
bool ThinSolid(const TPen &pen) { return pen.Style() == psSolid && PenWidth(pen) == 1; }

// The pen's and the brush's colours, none when clear.
std::optional<QRgb> PenRgb(const TPen &pen) {
    return pen.Style() != psClear ? std::optional<QRgb>(ColorToRgb(pen.Color())) : std::nullopt;
}
std::optional<QRgb> BrushRgb(const TBrush &brush) {
    return brush.Style() != bsClear ? std::optional<QRgb>(ColorToRgb(brush.Color()))
                                    : std::nullopt;
}

void PaintRaster(qt::SpanTarget &t, const qt::Raster &r, QRgb penColor,
                 const std::optional<QRgb> &brushColor) {
    t.setColor(penColor);
    for (const QRect &rc : r.outline)
        t.rect(rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height());
    if (brushColor) {
        t.setColor(*brushColor);
        for (const QRect &rc : r.fill)
            t.rect(rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height());
    }
}

// Draws a figure rasterised row by row: outline with a visible pen `penWidth` pixels wide, fill
// with a visible brush; `clearPenShape` is the figure to fill when the pen is clear.
void PaintShape(qt::SpanTarget &t, const TPen &pen, int penWidth, const TBrush &brush, const qt::RowShape &shape,
                const qt::RowShape &clearPenShape) {
    const bool penOn = pen.Style() != psClear;
    const bool brushOn = brush.Style() != bsClear;
    if (!penOn && !brushOn) return;
    thread_local qt::Raster r; // kept, so that its rectangles are allocated once
    r.outline.clear();
    r.fill.clear();
    const std::optional<QRgb> fill = BrushRgb(brush);
    if (penOn) {
        qt::rasterize(shape, t.clip(), penWidth, r, brushOn);
        PaintRaster(t, r, ColorToRgb(pen.Color()), fill);
    } else {
        qt::rasterize(clearPenShape, t.clip(), 0, r);
        PaintRaster(t, r, 0, fill);
    }
}

// Rectangle with a 1-pixel solid pen or none: the outline is columns l .. r-1 and rows
// t .. b-1, the fill inside it; with no pen the fill ends one column and one row earlier. A
// one-pixel box draws nothing.
void PaintBox(qt::SpanTarget &t, const Box &b, const TPen &pen, const TBrush &brush) {
    const bool brushOn = brush.Style() != bsClear;
    if (pen.Style() == psClear) {
        if (!brushOn) return;
        t.setColor(ColorToRgb(brush.Color()));
        t.rect(b.l, b.t, b.r - 1, b.b - 1);
        return;
    }
    if (b.r - b.l == 1 && b.b - b.t == 1) return; // a single pixel draws nothing
    if (brushOn) {
        t.setColor(ColorToRgb(brush.Color()));
        t.rect(b.l + 1, b.t + 1, b.r - 1, b.b - 1);
    }
    t.setColor(ColorToRgb(pen.Color()));
    t.span(b.t, b.l, b.r);
    if (b.b - 1 > b.t) t.span(b.b - 1, b.l, b.r);
    t.rect(b.l, b.t + 1, b.l + 1, b.b - 1);
    if (b.r - 1 > b.l) t.rect(b.r - 1, b.t + 1, b.r, b.b - 1);
}

// A curved figure in a box one or two pixels narrow or low has no room for a curve: a thin
// solid pen covers the whole box (a single pixel draws nothing), no pen leaves the fill of
// the box less its last column and row. Returns false for a box with room for a curve.
bool PaintThinBox(qt::SpanTarget &t, const Box &b, const TPen &pen, const TBrush &brush) {
    if (b.r - b.l > 2 && b.b - b.t > 2) return false;
    if (pen.Style() == psClear) {
        if (brush.Style() == bsClear) return true;
        t.setColor(ColorToRgb(brush.Color()));
        t.rect(b.l, b.t, b.r - 1, b.b - 1);
    } else if (ThinSolid(pen)) {
        t.setColor(ColorToRgb(pen.Color()));
        if (b.r - b.l > 1 || b.b - b.t > 1) t.rect(b.l, b.t, b.r, b.b);
    } else {
        return false;
    }
    return true;
}

QPen ToQPen(const TPen &pen) {
    QPen q(ToQColor(pen.Color()));
    q.setStyle(ToQtPenStyle(pen.Style()));
    const int w = PenWidth(pen);
    q.setWidth(w);
    q.setCosmetic(w == 1);
    return q;
}

} // namespace

void TCanvas::FillRect(const TRect &r) {
    if (recorder_) Record("FillRect", {r.Left, r.Top, r.Right, r.Bottom});
    // A side given the wrong way round counts from the other end: Right + 1 .. Left.
    auto from = [](std::int64_t a, std::int64_t b) { return a <= b ? a : b + 1; };
    auto to = [](std::int64_t a, std::int64_t b) { return a <= b ? b : a + 1; };
    if (brush_.Style() != bsClear && r.Right != r.Left && r.Bottom != r.Top) {
        if (auto t = d_->spans()) {
            t->setColor(ColorToRgb(brush_.Color()));
            const Box d = d_->dev(Box{r.Left, r.Top, r.Right, r.Bottom}); // sides as given, in device pixels
            t->rect(from(d.l, d.r), from(d.t, d.b), to(d.l, d.r), to(d.t, d.b));
        }
    }
    if (OnDrawn) OnDrawn();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (recorder_) Record("Rectangle", {x1, y1, x2, y2});
    PaintRectangle(x1, y1, x2, y2);
    if (OnDrawn) OnDrawn();
}

void TCanvas::PaintRectangle(int x1, int y1, int x2, int y2) {
    const Box b = Normalised(x1, y1, x2, y2);
    const bool penOn = pen_.Style() != psClear;
    const bool brushOn = brush_.Style() != bsClear;
    if (b.r > b.l && b.b > b.t && (penOn || brushOn)) {
        if (!penOn || ThinSolid(pen_)) {
            if (auto t = d_->spans()) PaintBox(*t, d_->dev(b), pen_, brush_);
        } else if (pen_.Style() == psSolid) {
            if (auto t = d_->spans()) {
                const Box d = d_->dev(b);
                PaintShape(*t, pen_, d_->devPen(pen_), brush_, qt::RectShape(d.l, d.t, d.r, d.b),
                           qt::RectShape(d.l, d.t, d.r - 1, d.b - 1));
            }
        } else if (QPainter *p = Begin()) {
            // Dashes follow the whole outline, so the box is only cut where that can't show.
            const QRect target = d_->target();
            const std::int64_t m = PenWidth(pen_) + 2;
            const std::int64_t l = std::max<std::int64_t>(b.l, -m),
                               t = std::max<std::int64_t>(b.t, -m);
            const std::int64_t r = std::min<std::int64_t>(b.r, target.width() + m);
            const std::int64_t bt = std::min<std::int64_t>(b.b, target.height() + m);
            if (r > l && bt > t) {
                p->setPen(ToQPen(pen_));
                p->setBrush(brush_.Style() == bsClear ? QBrush(Qt::NoBrush)
                                                      : QBrush(ToQColor(brush_.Color())));
                p->drawRect(QRect(static_cast<int>(l), static_cast<int>(t),
                                  static_cast<int>(r - l - 1), static_cast<int>(bt - t - 1)));
            }
        }
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (recorder_) Record("Ellipse", {x1, y1, x2, y2});
    auto t = d_->spans();
    if (const Box b = d_->dev(Normalised(x1, y1, x2, y2)); t && !PaintThinBox(*t, b, pen_, brush_)) {
        const bool penOn = pen_.Style() != psClear;
        if (!penOn || PenWidth(pen_) == 1) {
            qt::PaintEllipse(*t, b.l, b.t, b.r, b.b, PenRgb(pen_), BrushRgb(brush_));
        } else {
            const qt::EllipseShape e(b.l, b.t, b.r, b.b);
            PaintShape(*t, pen_, d_->devPen(pen_), brush_, e, e);
        }
    }
    if (OnDrawn) OnDrawn();
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (recorder_) Record("Pie", {x1, y1, x2, y2, x3, y3, x4, y4});
    const bool penOn = pen_.Style() != psClear, brushOn = brush_.Style() != bsClear;
    if (auto t = d_->spans(); t && (penOn || brushOn)) {
        const Box b = d_->dev(Normalised(x1, y1, x2, y2));
        const qt::IPoint p3 = d_->dev(x3, y3), p4 = d_->dev(x4, y4);
        const bool drawn = (!penOn || ThinSolid(pen_)) &&
                           qt::PaintPie(*t, b.l, b.t, b.r, b.b, p3, p4, PenRgb(pen_), BrushRgb(brush_));
        if (!drawn) {
            const qt::PieShape pie(b.l, b.t, b.r, b.b, p3.x, p3.y, p4.x, p4.y);
            PaintShape(*t, pen_, d_->devPen(pen_), brush_, pie, pie);
        }
    }
    if (OnDrawn) OnDrawn();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    if (recorder_) Record("RoundRect", {x1, y1, x2, y2, cornerWidth, cornerHeight});
    // Corners one or two pixels wide or high leave a plain rectangle.
    auto corner = [](std::int64_t size, std::int64_t box) {
        return std::min(size < 0 ? -size : size, box);
    };
    auto t = d_->spans();
    const Box b = d_->dev(Normalised(x1, y1, x2, y2));
    const std::int64_t cw = d_->dev(cornerWidth), ch = d_->dev(cornerHeight);
    if (corner(cw, b.r - b.l) <= 2 || corner(ch, b.b - b.t) <= 2) {
        PaintRectangle(x1, y1, x2, y2);
    } else if (t && !PaintThinBox(*t, b, pen_, brush_)) {
        const qt::RoundRectShape rr(b.l, b.t, b.r, b.b, cw, ch);
        PaintShape(*t, pen_, d_->devPen(pen_), brush_, rr, rr);
        std::int64_t top = 0, bottom = 0, x0 = 0, x1 = 0;
        if (brush_.Style() != bsClear && rr.crossedRows(top, bottom, x0, x1)) {
            t->setColor(ColorToRgb(brush_.Color()));
            t->span(top, x0, x1 + 1);
            if (bottom != top) t->span(bottom, x0, x1 + 1);
        }
    }
    if (OnDrawn) OnDrawn();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    if (recorder_) {
        std::vector<int> args;
        args.reserve(points.size() * 2);
        for (const TPoint &pt : points) {
            args.push_back(pt.X);
            args.push_back(pt.Y);
        }
        Record("Polygon", std::move(args));
    }
    const bool penOn = pen_.Style() != psClear;
    const bool brushOn = brush_.Style() != bsClear;
    if (!points.empty() && (penOn || brushOn)) {
        std::vector<qt::IPoint> pts;
        pts.reserve(points.size());
        auto t = d_->spans();
        for (const TPoint &pt : points)
            pts.push_back(d_->dev(pt.X, pt.Y));
        if (t) {
            if (brushOn) {
                t->setColor(ColorToRgb(brush_.Color()));
                qt::FillPolygon(*t, pts);
            }
            if (penOn && ThinSolid(pen_)) {
                t->setColor(ColorToRgb(pen_.Color()));
                qt::OutlinePolygon(*t, pts);
            }
        }
        if (penOn && !ThinSolid(pen_)) {
            if (QPainter *p = Begin()) {
                // Wide and dashed pens are stroked by Qt, with far-off points cut first.
                const QRect target = d_->target();
                QPolygonF poly;
                poly.reserve(static_cast<qsizetype>(points.size()));
                bool far = false;
                for (const TPoint &pt : points) {
                    poly.append(QPointF(pt.X, pt.Y));
                    far = far || pt.X < -kPolygonReach || pt.Y < -kPolygonReach ||
                          pt.X > target.width() + kPolygonReach ||
                          pt.Y > target.height() + kPolygonReach;
                }
                if (far && poly.size() > 2) {
                    const double m = PenWidth(pen_) + 4;
                    poly = ClipToBox(poly, -m, -m, target.width() + m, target.height() + m);
                }
                if (!poly.isEmpty()) {
                    p->setPen(ToQPen(pen_));
                    p->setBrush(Qt::NoBrush);
                    p->drawPolygon(poly, Qt::OddEvenFill);
                }
            }
        }
    }
    if (OnDrawn) OnDrawn();
}

void TCanvas::TextOut(int x, int y, const QString &text) {
    if (recorder_) Record("TextOut", {x, y}, text);
    if (QPainter *p = Begin()) {
        const FontEntry &f = d_->fontFor(font_);
        const QRect target = d_->target();
        const std::int64_t h = f.height;
        // Glyphs may reach a little beyond their cell; anything further off can't show.
        const bool nearTarget = static_cast<std::int64_t>(y) - h < target.height() &&
                                static_cast<std::int64_t>(y) + 2 * h > 0 &&
                                static_cast<std::int64_t>(x) - h < target.width();
        if (nearTarget && !text.isEmpty()) {
            // A kept layout draws the same glyphs at the same places as drawText would,
            // without shaping the text again. Kept text has no right-to-left letters, so it
            // runs left to right unless the painter itself is set right to left.
            const qt::TextLine *line =
                p->layoutDirection() != Qt::RightToLeft ? d_->lineFor(f, text) : nullptr;
            if (brush_.Style() != bsClear) {
                const std::int64_t w = line ? line->advance : f.metrics.horizontalAdvance(text);
                const QRect cell = ClampedRect(x, y, x + w, y + h, target);
                if (!cell.isEmpty()) p->fillRect(cell, ToQColor(brush_.Color()));
            }
            const QColor colour = ToQColor(font_.Color());
            // A line whose glyphs' coverage is kept is blended straight into the image where
            // nothing on the way transforms, clips or mixes otherwise: the pixels the painter
            // gives, without its work for each glyph.
            QRect clip;
            if (line) line = &d_->lines.Drawn(*line);
            QImage *into = line && line->covered && colour.alpha() == 255 ? d_->coverageImage(clip) : nullptr;
            if (into) {
                qt::BlendTextLine(*into, clip, QPoint(x, y + f.ascent), *line, colour.rgb());
            } else if ((p = Begin()) != nullptr) {
                p->setPen(colour);
                const QPointF baseline(x, static_cast<double>(y) + f.ascent);
                if (line) {
                    // The runs carry their own font: the painter's need not change.
                    qt::DrawTextLine(*p, baseline, *line);
                } else {
                    d_->useFont(p, f);
                    p->drawText(baseline, text);
                }
            }
        }
    }
    if (OnDrawn) OnDrawn();
}

int TCanvas::TextWidth(const QString &text) {
    const FontEntry &f = d_->fontFor(font_);
    if (const qt::TextLine *line = d_->lineFor(f, text)) return line->advance;
    return f.metrics.horizontalAdvance(text);
}

void TCanvas::SetKeepTextLayouts(bool keep) {
    d_->keepLines = keep;
    if (!keep) d_->lines.Clear();
}

void TCanvas::DropUnusedTextLayouts() { d_->lines.DropUnusedSinceLastRound(); }

bool TCanvas::KeepsTextLayouts() const { return d_->keepLines; }

std::size_t TCanvas::KeptTextLines() const { return d_->lines.Lines(); }

std::size_t TCanvas::KeptTextGlyphs() const { return d_->lines.Glyphs(); }

std::size_t TCanvas::KeptTextCoveredLines() const { return d_->lines.CoveredLines(); }

std::size_t TCanvas::KeptTextCoverage() const { return d_->lines.Levels(); }

std::size_t TCanvas::KeptGlyphCoverage() const { return d_->lines.GlyphLevels(); }

int TCanvas::TextHeight(const QString &) { return d_->fontFor(font_).height; }

namespace {

// A rectangle in device pixels at `ratio`; false where a side would leave int's range.
bool DeviceRect(const TRect &units, qreal ratio, TRect &out) {
    if (ratio == 1) {
        out = units;
        return true;
    }
    std::int64_t sides[4] = {units.Left, units.Top, units.Right, units.Bottom};
    for (std::int64_t &v : sides) {
        v = DeviceCoordinate(v, ratio);
        if (v < INT_MIN || v > INT_MAX) return false;
    }
    out = Rect(static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
               static_cast<int>(sides[3]));
    return true;
}

// A same-size copy of the rectangle `from` of `source` onto `to` of `dest`, byte for byte,
// cut to both images as the painter would cut it: when both are 32-bit images of one format,
// distinct, and `dest` is not shared (writing would detach it). False when it can't be done
// this way, and nothing is touched. Rows that follow each other without a gap in both
// images go in one memcpy, as a plain copy of a whole buffer does; neither image needs a
// painter opened for it.
bool CopyImagePixels(QImage &dest, const TRect &to, const QImage &source, const TRect &from) {
    if (dest.isNull() || source.isNull() || !dest.isDetached()) return false;
    if (dest.format() != source.format() || dest.depth() != 32 || dest.constBits() == source.constBits())
        return false;
    // Destination = source + offset; the part shown lies inside both images.
    const std::int64_t ox = static_cast<std::int64_t>(to.Left) - from.Left;
    const std::int64_t oy = static_cast<std::int64_t>(to.Top) - from.Top;
    const std::int64_t x0 = std::max<std::int64_t>({to.Left, 0, ox});
    const std::int64_t y0 = std::max<std::int64_t>({to.Top, 0, oy});
    const std::int64_t x1 = std::min<std::int64_t>({to.Right, dest.width(), ox + source.width()});
    const std::int64_t y1 = std::min<std::int64_t>({to.Bottom, dest.height(), oy + source.height()});
    if (x0 >= x1 || y0 >= y1) return true; // nothing of it shows
    const auto rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    const qsizetype inLine = source.bytesPerLine(), outLine = dest.bytesPerLine();
    uchar *out = dest.bits() + y0 * outLine + x0 * 4;
    const uchar *in = source.constBits() + (y0 - oy) * inLine + (x0 - ox) * 4;
    const auto rows = static_cast<std::size_t>(y1 - y0);
    if (inLine == outLine && static_cast<std::size_t>(inLine) == rowBytes) {
        std::memcpy(out, in, rowBytes * rows);
        return true;
    }
    for (std::size_t row = 0; row < rows; ++row, out += outLine, in += inLine)
        std::memcpy(out, in, rowBytes);
    return true;
}

} // namespace

void TCanvas::CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect) {
    if (recorder_)
        Record("CopyRect", {dest.Left, dest.Top, dest.Right, dest.Bottom, sourceRect.Left,
                            sourceRect.Top, sourceRect.Right, sourceRect.Bottom});
    const std::int64_t dw = static_cast<std::int64_t>(dest.Right) - dest.Left;
    const std::int64_t dh = static_cast<std::int64_t>(dest.Bottom) - dest.Top;
    const std::int64_t sw = static_cast<std::int64_t>(sourceRect.Right) - sourceRect.Left;
    const std::int64_t sh = static_cast<std::int64_t>(sourceRect.Bottom) - sourceRect.Top;
    // A frame shown through a back buffer: a plain copy from image to image, without a
    // painter (the raster painter draws at once, so an image's pixels are complete even
    // while one is open on it).
    if (dw > 0 && dh > 0 && sw == dw && sh == dh && d_->image && !d_->external && &source != this) {
        const QImage *src = source.d_->paintedImage();
        // Images of one pixel ratio: the same copy in device pixels.
        const qreal r = d_->imageRatio();
        TRect to = dest, from = sourceRect;
        if (src && DrawingRatio(src->devicePixelRatio()) == r && DeviceRect(dest, r, to) &&
            DeviceRect(sourceRect, r, from) && CopyImagePixels(*d_->image, to, *src, from)) {
            if (OnDrawn) OnDrawn();
            return;
        }
    }
    QPainter *p = dw > 0 && dh > 0 && sw > 0 && sh > 0 ? Begin() : nullptr;
    const QImage *src = nullptr;
    if (p) {
        if (&source != this && source.d_->image) source.d_->endOwn(); // its pixels complete
        src = source.d_->paintedImage();
    }
    if (src && !src->isNull()) {
        // The source counted in its units; its pixels per unit, for the part Qt is given.
        const qreal ks = DrawingRatio(src->devicePixelRatio());
        const int srcWidth = ks == 1 ? src->width() : UnitsOf(src->width(), ks);
        const int srcHeight = ks == 1 ? src->height() : UnitsOf(src->height(), ks);
        const QRect shown = ClampedRect(dest.Left, dest.Top, dest.Right, dest.Bottom, d_->target());
        // Source pixels per destination pixel.
        const double kx = static_cast<double>(sw) / static_cast<double>(dw);
        const double ky = static_cast<double>(sh) / static_cast<double>(dh);
        // The shown part of the destination in source coordinates, cut to the source image;
        // then that part back in destination coordinates. All values stay within the two
        // images, so Qt never sees a far-off coordinate.
        const double fx0 =
            std::max(0.0, sourceRect.Left + (shown.left() - static_cast<double>(dest.Left)) * kx);
        const double fy0 =
            std::max(0.0, sourceRect.Top + (shown.top() - static_cast<double>(dest.Top)) * ky);
        const double fx1 = std::min<double>(
            srcWidth,
            sourceRect.Left + (shown.left() + shown.width() - static_cast<double>(dest.Left)) * kx);
        const double fy1 = std::min<double>(
            srcHeight,
            sourceRect.Top + (shown.top() + shown.height() - static_cast<double>(dest.Top)) * ky);
        if (!shown.isEmpty() && fx0 < fx1 && fy0 < fy1) {
            const QRectF from(fx0 * ks, fy0 * ks, (fx1 - fx0) * ks, (fy1 - fy0) * ks); // in source pixels
            const QRectF to(dest.Left + (fx0 - sourceRect.Left) / kx,
                            dest.Top + (fy0 - sourceRect.Top) / ky, (fx1 - fx0) / kx,
                            (fy1 - fy0) / ky);
            const QPainter::CompositionMode mode = p->compositionMode();
            p->setCompositionMode(QPainter::CompositionMode_Source);
            if (src == d_->paintedImage()) {
                // Copying within one image: take the pixels out first.
                const QRect whole = from.toAlignedRect().intersected(src->rect());
                const QImage piece = src->copy(whole);
                p->drawImage(to, piece, from.translated(-whole.topLeft()));
            } else if (sw == dw && sh == dh) {
                // Whole numbers throughout: a plain pixel copy.
                p->drawImage(to.toRect().topLeft(), *src, from.toRect());
            } else {
                p->drawImage(to, *src, from);
            }
            p->setCompositionMode(mode);
        }
    }
    if (OnDrawn) OnDrawn();
}

// Bitmap --------------------------------------------------------------------------------

namespace {
// Bigger images are refused before Qt is asked for the memory.
constexpr std::int64_t kMaxBitmapBytes = std::int64_t(1) << 30;
} // namespace

TBitmap::TBitmap() { canvas_.BindImage(&image_); }

TBitmap::~TBitmap() { canvas_.Unbind(); }

void TBitmap::SetWidth(int w) { Resize(w, height_, ratio_); }

void TBitmap::SetHeight(int h) { Resize(width_, h, ratio_); }

void TBitmap::SetPixelRatio(qreal ratio) { Resize(width_, height_, DrawingRatio(ratio)); }

const QImage &TBitmap::Image() {
    canvas_.Image();
    return image_;
}

void TBitmap::Resize(int w, int h, qreal ratio) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width_ && h == height_ && ratio == ratio_) return;
    const QSize device = DeviceSize(QSize(w, h), ratio);
    // Four bytes a pixel; w * h alone stays below 2^62.
    const std::int64_t pixels = static_cast<std::int64_t>(device.width()) * device.height();
    auto refuse = [&] {
        return EOutOfMemory(
            QStringLiteral("Out of memory: a bitmap of %1 x %2 pixels (%3 MiB) cannot be made")
                .arg(device.width())
                .arg(device.height())
                .arg(static_cast<qint64>(pixels / (256 * 1024))));
    };
    if (pixels > kMaxBitmapBytes / 4) throw refuse();
    QImage next;
    if (w > 0 && h > 0) {
        // On a page boundary, as the controls' back buffers are: the frame's copy onto one
        // then runs at full speed (see vcl/system/image_memory.h).
        next = sys::PageAlignedImage(device.width(), device.height(), QImage::Format_RGB32);
        if (next.isNull()) throw refuse();
        next.fill(Qt::white);
        if (ratio != 1) next.setDevicePixelRatio(ratio);
    }
    canvas_.Unbind();
    image_ = std::move(next);
    width_ = w;
    height_ = h;
    ratio_ = ratio;
    ++generation_;
    canvas_.BindImage(&image_);
}

} // namespace vcl
