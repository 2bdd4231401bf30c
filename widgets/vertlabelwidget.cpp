// The vertical label as a Qt widget.

#include "widgets/vertlabelwidget.h"

#include "widgets/qttypes.h"

#include <QEvent>

namespace Zelverlbl {

using zelqt::ToQColor;
using zelqt::ToTColor;

VertLabelWidget::VertLabelWidget(QWidget *parent) : ComponentWidget(parent) {
    auto *l = new TZelVertLabel(nullptr);
    Adopt(l);
    if (QWidget *shown = l->Widget()) shown->installEventFilter(this);
    // As a QLabel's: a layout gives it at least its size hint and lets its neighbours grow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool VertLabelWidget::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() == QEvent::Resize && label() && watched == label()->Widget()) SizeChanged();
    return ComponentWidget::eventFilter(watched, e);
}

void VertLabelWidget::SizeChanged() {
    if (!label()) return;
    updateGeometry();
    // A label no layout places takes its new size itself, at once.
    if (!testAttribute(Qt::WA_LaidOut) && size() != sizeHint()) resize(sizeHint());
}

VertLabelWidget::~VertLabelWidget() = default;

TZelVertLabel *VertLabelWidget::component() const { return label(); }

TZelVertLabel *VertLabelWidget::label() const { return static_cast<TZelVertLabel *>(Control()); }

QSize VertLabelWidget::sizeHint() const {
    if (!label()) return {0, 0};
    const vcl::TPoint size = label()->SelfSize();
    return {size.X, size.Y};
}

QSize VertLabelWidget::minimumSizeHint() const { return sizeHint(); }

void VertLabelWidget::ControlFontChanged() { SizeChanged(); }

QString VertLabelWidget::Caption() const { return label() ? label()->Caption() : QString(); }
void VertLabelWidget::setCaption(const QString &text) {
    if (!Write(label(), &TZelVertLabel::Caption, &TZelVertLabel::SetCaption, text)) return;
    SizeChanged();
    emit CaptionChanged(Caption());
}

QColor VertLabelWidget::Color() const { return label() ? ToQColor(label()->Color()) : QColor(); }
void VertLabelWidget::setColor(const QColor &c) {
    const auto color = ToTColor(c);
    if (color && Write(label(), &TZelVertLabel::Color, &TZelVertLabel::SetColor, *color))
        emit ColorChanged(Color());
}

bool VertLabelWidget::Transparent() const { return label() && label()->Transparent(); }
void VertLabelWidget::setTransparent(bool on) {
    if (Write(label(), &TZelVertLabel::Transparent, &TZelVertLabel::SetTransparent, on))
        emit TransparentChanged(on);
}

bool VertLabelWidget::Autosize() const { return label() && label()->AutoSize(); }
void VertLabelWidget::setAutosize(bool on) {
    if (Write(label(), &TZelVertLabel::AutoSize, &TZelVertLabel::SetAutoSize, on)) {
        SizeChanged();
        emit AutosizeChanged(on);
    }
}

bool VertLabelWidget::WordWrap() const { return label() && label()->WordWrap(); }
void VertLabelWidget::setWordWrap(bool on) {
    if (Write(label(), &TZelVertLabel::WordWrap, &TZelVertLabel::SetWordWrap, on)) {
        SizeChanged();
        emit WordWrapChanged(on);
    }
}

QString VertLabelWidget::About() const { return label() ? label()->About() : QString(); }
void VertLabelWidget::setAbout(const QString &text) {
    if (Write(label(), &TZelVertLabel::About, &TZelVertLabel::SetAbout, text))
        emit AboutChanged(About());
}

TZelDirection VertLabelWidget::ZelDirection() const {
    return label() ? label()->ZelDirection() : drForward;
}
void VertLabelWidget::setZelDirection(TZelDirection d) {
    if (!zelqt::ToEnum<TZelDirection>(d) ||
        !Write(label(), &TZelVertLabel::ZelDirection, &TZelVertLabel::SetZelDirection, d))
        return;
    SizeChanged();
    emit ZelDirectionChanged(d);
}

int VertLabelWidget::ZelSqueeze() const { return label() ? label()->ZelSqueeze() : 0; }
void VertLabelWidget::setZelSqueeze(int pixels) {
    const auto v = zelqt::ToSmallInt(pixels);
    if (v && Write(label(), &TZelVertLabel::ZelSqueeze, &TZelVertLabel::SetZelSqueeze, *v)) {
        SizeChanged();
        emit ZelSqueezeChanged(pixels);
    }
}

bool VertLabelWidget::ZelShadow() const { return label() && label()->ZelShadow(); }
void VertLabelWidget::setZelShadow(bool on) {
    if (Write(label(), &TZelVertLabel::ZelShadow, &TZelVertLabel::SetZelShadow, on)) {
        SizeChanged();
        emit ZelShadowChanged(on);
    }
}

int VertLabelWidget::ZelShadowOffset() const { return label() ? label()->ZelShadowOffset() : 0; }
void VertLabelWidget::setZelShadowOffset(int pixels) {
    const auto v = zelqt::ToSmallInt(pixels);
    if (v &&
        Write(label(), &TZelVertLabel::ZelShadowOffset, &TZelVertLabel::SetZelShadowOffset, *v)) {
        SizeChanged();
        emit ZelShadowOffsetChanged(pixels);
    }
}

QColor VertLabelWidget::ZelShadowColor() const {
    return label() ? ToQColor(label()->ZelShadowColor()) : QColor();
}
void VertLabelWidget::setZelShadowColor(const QColor &c) {
    const auto color = ToTColor(c);
    if (color &&
        Write(label(), &TZelVertLabel::ZelShadowColor, &TZelVertLabel::SetZelShadowColor, *color))
        emit ZelShadowColorChanged(ZelShadowColor());
}

TZel3DEffect VertLabelWidget::Zel3DEffect() const {
    return label() ? label()->Zel3DEffect() : efNormal;
}
void VertLabelWidget::setZel3DEffect(TZel3DEffect e) {
    if (zelqt::ToEnum<TZel3DEffect>(e) &&
        Write(label(), &TZelVertLabel::Zel3DEffect, &TZelVertLabel::SetZel3DEffect, e))
        emit Zel3DEffectChanged(e);
}

TZelShadowDirection VertLabelWidget::ZelShadowDirection() const {
    return label() ? label()->ZelShadowDirection() : sdRight;
}
void VertLabelWidget::setZelShadowDirection(TZelShadowDirection d) {
    if (zelqt::ToEnum<TZelShadowDirection>(d) &&
        Write(label(), &TZelVertLabel::ZelShadowDirection, &TZelVertLabel::SetZelShadowDirection,
              d))
        emit ZelShadowDirectionChanged(d);
}

} // namespace Zelverlbl
