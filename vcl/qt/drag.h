#pragma once
// Private Qt adapter: dragging one control onto others (TControl::BeginDrag and DragMode).
//
// While a drag runs the tracker watches the application's input: the source widget holds the
// mouse, the control under the cursor is found from the widget there, and the cursor shows
// whether that control takes the drop.

#include "vcl/types.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

namespace vcl {
class TControl;
} // namespace vcl

namespace vcl::qt {

Qt::CursorShape ToQtCursor(TCursor c);

class DragTracker : public QObject {
    Q_OBJECT
public:
    // Starts a drag of `source` (at once, or once the mouse has moved the drag distance);
    // nothing while a drag runs.
    static void Begin(vcl::TControl *source, bool immediate);
    // Ends the running drag: a drop where the mouse is when `drop`, else a cancel.
    static void End(bool drop);
    // The control being dragged (or waiting for the mouse to move far enough), else nullptr.
    static vcl::TControl *Source();
    // Where the mouse was last seen pressed or moving over a control, in global coordinates.
    static void NotePosition(QPoint global);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static DragTracker &Instance();
    void Activate();
    void MoveTo(QPoint global);
    void Finish(bool drop);
    void Stop();
    static vcl::TControl *ControlAt(QPoint global);

    QPointer<vcl::TControl> source_, target_;
    QPoint start_, last_;
    bool running_ = false, active_ = false, accepted_ = false, known_ = false;
};

} // namespace vcl::qt
