#pragma once
// The text a control we draw shows, as assistive technology reads it through any face that
// shows the control (its widget, a Qt Quick item): the control's AccessibleText, read only,
// with no caret and no selection, each character where the control draws it now.
//
// A face's accessible interface derives from this and says which control it shows and how
// the control's coordinates lie on the screen.

#include "vcl/controls.h"

#include <QAccessibleInterface>
#include <QPoint>
#include <QRect>

namespace vcl {

class ControlTextInterface : public QAccessibleTextInterface {
public:
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    // The control shown, or nullptr once it is gone.
    virtual const TControl *TextControl() const = 0;
    // A rectangle in the control's coordinates, on the screen; a point on the screen, in them.
    virtual QRect ControlToScreen(const QRect &r) const = 0;
    virtual QPoint ScreenToControl(const QPoint &p) const = 0;
};

} // namespace vcl
