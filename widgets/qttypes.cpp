// Translation between Qt's value types and the components' own.

#include "widgets/qttypes.h"

#include <QFontInfo>

#include <cmath>

namespace zelqt {

QColor ToQColor(vcl::TColor c) { return QColor::fromRgb(vcl::ColorToRgb(c)); }

std::optional<vcl::TColor> ToTColor(const QColor &c) {
    if (!c.isValid()) return std::nullopt;
    return vcl::RgbToColor(c.toRgb().rgb());
}

namespace {

// What a QFont makes of a component font: its name, pixel height and style.
struct FontParts {
    QString Name;
    int Height = 0;
    vcl::TFontStyles Style;
};

FontParts PartsOf(const vcl::TFont &target, const QFont &f) {
    FontParts p{target.Name(), target.Height(), {}};
    if (!f.family().isEmpty()) p.Name = f.family();
    if (f.pixelSize() > 0)
        p.Height = -f.pixelSize();
    else if (f.pointSizeF() > 0)
        p.Height = -RoundClamped(f.pointSizeF() * 96.0 / 72.0, 1, std::numeric_limits<int>::max());
    if (f.bold()) p.Style |= vcl::fsBold;
    if (f.italic()) p.Style |= vcl::fsItalic;
    if (f.underline()) p.Style |= vcl::fsUnderline;
    if (f.strikeOut()) p.Style |= vcl::fsStrikeOut;
    return p;
}

} // namespace

QFont ToQFont(const vcl::TFont &f) {
    QFont q(f.Name());
    // A negative height is the em height in pixels; any other one (a cell height, or the
    // default) is given by the em height of the Qt font it makes.
    const int px = f.Height() < 0 ? -f.Height() : std::max(1, f.QtFont().pixelSize());
    q.setPointSizeF(px * 72.0 / 96.0);
    const vcl::TFontStyles s = f.Style();
    q.setBold(s.testFlag(vcl::fsBold));
    q.setItalic(s.testFlag(vcl::fsItalic));
    q.setUnderline(s.testFlag(vcl::fsUnderline));
    q.setStrikeOut(s.testFlag(vcl::fsStrikeOut));
    return q;
}

void AssignFont(vcl::TFont &target, const QFont &f) {
    const FontParts p = PartsOf(target, f);
    vcl::TFont next;
    next.Assign(target);
    next.SetName(p.Name);
    next.SetHeight(p.Height);
    next.SetStyle(p.Style);
    target.Assign(next);
}

bool SameFont(const vcl::TFont &target, const QFont &f) {
    const FontParts p = PartsOf(target, f);
    return p.Name == target.Name() && p.Height == target.Height() && p.Style == target.Style();
}

QStringList ToQStringList(const vcl::TStrings &lines) { return lines.Lines(); }

std::unique_ptr<vcl::TStringList> ToTStringList(const QStringList &lines) {
    auto list = std::make_unique<vcl::TStringList>();
    list->SetLines(lines);
    return list;
}

int RoundClamped(double v, int lo, int hi) {
    if (std::isnan(v) || v <= lo) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(std::lround(v));
}

std::optional<std::int16_t> ToSmallInt(qint64 value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<std::uint16_t> ToWord(qint64 value) {
    if (value < 0 || value > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace zelqt
