// The shared part of the components' widgets.

#include "widgets/componentwidget.h"

#include "widgets/qttypes.h"
#include "widgets/settings.h"

#include <QMetaMethod>

#include <QEvent>

namespace zelqt {

ComponentWidget::ComponentWidget(QWidget *parent) : QWidget(parent) {}

ComponentWidget::~ComponentWidget() {
    // The control goes first, and takes its own child widget with it, before QWidget's
    // destructor deletes the children it still has.
    delete control_.data();
}

// Takes the starting font from the control but pushes the widget's enabled state to it. control_
// is set before setFont because that call can deliver a FontChange to changeEvent, which does
// nothing without a control.
void ComponentWidget::Adopt(vcl::TControl *control) {
    control_ = control;
    control->SetParentWidget(this);
    setFont(ToQFont(*control->Font()));
    control->SetEnabled(isEnabled());
}

QColor ComponentWidget::textColor() const {
    return control_ ? ToQColor(control_->Font()->Color()) : QColor();
}

void ComponentWidget::setTextColor(const QColor &c) {
    // The signal goes out only when Assign returns true, and carries the colour read back from the
    // control's font rather than the one passed in.
    if (control_ && Assign<kind::Color>(control_->Font(), &vcl::TFont::Color, &vcl::TFont::SetColor, c, "textColor"))
        emit textColorChanged(textColor());
}

namespace {
Qt::MouseButton ToQtButton(vcl::TMouseButton b) {
    switch (b) {
    case vcl::mbRight: return Qt::RightButton;
    case vcl::mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// Enter and leave are matched by name; every other state counts as a move over the widget.
ComponentWidget::DragState ToDragState(vcl::TDragState s) {
    switch (s) {
    case vcl::dsDragEnter: return ComponentWidget::DragEnter;
    case vcl::dsDragLeave: return ComponentWidget::DragLeave;
    default: return ComponentWidget::DragMove;
    }
}
} // namespace

// Translates a control into the ComponentWidget that holds it, so that slots see the public
// widget. The parent of the control's own widget qualifies only if its control_ is this very
// control; a control placed elsewhere, another kind of object or null comes back unchanged.
QObject *ComponentWidget::FaceOf(QObject *component) {
    auto *control = qobject_cast<vcl::TControl *>(component);
    QWidget *w = control && control->Widget() ? control->Widget()->parentWidget() : nullptr;
    auto *face = qobject_cast<ComponentWidget *>(w);
    return face && face->control_ == control ? face : component;
}

// Installs a handler on the control when somebody connects to the matching signal, so events
// nobody listens for get none from here. Connecting again sets an equivalent handler. The control
// has to be adopted before the connection is made, since without one this returns early. The
// handlers capture this, which holds because the destructor deletes the control first.
void ComponentWidget::connectNotify(const QMetaMethod &signal) {
    QWidget::connectNotify(signal);
    vcl::TControl *c = control_.data();
    if (!c) return;
    // The component's coordinates are the widget's: it fills the widget from its top-left corner.
    if (signal == QMetaMethod::fromSignal(&ComponentWidget::clicked))
        c->SetOnClick(vcl::TNotifyEvent([this](vcl::TObject *) { emit clicked(); }));
    else if (signal == QMetaMethod::fromSignal(&ComponentWidget::doubleClicked))
        c->SetOnDblClick(vcl::TNotifyEvent([this](vcl::TObject *) { emit doubleClicked(); }));
    else if (signal == QMetaMethod::fromSignal(&ComponentWidget::mousePressed))
        c->SetOnMouseDown(vcl::TMouseEvent([this](vcl::TObject *, vcl::TMouseButton b, vcl::TShiftState, int x, int y) {
            emit mousePressed(ToQtButton(b), QPoint(x, y));
        }));
    else if (signal == QMetaMethod::fromSignal(&ComponentWidget::mouseReleased))
        c->SetOnMouseUp(vcl::TMouseEvent([this](vcl::TObject *, vcl::TMouseButton b, vcl::TShiftState, int x, int y) {
            emit mouseReleased(ToQtButton(b), QPoint(x, y));
        }));
    else if (signal == QMetaMethod::fromSignal(&ComponentWidget::mouseMoved))
        c->SetOnMouseMove(vcl::TMouseMoveEvent([this](vcl::TObject *, vcl::TShiftState, int x, int y) {
            emit mouseMoved(QPoint(x, y));
        }));
    else if (signal == QMetaMethod::fromSignal(&ComponentWidget::dragOver))
        c->SetOnDragOver(vcl::TDragOverEvent(
            [this](vcl::TObject *, vcl::TObject *source, int x, int y, vcl::TDragState state, bool &accept) {
                // The drop is refused unless a slot sets this to true. Slots receive a pointer to
                // this local, so they must be connected directly: a queued one would run after it
                // is gone and too late for accept.
                bool taken = false;
                emit dragOver(FaceOf(source), QPoint(x, y), ToDragState(state), &taken);
                accept = taken;
            }));
    else if (signal == QMetaMethod::fromSignal(&ComponentWidget::dragDropped))
        c->SetOnDragDrop(vcl::TDragDropEvent([this](vcl::TObject *, vcl::TObject *source, int x, int y) {
            emit dragDropped(FaceOf(source), QPoint(x, y));
        }));
    else if (signal == QMetaMethod::fromSignal(&ComponentWidget::dragEnded))
        c->SetOnEndDrag(vcl::TEndDragEvent([this](vcl::TObject *, vcl::TObject *target, int x, int y) {
            // A null target is passed on as nullptr, so slots must check it before use.
            emit dragEnded(target ? FaceOf(target) : nullptr, QPoint(x, y));
        }));
}

void ComponentWidget::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (!control_) return;
    switch (e->type()) {
    case QEvent::FontChange:
        // The comparison keeps the font that Adopt copies from the control from being written
        // straight back, and ControlFontChanged runs only for a real difference.
        if (!SameFont(*control_->Font(), font())) {
            AssignFont(*control_->Font(), font());
            ControlFontChanged();
        }
        break;
    case QEvent::EnabledChange:
        // Qt also sends this event when an ancestor is enabled or disabled, so the control follows
        // the effective state, not just this widget's own setting.
        control_->SetEnabled(isEnabled());
        break;
    default:
        break;
    }
}

} // namespace zelqt
