#include "vcl/qt/widgets.h"

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/qt/drag.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vcl::qt {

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
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return nullptr;
    return new ControlWidget;
}

void ControlWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (custom) custom->PaintEvent(p);
    else if (graphic) graphic->PaintEvent(p);
}

void ControlWidget::closeEvent(QCloseEvent *e) {
    bool close = true;
    if (onClose) Guard([&] { close = onClose(); });
    if (close) e->accept();
    else e->ignore();
}

void ControlWidget::keyPressEvent(QKeyEvent *e) {
    bool used = false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (onKey && (mods == Qt::NoModifier)) Guard([&] { used = onKey(e->key()); });
    if (used) e->accept();
    else QWidget::keyPressEvent(e);
}

namespace {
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

bool ControlEventFilter::eventFilter(QObject *watched, QEvent *event) {
    if (watched != control_->Widget()) return false;
    const bool own = qobject_cast<ControlWidget *>(watched) != nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint pos = me->position().toPoint();
        DragTracker::NotePosition(me->globalPosition().toPoint());
        Guard([&] { control_->MouseDown(ButtonOf(me->button()), ShiftOf(me, me->buttons() | me->button()), pos.x(), pos.y()); });
        if (me->button() == Qt::LeftButton) {
            control_->pressed_ = true;
            if (control_->DragMode() == vcl::dmAutomatic && !DragTracker::Source()) control_->BeginDrag(false);
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint pos = me->position().toPoint();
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
        break;
    }
    case QEvent::Resize:
        if (auto *wc = qobject_cast<vcl::TWinControl *>(control_)) Guard([&] { wc->AlignControls(); });
        break;
    default: break;
    }
    return false;
}

} // namespace vcl::qt
