// The credits panel as a Qt widget.

#include "widgets/creditswidget.h"

#include <QMetaMethod>
#include <QResizeEvent>

namespace zelcredit {

using zelqt::Assign;

// The panel is made without an owner because Adopt makes this widget its owner; the base
// destructor deletes it.
CreditsWidget::CreditsWidget(QWidget *parent) : ComponentWidget(parent) {
    auto *p = new TZelCredits(nullptr);
    Adopt(p);
    // Qt holds back the resize event of a widget that is not yet shown, so the panel is given its
    // first size here rather than waiting for resizeEvent.
    p->SetBounds(0, 0, width(), height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

CreditsWidget::~CreditsWidget() = default;

TZelCredits *CreditsWidget::component() const { return static_cast<TZelCredits *>(Control()); }

// Room for a few credit lines in the default font and the shapes bouncing between them.
QSize CreditsWidget::sizeHint() const { return {320, 180}; }
// Far below the size hint, so a crowded layout can still squeeze the panel down.
QSize CreditsWidget::minimumSizeHint() const { return {40, 20}; }

void CreditsWidget::resizeEvent(QResizeEvent *e) {
    ComponentWidget::resizeEvent(e);
    // The panel reads its size afresh at every frame; the next one is drawn at this size.
    if (TZelCredits *p = component()) p->SetBounds(0, 0, width(), height());
}

void CreditsWidget::connectNotify(const QMetaMethod &signal) {
    ComponentWidget::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&CreditsWidget::timerFired) && component())
        component()->SetOnTimerFired(vcl::TNotifyEvent([this](vcl::TObject *) { emit timerFired(); }));
}

#define ZEL_DEFINE_CREDITS(...) ZEL_DEFINE(CreditsWidget, TZelCredits, __VA_ARGS__)
ZEL_CREDITS_SETTINGS(ZEL_DEFINE_CREDITS, ZEL_DEFINE_CREDITS)

} // namespace zelcredit
