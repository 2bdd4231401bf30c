/*
 * Carries Qt's events to the controls and the controls' frames to the screen. A ControlWidget
 * paints its control through a QPainter or, while ownsScreen is set, has the control show its own
 * frame, from a posted event or at the end of a timer's tick. framePosted_ marks a widget whose
 * frame is already waiting, whichever of the two ways it took. ControlEventFilter sees input
 * before the watched widget does and turns it into calls on the control; held_ and pressed_ carry
 * what a press decided over to the moves and the release that follow.
 */
#include "vcl/qt/widgets.h"

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/qt/drag.h"
#include "vcl/system/window_presenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <vector>

namespace vcl::qt {

// Callers that need a result let `f` write it to a variable of theirs, so after an exception that
// variable keeps whatever it held when the exception came. An exception thrown by HandleException
// itself would end the program, since the function is noexcept.
void Guard(const std::function<void()> &f) noexcept {
    try {
        f();
    } catch (const vcl::Exception &e) {
        vcl::Application->HandleException(e);
    } catch (const std::exception &e) {
        vcl::Application->HandleException(vcl::Exception(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        vcl::Application->HandleException(vcl::Exception(QStringLiteral("Unknown error")));
    }
}

ControlWidget::ControlWidget(QWidget *parent) : QWidget(parent) {}

ControlWidget *ControlWidget::ForControl() {
    // The cast gives null both for a QGuiApplication and when no application object exists yet;
    // creating a QWidget in either case would abort the program.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return nullptr;
    return new ControlWidget;
}

void ControlWidget::paintEvent(QPaintEvent *) {
    // A grab paints into a device of its own (redirected), through a painter as always.
    if (ownsScreen && custom && !redirected(nullptr)) {
        custom->ScreenPaintEvent();
        return;
    }
    // Made only after the branch above has returned: with ownsScreen set paintEngine() is null,
    // and a painter could not begin on the widget itself.
    QPainter p(this);
    if (custom) custom->PaintEvent(p);
    else if (graphic) graphic->PaintEvent(p);
}

namespace {
const QEvent::Type ShowFrameEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

namespace {
// Counts nested ticks, as a handler may run a modal loop whose timers tick too. Frames are
// gathered only while it is above zero.
int tickDepth = 0;
// QPointer, because a handler may delete a widget after its frame was queued; the entry then reads
// as null and is passed over.
std::vector<QPointer<ControlWidget>> tickFrames; // frames drawn in the running tick
} // namespace

TickScope::TickScope() { ++tickDepth; }

TickScope::~TickScope() {
    --tickDepth;
    // Every tick shows what was drawn in it, an inner one (a modal loop in a handler) too.
    std::vector<QPointer<ControlWidget>> frames;
    // The list is emptied before anything is shown, so a frame queued by a control while it shows
    // itself goes into a fresh list and cannot disturb the loop below.
    frames.swap(tickFrames);
    bool shown = false;
    for (const QPointer<ControlWidget> &w : frames) {
        if (!w || !w->custom) continue;
        // Cleared before the control shows its frame, so that a new frame asked for from within
        // can be queued again.
        w->framePosted_ = false;
        if (w->ownsScreen && w->isVisible()) {
            Guard([&] { w->custom->ScreenPaintEvent(false); });
            shown = true;
        } else if (w->isVisible()) {
            w->update(); // the window went while the frame waited: shown the usual way
        }
    }
    // One hand-over for the whole tick: with three panels drawn, ScreenPaintEvent runs three times
    // and Flush once.
    if (shown) WindowPresenter::Flush();
}

void ControlWidget::ShowFrameAtTickEnd() {
    if (tickDepth == 0) {
        ShowFrameLater();
        return;
    }
    // Also true when ShowFrameLater has already posted an event for this widget; that event then
    // shows the newer drawing as well.
    if (framePosted_) return;
    framePosted_ = true;
    tickFrames.emplace_back(this);
}

void ControlWidget::ShowFrameLater() {
    if (framePosted_) return;
    framePosted_ = true;
    // As low as an update request, so input that came first is handled first.
    QCoreApplication::postEvent(this, new QEvent(ShowFrameEvent), Qt::LowEventPriority);
}

bool ControlWidget::event(QEvent *e) {
    if (e->type() == ShowFrameEvent) {
        // Cleared ahead of the visibility test, since a hidden widget that kept the flag could not
        // queue a frame again.
        framePosted_ = false;
        if (!custom || !isVisible()) return true;
        if (ownsScreen) Guard([this] { custom->ScreenPaintEvent(); });
        else update(); // the window went while the frame waited: shown the usual way
        return true;
    }
    const bool used = QWidget::event(e);
    // An update request Qt sent here itself (a resize, a change of style) was the window's
    // too: its other widgets' updates wait for it, so the window gets one of its own.
    if (e->type() == QEvent::UpdateRequest && ownsScreen && !isWindow())
        QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    return used;
}

void ControlWidget::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (custom) custom->Shown();
}

void ControlWidget::closeEvent(QCloseEvent *e) {
    // Stays true when there is no onClose or when it throws, so the window closes in both cases.
    bool close = true;
    if (onClose) Guard([&] { close = onClose(); });
    if (close) e->accept();
    else e->ignore();
}

void ControlWidget::keyPressEvent(QKeyEvent *e) {
    bool used = false;
    // Enter on the keypad arrives with KeypadModifier set; masking it makes that key count as
    // unmodified, while Ctrl+Enter still goes to QWidget.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (onKey && (mods == Qt::NoModifier)) Guard([&] { used = onKey(e->key()); });
    if (used) e->accept();
    else QWidget::keyPressEvent(e);
}

namespace {
// The buttons come as an argument because QInputEvent has none. Presses add the button just
// pressed, while a release passes what is still down: Ctrl with a left press gives ssCtrl and
// ssLeft, its release ssCtrl alone.
vcl::TShiftState ShiftOf(const QInputEvent *e, Qt::MouseButtons buttons) {
    vcl::TShiftState s = 0;
    const auto m = e->modifiers();
    if (m & Qt::ShiftModifier) s |= vcl::ssShift;
    if (m & Qt::AltModifier) s |= vcl::ssAlt;
    if (m & Qt::ControlModifier) s |= vcl::ssCtrl;
    if (buttons & Qt::LeftButton) s |= vcl::ssLeft;
    if (buttons & Qt::RightButton) s |= vcl::ssRight;
    if (buttons & Qt::MiddleButton) s |= vcl::ssMiddle;
    return s;
}
vcl::TMouseButton ButtonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton: return vcl::mbRight;
    case Qt::MiddleButton: return vcl::mbMiddle;
    default: return vcl::mbLeft;
    }
}
} // namespace

// The result tells eventFilter whether to keep the event from the inner widget. The control gets
// its call either way, with the position mapped to its outer widget, which must be an ancestor of
// `inner` for mapTo.
bool ControlEventFilter::InnerMouse(QWidget *inner, QEvent *event) {
    QWidget *outer = control_->Widget();
    if (!outer) return false;
    auto *me = static_cast<QMouseEvent *>(event);
    const QPoint pos = inner->mapTo(outer, me->position().toPoint());
    DragTracker::NotePosition(me->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (me->button() == Qt::LeftButton) Guard([&] { control_->DblClick(); });
        } else {
            Guard([&] { control_->MouseDown(ButtonOf(me->button()), ShiftOf(me, me->buttons() | me->button()), pos.x(), pos.y()); });
        }
        if (me->button() != Qt::LeftButton) return false;
        held_ = Held::none;
        // No drag is begun while DragTracker already has a source. held_ becomes `all` only if the
        // control reports Dragging() after BeginDrag; otherwise the inner widget gets the press as
        // usual.
        if (control_->DragMode() == vcl::dmAutomatic && !DragTracker::Source()) {
            control_->BeginDrag(false);
            if (control_->Dragging()) held_ = Held::all;
        } else if (control_->Dragging()) {
            held_ = Held::moves; // begun from OnMouseDown
        }
        return held_ == Held::all;
    }
    case QEvent::MouseMove:
        Guard([&] { control_->MouseMove(ShiftOf(me, me->buttons()), pos.x(), pos.y()); });
        // Both `moves` and `all` withhold moves while the left button is down; only `all`
        // withholds the press and the release too, so the inner widget gets either both of them or
        // neither.
        return held_ != Held::none && (me->buttons() & Qt::LeftButton);
    case QEvent::MouseButtonRelease: {
        Guard([&] { control_->MouseUp(ButtonOf(me->button()), ShiftOf(me, me->buttons()), pos.x(), pos.y()); });
        if (me->button() != Qt::LeftButton) return false;
        const Held held = held_;
        held_ = Held::none;
        return held == Held::all;
    }
    default: return false;
    }
}

bool ControlEventFilter::eventFilter(QObject *watched, QEvent *event) {
    if (watched != control_->Widget()) {
        const QEvent::Type t = event->type();
        const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                           t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
        // The filter is a child of the widget it watches, so `parent()` confirms that the event
        // belongs to this filter's own inner widget. Other kinds of event pass through untouched.
        return mouse && watched == parent() && watched->isWidgetType() && InnerMouse(static_cast<QWidget *>(watched), event);
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
        event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove) {
        // An inner widget's event that it left to its parent (a text area's right click) has
        // been handed to the control already.
        auto *outer = static_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Climbs from the deepest child under the point up to the outer widget, looking for a
        // filter of the same control on the way. Without this, one press would call MouseDown
        // twice, once from the inner widget's filter and once from here.
        for (QWidget *w = outer->childAt(at); w && w != outer; w = w->parentWidget())
            for (auto *f : w->findChildren<ControlEventFilter *>(QString(), Qt::FindDirectChildrenOnly))
                if (f->control_ == control_) return false;
    }
    // Click is raised from here only for a ControlWidget, by mouse or by key; on other widgets the
    // filter reports the bare mouse calls and DblClick.
    const bool own = qobject_cast<ControlWidget *>(watched) != nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint pos = me->position().toPoint();
        DragTracker::NotePosition(me->globalPosition().toPoint());
        Guard([&] { control_->MouseDown(ButtonOf(me->button()), ShiftOf(me, me->buttons() | me->button()), pos.x(), pos.y()); });
        if (me->button() == Qt::LeftButton) {
            control_->pressed_ = true;
            held_ = Held::none;
            if (control_->DragMode() == vcl::dmAutomatic && !DragTracker::Source()) {
                control_->BeginDrag(false);
                // A list opens on the press and would stand open over the drag: it waits
                // for the release instead, and opens then if no drag came of the press.
                if (control_->Dragging() && qobject_cast<QComboBox *>(watched)) {
                    held_ = Held::all;
                    return true;
                }
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint pos = me->position().toPoint();
        // The combo box did not see the press, so the release is withheld as well and the list is
        // opened by hand, after MouseUp has run.
        if (held_ == Held::all && me->button() == Qt::LeftButton) {
            held_ = Held::none;
            control_->pressed_ = false;
            Guard([&] { control_->MouseUp(ButtonOf(me->button()), ShiftOf(me, me->buttons()), pos.x(), pos.y()); });
            if (auto *list = qobject_cast<QComboBox *>(watched)) list->showPopup();
            return true;
        }
        // Worked out before pressed_ is cleared and before MouseUp, whose handler may resize the
        // control. The release must fall inside the control: at a width of 80, x = 79 clicks and x
        // = 80 does not. MouseUp comes before Click.
        const bool click = own && control_->pressed_ && me->button() == Qt::LeftButton &&
                           QRect(0, 0, control_->Width(), control_->Height()).contains(pos);
        if (me->button() == Qt::LeftButton) control_->pressed_ = false;
        Guard([&] { control_->MouseUp(ButtonOf(me->button()), ShiftOf(me, me->buttons()), pos.x(), pos.y()); });
        if (click) Guard([&] { control_->Click(); });
        break;
    }
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton) {
            // Qt sends a double click in place of the second press, so pressed_ is set here too
            // and the release that follows clicks again. The order is Click, DblClick, Click.
            control_->pressed_ = true;
            Guard([&] { control_->DblClick(); });
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint pos = me->position().toPoint();
        DragTracker::NotePosition(me->globalPosition().toPoint());
        Guard([&] { control_->MouseMove(ShiftOf(me, me->buttons()), pos.x(), pos.y()); });
        if (held_ == Held::all && (me->buttons() & Qt::LeftButton)) return true;
        break;
    }
    case QEvent::KeyPress: {
        // Space and Enter click a control that acts as a button, as they do a push button.
        auto *ke = static_cast<QKeyEvent *>(event);
        const int key = ke->key();
        const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        // Auto-repeat is left out so that a key held down clicks once. Returning true keeps the
        // key from the widget, so keyPressEvent does not offer it to onKey as well.
        if (own && press && !ke->isAutoRepeat() && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            control_->ActsAsButton() && control_->Enabled()) {
            Guard([&] { control_->Click(); });
            return true;
        }
        break;
    }
    case QEvent::Resize:
        // The widget already has its new size when this event arrives, so the children are aligned
        // to the new bounds. The event still goes on to the widget.
        if (auto *wc = qobject_cast<vcl::TWinControl *>(control_)) Guard([&] { wc->AlignControls(); });
        break;
    default: break;
    }
    return false;
}

} // namespace vcl::qt
