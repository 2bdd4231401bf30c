/*
 * Runs one drag at a time as a small state machine fed by an application-wide event filter. Begin
 * puts it in a waiting state, in which input still reaches the widgets; Activate takes over once
 * the mouse has gone far enough, or at once on request. MoveTo then sends enter, move and leave to
 * the control under the cursor. Finish ends an active drag and calls the drop and end handlers,
 * while a drag still waiting ends in Stop, which calls none.
 */
#include "vcl/qt/drag.h"

#include "vcl/controls.h"
#include "vcl/qt/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vcl::qt {

DragTracker &DragTracker::Instance() {
    static DragTracker *tracker = new DragTracker; // lives as long as the process
    return *tracker;
}

vcl::TControl *DragTracker::Source() {
    DragTracker &t = Instance();
    return t.running_ ? t.source_.data() : nullptr;
}

void DragTracker::NotePosition(QPoint global) {
    DragTracker &t = Instance();
    t.last_ = global;
    t.known_ = true;
}

void DragTracker::Begin(vcl::TControl *source, bool immediate) {
    DragTracker &t = Instance();
    if (t.running_ || !source || !source->Widget() || !qApp) return;
    t.source_ = source;
    t.target_ = nullptr;
    t.accepted_ = false;
    t.active_ = false;
    t.running_ = true;
    if (!t.known_) t.last_ = QCursor::pos();
    // The drag distance is measured from the position last given to NotePosition, or from the
    // cursor when there has been none.
    t.start_ = t.last_;
    qApp->installEventFilter(&t);
    if (immediate) t.Activate();
}

void DragTracker::End(bool drop) {
    DragTracker &t = Instance();
    if (!t.running_) return;
    if (t.active_) t.Finish(drop);
    else t.Stop();
}

void DragTracker::Stop() {
    const bool wasActive = active_;
    running_ = active_ = false;
    qApp->removeEventFilter(this);
    // Only Activate grabs the mouse and sets the override cursor. Restoring the cursor for a drag
    // that was still waiting could remove one set elsewhere.
    if (!wasActive) return;
    if (source_ && source_->Widget() && QWidget::mouseGrabber() == source_->Widget()) source_->Widget()->releaseMouse();
    QApplication::restoreOverrideCursor();
}

void DragTracker::Activate() {
    active_ = true;
    QWidget *w = source_->Widget();
    // The press that began the drag is no click: a button comes up and no release clicks it.
    source_->pressed_ = false;
    if (auto *button = qobject_cast<QAbstractButton *>(w)) button->setDown(false);
    // While a button is held the pressed widget gets the mouse anyway; a drag begun from code
    // with no button down takes it.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) w->grabMouse();
    // Must come before MoveTo, which only changes an override cursor already in place.
    QApplication::setOverrideCursor(QCursor(ToQtCursor(crNoDrop)));
    MoveTo(last_);
}

// Climbs from the innermost widget, so a point on an inner part of a compound widget still finds
// the control around it. The filter object that is a direct child of the widget leads back to the
// control.
vcl::TControl *DragTracker::ControlAt(QPoint global) {
    for (QWidget *w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
        for (auto *f : w->findChildren<ControlEventFilter *>(QString(), Qt::FindDirectChildrenOnly)) {
            vcl::TControl *c = f->Control();
            if (c && c->Widget() == w && !(c->ComponentState() & csDestroying)) return c;
        }
    }
    return nullptr;
}

void DragTracker::MoveTo(QPoint global) {
    last_ = global;
    vcl::TControl *over = ControlAt(global);
    auto local = [&](vcl::TControl *c) { return c->Widget() ? c->Widget()->mapFromGlobal(global) : QPoint(); };
    // Crossing from one control to another sends leave to the old one and enter to the new;
    // dsDragMove comes only with a further move over the same control.
    if (over != target_) {
        if (vcl::TControl *old = target_) {
            bool ignored = false;
            const QPoint p = local(old);
            Guard([&] { old->DragOver(source_, p.x(), p.y(), dsDragLeave, ignored); });
        }
        target_ = over;
        accepted_ = false;
        if (over) {
            const QPoint p = local(over);
            Guard([&] { over->DragOver(source_, p.x(), p.y(), dsDragEnter, accepted_); });
        }
    } else if (over) {
        const QPoint p = local(over);
        Guard([&] { over->DragOver(source_, p.x(), p.y(), dsDragMove, accepted_); });
    }
    if (!running_) return; // a handler ended the drag
    if (!target_) accepted_ = false;
    const TCursor shown = accepted_ && source_ ? source_->DragCursor() : crNoDrop;
    QApplication::changeOverrideCursor(QCursor(ToQtCursor(shown)));
}

void DragTracker::Finish(bool drop) {
    QPointer<vcl::TControl> source = source_, over = target_;
    const bool accepted = accepted_ && over;
    const QPoint global = last_;
    // The state is copied and the drag stopped before the handlers run, so they find Source() null
    // and may begin a new drag without mixing it up with this one.
    Stop();
    QPoint p;
    if (over && over->Widget()) p = over->Widget()->mapFromGlobal(global);
    if (over) {
        bool ignored = false;
        Guard([&] { over->DragOver(source, p.x(), p.y(), dsDragLeave, ignored); });
    }
    // A drop needs the acceptance last given in MoveTo. Without it DoEndDrag still comes, with a
    // null target and the point 0, 0.
    vcl::TControl *target = drop && accepted && over ? over.data() : nullptr;
    if (target) Guard([&] { target->DragDrop(source, p.x(), p.y()); });
    if (!target) p = QPoint();
    if (source) Guard([&] { source->DoEndDrag(target, p.x(), p.y()); });
}

bool DragTracker::eventFilter(QObject *watched, QEvent *event) {
    // Qt hands a mouse event to the window object before the widget; passing over what is not a
    // widget keeps one event from being handled twice.
    if (!running_ || !watched->isWidgetType()) return false;
    if (!source_) {
        Stop();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint g = me->globalPosition().toPoint();
        if (!active_) {
            last_ = g;
            // With a drag distance of 10, a move from (100, 100) to (104, 105) counts 9 and is
            // left to the widget, while (106, 105) counts 11 and starts the drag.
            if ((g - start_).manhattanLength() < QApplication::startDragDistance()) return false;
            Activate();
        } else {
            MoveTo(g);
        }
        event->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (!active_) {
            if (me->button() == Qt::LeftButton) Stop(); // a click, not a drag
            return false;
        }
        if (me->button() == Qt::LeftButton) {
            last_ = me->globalPosition().toPoint();
            Finish(true);
        }
        event->accept();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!active_) return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (!active_ || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape) return false;
        Finish(false);
        event->accept();
        return true;
    default: return false;
    }
}

} // namespace vcl::qt
