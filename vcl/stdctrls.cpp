#include "vcl/stdctrls.h"

namespace vcl {

TCustomLabel::TCustomLabel(TComponent *owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool s) {
    if (s == showAccelChar_) return;
    showAccelChar_ = s;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
    Invalidate();
}

QString TCustomLabel::DisplayText() const {
    if (!showAccelChar_) return Caption();
    // "&&" is an ampersand; a single "&" marks the mnemonic and is not shown.
    QString out;
    const QString c = Caption();
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (c[i] == QLatin1Char('&')) {
            if (i + 1 < c.size() && c[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += c[i];
    }
    return out;
}

void TCustomLabel::AdjustBounds() {
    if (!autoSize_ || (ComponentState() & csLoading)) return;
    TCanvas &c = Canvas();
    c.Font().Assign(*Font());
    const QString text = DisplayText();
    const int w = text.isEmpty() ? 0 : c.TextWidth(text);
    const int h = c.TextHeight(text.isEmpty() ? QStringLiteral("W") : text);
    SetBounds(Left(), Top(), wordWrap_ ? Width() : w, h);
}

void TCustomLabel::Paint() {
    TCanvas &c = Canvas();
    if (!transparent_) {
        c.Brush().SetColor(Color());
        c.Brush().SetStyle(bsSolid);
        c.FillRect(ClientRect());
    }
    c.Brush().SetStyle(bsClear);
    c.Font().Assign(*Font());
    const QString text = DisplayText();
    const int tw = c.TextWidth(text);
    int x = 0;
    if (alignment_ == taCenter) x = (Width() - tw) / 2;
    else if (alignment_ == taRightJustify) x = Width() - tw;
    c.TextOut(x, 0, text);
}

} // namespace vcl
