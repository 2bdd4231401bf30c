#include "qml/labelitem.h"

#include "qml/values.h"
#include "vcl/classes.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "Zelverlbl/Zelverlbl.h"

#include <algorithm>

namespace zelquick {

// The label behind an item: every repaint it asks for (a changed property, caption or font)
// goes to the item.
class VertLabel final : public Zelverlbl::TZelVertLabel {
public:
    explicit VertLabel(VertLabelItem *item) : TZelVertLabel(nullptr), item_(item) {}
    void Invalidate() override {
        TZelVertLabel::Invalidate();
        item_->FollowSelfSize();
        item_->RequestRepaint();
    }
    // A changed caption: the item tells assistive technology.
    void AccessibleChangeReported() override { item_->AccessibleChanged(); }

private:
    // Not owned: the item holds this label through label_, and its FrameItem part is still alive
    // while the label is destroyed.
    VertLabelItem *item_;
};

VertLabelItem::VertLabelItem(QQuickItem *parent) : FrameItem(parent), label_(std::make_unique<VertLabel>(this)) {
    FollowSelfSize();
}

void VertLabelItem::FollowSelfSize() {
    // The size the label will give itself at its next paint, known at once, as a Text item's
    // implicit size follows its text.
    if (!label_) return;
    const vcl::TPoint size = label_->SelfSize();
    setImplicitSize(size.X, size.Y);
}

VertLabelItem::~VertLabelItem() { Retire(); }

// Writes made through this reference bypass Apply, so the setters' change signals do not follow
// them.
Zelverlbl::TZelVertLabel &VertLabelItem::Label() const { return *label_; }

void VertLabelItem::Repaint() {
    // As on screen: a paint that gives the label a new size is followed by one at that size,
    // until a paint keeps the size. The frame is the last paint, at the label's own size.
    QImage frame;
    int w = 0, h = 0;
    const qreal ratio = vcl::DrawingRatio(PixelRatio());
    for (int round = 0; round < 4; ++round) {
        w = label_->Width();
        h = label_->Height();
        // An empty label is painted on a pixel, so it can size itself from nothing. The image
        // has the window's device pixels, so the caption is drawn at the device's resolution.
        frame = QImage(vcl::DeviceSize(QSize(std::max(w, 1), std::max(h, 1)), ratio),
                       QImage::Format_ARGB32_Premultiplied);
        if (ratio != 1) frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        label_->PaintTo(frame);
        if (label_->Width() == w && label_->Height() == h) break;
    }
    if (w <= 0 || h <= 0) frame = QImage();
    setImplicitSize(w, h);
    frame_ = std::move(frame);
    FrameReady();
}

const QImage &VertLabelItem::FrameImage() { return frame_; }

const vcl::TControl &VertLabelItem::Control() const { return *label_; }

QString VertLabelItem::caption() const { return label_->Caption(); }
void VertLabelItem::setCaption(const QString &v) {
    Apply(this, [&] { return label_->Caption(); }, [&] { label_->SetCaption(v); }, &VertLabelItem::captionChanged);
    // Runs on every call, even when Apply saw no change.
    AccessibleChanged();
}

QFont VertLabelItem::font() const { return QmlFont(*label_->Font()); }
void VertLabelItem::setFont(const QFont &v) {
    // Compared before the write rather than read back after it, so fontChanged follows every
    // assignment.
    if (zelqt::SameFont(*label_->Font(), v)) return;
    zelqt::AssignFont(*label_->Font(), v);
    emit fontChanged();
}

QColor VertLabelItem::textColor() const { return zelqt::ToQColor(label_->Font()->Color()); }
void VertLabelItem::setTextColor(const QColor &v) {
    // An invalid colour gives an empty optional: the warning is issued and the label stays
    // untouched.
    if (const auto c = Colour(this, "textColor", v))
        Apply(this, [&] { return label_->Font()->Color().Value; }, [&] { label_->Font()->SetColor(*c); },
              &VertLabelItem::textColorChanged);
}

QColor VertLabelItem::color() const { return zelqt::ToQColor(label_->Color()); }
void VertLabelItem::setColor(const QColor &v) {
    if (const auto c = Colour(this, "color", v))
        Apply(this, [&] { return label_->Color().Value; }, [&] { label_->SetColor(*c); }, &VertLabelItem::colorChanged);
}

bool VertLabelItem::transparent() const { return label_->Transparent(); }
void VertLabelItem::setTransparent(bool v) {
    Apply(this, [&] { return label_->Transparent(); }, [&] { label_->SetTransparent(v); },
          &VertLabelItem::transparentChanged);
}

QString VertLabelItem::about() const { return label_->About(); }
void VertLabelItem::setAbout(const QString &v) {
    Apply(this, [&] { return label_->About(); }, [&] { label_->SetAbout(v); }, &VertLabelItem::aboutChanged);
}

// The plain cast relies on the header's enumerators keeping the same numbers as the label's.
VertLabelItem::Direction VertLabelItem::direction() const { return static_cast<Direction>(label_->ZelDirection()); }
void VertLabelItem::setDirection(Direction v) {
    if (const auto e = Enumerator<Zelverlbl::TZelDirection>(this, "direction", v))
        Apply(this, [&] { return label_->ZelDirection(); }, [&] { label_->SetZelDirection(*e); },
              &VertLabelItem::directionChanged);
}

int VertLabelItem::squeeze() const { return label_->ZelSqueeze(); }
void VertLabelItem::setSqueeze(int v) {
    // 40000 is above 32767, so it is refused with a warning instead of wrapping to -25536.
    if (const auto s = SmallInt(this, "squeeze", v))
        Apply(this, [&] { return label_->ZelSqueeze(); }, [&] { label_->SetZelSqueeze(*s); }, &VertLabelItem::squeezeChanged);
}

bool VertLabelItem::shadow() const { return label_->ZelShadow(); }
void VertLabelItem::setShadow(bool v) {
    Apply(this, [&] { return label_->ZelShadow(); }, [&] { label_->SetZelShadow(v); }, &VertLabelItem::shadowChanged);
}

int VertLabelItem::shadowOffset() const { return label_->ZelShadowOffset(); }
void VertLabelItem::setShadowOffset(int v) {
    if (const auto s = SmallInt(this, "shadowOffset", v))
        Apply(this, [&] { return label_->ZelShadowOffset(); }, [&] { label_->SetZelShadowOffset(*s); },
              &VertLabelItem::shadowOffsetChanged);
}

QColor VertLabelItem::shadowColor() const { return zelqt::ToQColor(label_->ZelShadowColor()); }
void VertLabelItem::setShadowColor(const QColor &v) {
    if (const auto c = Colour(this, "shadowColor", v))
        Apply(this, [&] { return label_->ZelShadowColor().Value; }, [&] { label_->SetZelShadowColor(*c); },
              &VertLabelItem::shadowColorChanged);
}

VertLabelItem::Effect3D VertLabelItem::effect3D() const { return static_cast<Effect3D>(label_->Zel3DEffect()); }
void VertLabelItem::setEffect3D(Effect3D v) {
    if (const auto e = Enumerator<Zelverlbl::TZel3DEffect>(this, "effect3D", v))
        Apply(this, [&] { return label_->Zel3DEffect(); }, [&] { label_->SetZel3DEffect(*e); },
              &VertLabelItem::effect3DChanged);
}

VertLabelItem::ShadowDirection VertLabelItem::shadowDirection() const {
    return static_cast<ShadowDirection>(label_->ZelShadowDirection());
}
void VertLabelItem::setShadowDirection(ShadowDirection v) {
    // The enum has int as its underlying type, so QML can deliver a number with no enumerator;
    // only the checked value in e reaches the label.
    if (const auto e = Enumerator<Zelverlbl::TZelShadowDirection>(this, "shadowDirection", v))
        Apply(this, [&] { return label_->ZelShadowDirection(); }, [&] { label_->SetZelShadowDirection(*e); },
              &VertLabelItem::shadowDirectionChanged);
}

} // namespace zelquick
