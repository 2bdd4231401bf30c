// The vertical label as a Qt widget.

#include "widgets/vertlabelwidget.h"

#include <QEvent>

namespace Zelverlbl {

using zelqt::Assign;

VertLabelWidget::VertLabelWidget(QWidget *parent) : ComponentWidget(parent) {
    auto *l = new TZelVertLabel(nullptr);
    Adopt(l);
    if (QWidget *shown = l->Widget()) shown->installEventFilter(this);
    // As a QLabel's: a layout gives it at least its size hint and lets its neighbours grow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool VertLabelWidget::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() == QEvent::Resize && component() && watched == component()->Widget()) SizeChanged();
    return ComponentWidget::eventFilter(watched, e);
}

void VertLabelWidget::SizeChanged() {
    if (!component()) return;
    updateGeometry();
    // A label no layout places takes its new size itself, at once.
    if (!testAttribute(Qt::WA_LaidOut) && size() != sizeHint()) resize(sizeHint());
}

VertLabelWidget::~VertLabelWidget() = default;

TZelVertLabel *VertLabelWidget::component() const { return static_cast<TZelVertLabel *>(Control()); }

QSize VertLabelWidget::sizeHint() const {
    if (!component()) return {0, 0};
    const vcl::TPoint size = component()->SelfSize();
    return {size.X, size.Y};
}

// Equal to the hint, so a layout that honours minimum sizes does not cut the text.
QSize VertLabelWidget::minimumSizeHint() const { return sizeHint(); }

void VertLabelWidget::ControlFontChanged() { SizeChanged(); }
// Most settings change the size the label gives itself.
void VertLabelWidget::SettingChanged() { SizeChanged(); }

#define ZEL_DEFINE_LABEL(...) ZEL_DEFINE(VertLabelWidget, TZelVertLabel, __VA_ARGS__)
ZEL_VERTLABEL_SETTINGS(ZEL_DEFINE_LABEL, ZEL_DEFINE_LABEL)

} // namespace Zelverlbl
