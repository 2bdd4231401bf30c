#pragma once
// Private Qt adapter: what assistive technology (a screen reader, through the desktop's
// accessibility bus) learns about the controls we draw ourselves.
//
// Qt describes its own widgets (buttons, edit fields ...) itself. A control drawn by us is a
// bare widget to Qt, so an interface factory answers for it with ControlAccessible, which
// asks the control (TControl's Qt-free accessible accessors) for its role, name, text and
// state. Changes are announced by ReportAccessibleChange: gathered, compared with what was
// last announced once the current event is done, and sent only where they differ.

#include "vcl/controls.h"

#include <QAccessibleWidget>

class QLineEdit;

namespace vcl::qt {

class ControlWidget;

// Registers the interface factory with Qt; calling it again does nothing.
void InstallAccessibleBridge();

// A spin edit's field tells assistive technology of every change of the value it shows,
// whatever made it (typing, a step, code).
void ReportValueChanges(QLineEdit *field);

// The control's accessible name, description, text or state may have changed. For a control
// shown by a Qt widget of its own, its name is handed to that widget at once.
void ReportAccessibleChange(vcl::TControl *control);

class ControlAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ControlAccessible(ControlWidget *widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The text interface: the control's text, read only, with no caret or selection.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    // Where the control draws each character now, on the screen.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // What was last announced for a control.
    static vcl::TControl::AccessibleReport &Reported(vcl::TControl *c) { return c->reported_; }
    // Hands the control's name to the Qt widget that shows it.
    static void ApplyName(vcl::TControl *c) { c->ApplyAccessibleName(c->AccessibleName()); }

private:
    vcl::TControl *Control() const;
    bool HasText() const;
};

} // namespace vcl::qt
