#pragma once
// Private Qt adapter: what assistive technology (a screen reader, through the desktop's
// accessibility bus) learns about the controls we draw ourselves.
//
// Qt describes its own widgets (buttons, edit fields ...) itself. A control drawn by us is a
// bare widget to Qt, so an interface factory answers for it with ControlAccessible, which
// asks the control (TControl's Qt-free accessible accessors) for its role, name, text and
// state. Changes are announced by ReportAccessibleChange: gathered, compared with what was
// last announced once the current event is done, and sent only where they differ.

#include "vcl/accessibletext.h"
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

class ControlAccessible : public QAccessibleWidget, public vcl::ControlTextInterface {
public:
    explicit ControlAccessible(ControlWidget *widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    using vcl::ControlTextInterface::text;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // What was last announced for a control.
    static vcl::TControl::AccessibleReport &Reported(vcl::TControl *c) { return c->reported_; }
    // Hands the control's name to the Qt widget that shows it.
    static void ApplyName(vcl::TControl *c) { c->ApplyAccessibleName(c->AccessibleName()); }

protected:
    // The text is where the widget shows the control.
    const vcl::TControl *TextControl() const override;
    QRect ControlToScreen(const QRect &r) const override;
    QPoint ScreenToControl(const QPoint &p) const override;

private:
    vcl::TControl *Control() const;
    bool HasText() const;
};

} // namespace vcl::qt
