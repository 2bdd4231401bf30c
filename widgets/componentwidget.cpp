// The shared part of the components' widgets.

#include "widgets/componentwidget.h"

#include "widgets/qttypes.h"

#include <QEvent>

namespace zelqt {

ComponentWidget::ComponentWidget(QWidget *parent) : QWidget(parent) {}

ComponentWidget::~ComponentWidget() {
    // The control goes first, and takes its own child widget with it, before QWidget's
    // destructor deletes the children it still has.
    delete control_.data();
}

void ComponentWidget::Adopt(vcl::TControl *control) {
    control_ = control;
    control->SetParentWidget(this);
    setFont(ToQFont(*control->Font()));
    control->SetEnabled(isEnabled());
}

QColor ComponentWidget::FontColor() const {
    return control_ ? ToQColor(control_->Font()->Color()) : QColor();
}

void ComponentWidget::setFontColor(const QColor &c) {
    const auto color = ToTColor(c);
    if (!control_ || !color ||
        !Write(control_->Font(), &vcl::TFont::Color, &vcl::TFont::SetColor, *color))
        return;
    emit FontColorChanged(FontColor());
}

void ComponentWidget::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (!control_) return;
    switch (e->type()) {
    case QEvent::FontChange:
        if (!SameFont(*control_->Font(), font())) {
            AssignFont(*control_->Font(), font());
            ControlFontChanged();
        }
        break;
    case QEvent::EnabledChange:
        control_->SetEnabled(isEnabled());
        break;
    default:
        break;
    }
}

} // namespace zelqt
