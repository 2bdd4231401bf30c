// The vertical label: its life cycle, setters, painting passes and self-sizing.

#include "Zelverlbl/Zelverlbl.h"

#include <algorithm>

namespace Zelverlbl {

namespace {

// Sizes are 16-bit values. A measurement beyond that (a long caption in a huge font) keeps
// the largest size instead of wrapping round to a negative or tiny one.
constexpr std::int64_t kMaxSize = 32767;

int CapSize(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, kMaxSize)); }

} // namespace

TZelVertLabel::TZelVertLabel(vcl::TComponent *owner) : vcl::TCustomLabel(owner) {
    // The fields hold their starting values already (written directly, so nothing is filled
    // or repainted); only the transparency goes through its setter.
    SetTransparent(true);
}

TZelVertLabel::~TZelVertLabel() = default;

// Setters ------------------------------------------------------------------------------------

void TZelVertLabel::LayoutChanged() {
    FillBackground();
    Invalidate();
}

void TZelVertLabel::SetZelDirection(TZelDirection value) {
    if (!vcl::AcceptEnum(this, "ZelDirection", value)) return;
    if (value == FDirection) return;
    FDirection = value;
    LayoutChanged();
}

void TZelVertLabel::SetZelSqueeze(std::int16_t value) {
    if (value == FSqueeze) return;
    FSqueeze = value;
    LayoutChanged();
}

void TZelVertLabel::SetZelShadow(bool value) {
    if (value == FShadow) return;
    FShadow = value;
    Invalidate();
}

void TZelVertLabel::SetZelShadowOffset(std::int16_t value) {
    if (value == FShadowOffset) return;
    FShadowOffset = value;
    Invalidate();
}

void TZelVertLabel::SetZelShadowColor(vcl::TColor value) {
    if (value == FShadowColor) return;
    FShadowColor = value;
    Invalidate();
}

void TZelVertLabel::SetZel3DEffect(TZel3DEffect value) {
    if (!vcl::AcceptEnum(this, "Zel3DEffect", value)) return;
    if (value == F3DEffect) return;
    F3DEffect = value;
    Invalidate();
}

void TZelVertLabel::SetZelShadowDirection(TZelShadowDirection value) {
    if (!vcl::AcceptEnum(this, "ZelShadowDirection", value)) return;
    if (value == FShadowDirection) return;
    FShadowDirection = value;
    Invalidate();
}

void TZelVertLabel::FillBackground() {
    if (Transparent()) return;
    vcl::TCanvas &c = Canvas();
    c.Brush().SetColor(Color());
    c.Brush().SetStyle(vcl::bsSolid);
    c.FillRect(vcl::Rect(0, 0, Width(), Height()));
}

// Painting -----------------------------------------------------------------------------------

void TZelVertLabel::Paint() {
    vcl::TCanvas &c = Canvas();
    const bool reversed = FDirection == drBackward || FDirection == drUp;
    const QString text = reversed ? vcl::ReverseGraphemes(Caption()) : Caption();

    c.Font().Assign(*Font());
    c.Brush().SetStyle(vcl::bsClear);
    if (!Transparent()) {
        c.Brush().SetColor(Color());
        c.Brush().SetStyle(vcl::bsSolid);
    }
    const vcl::TColor textColor = c.Font().Color();

    // Each displaced pass clears the brush after its first drawing, so on an opaque label
    // only the first pass fills its character cells and the later ones draw over it.
    if (FShadow) {
        c.Font().SetColor(FShadowColor);
        DrawTextAt(FShadowOffset, text);
        c.Brush().SetStyle(vcl::bsClear);
    }
    if (F3DEffect != efNormal) {
        const std::int16_t d = F3DEffect == efRaised ? 1 : -1;
        c.Font().SetColor(vcl::clBlack);
        DrawTextAt(d, text);
        c.Brush().SetStyle(vcl::bsClear);
        c.Font().SetColor(vcl::clWhite);
        DrawTextAt(vcl::Low16(-d), text);
    }
    c.Font().SetColor(textColor);
    DrawTextAt(0, text);

    // The size follows the text at every paint, whatever Autosize says. Width first, then
    // height, each keeping Left and Top; the second call carries the width just set, since
    // inside a paint the new size takes effect only once the paint has returned.
    const vcl::TPoint size = MeasureSize(c);
    SetBounds(Left(), Top(), size.X, Height());
    SetBounds(Left(), Top(), size.X, size.Y);
}

vcl::TPoint TZelVertLabel::MeasureSize(vcl::TCanvas &c) const {
    const QString caption = Caption();
    if (Stacked())
        return {CapSize(vcl::Trunc13(c.TextWidth(QStringLiteral("W")))),
                CapSize(std::int64_t(vcl::GraphemeCount(caption)) * c.TextHeight(caption) + 5)};
    return {CapSize(vcl::Trunc13(c.TextWidth(caption))),
            CapSize(vcl::Trunc13(c.TextHeight(caption)))};
}

vcl::TPoint TZelVertLabel::SelfSize() const {
    vcl::TCanvas measure;
    measure.Font().Assign(*Font());
    return MeasureSize(measure);
}

void TZelVertLabel::DrawTextAt(std::int16_t Offset, const QString &Text) {
    vcl::TCanvas &c = Canvas();
    // In int, so the mirrored offset of -32768 is 32768 and not a wrapped -32768.
    const int dy = Offset;
    const int dx = FShadowDirection == sdLeft ? -dy : dy;
    if (!Stacked()) {
        c.TextOut(dx + 1, dy + 1, Text);
        return;
    }
    const QStringList chars = vcl::Graphemes(Text);
    if (chars.isEmpty()) return;
    // Each character is centred on a column as wide as a "W" at the label's left edge.
    const int half = c.TextWidth(QStringLiteral("W")) / 2;
    // 255 characters of at most a few thousand pixels each: y stays far inside int.
    int y = 1;
    for (const QString &ch : chars) {
        const int x = half - c.TextWidth(ch) / 2;
        c.TextOut(x + dx, y + dy, ch);
        y += c.TextHeight(ch) - FSqueeze;
    }
}

// Registration -------------------------------------------------------------------------------

void Register() { vcl::RegisterClass<TZelVertLabel>(); }

} // namespace Zelverlbl
