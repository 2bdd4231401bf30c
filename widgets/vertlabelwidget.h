#pragma once
// The vertical label as an ordinary Qt widget. It owns one TZelVertLabel; the widget's size
// hint is the size the label gives itself (it follows the caption, the direction and the
// font). Its size policy is a QLabel's (Preferred both ways), so a layout gives it at least
// that and lets its neighbours grow; a label that no layout places resizes itself to it
// whenever it changes. Every published setting is a property here in Qt's types and Qt's
// names (the QML item's: caption, direction, effect3D ...), with a change signal; the list of
// them is in widgets/settings.h. Writes go through the label's own setters. component()
// reaches everything else.

#include "widgets/componentwidget.h"
#include "widgets/settings.h"
#include "Zelverlbl/Zelverlbl.h"

#include <QColor>
#include <QString>

namespace Zelverlbl {

class VertLabelWidget : public zelqt::ComponentWidget {
    Q_OBJECT
    ZEL_VERTLABEL_SETTINGS(ZEL_PROPERTY, ZEL_PROPERTY)
public:
    explicit VertLabelWidget(QWidget *parent = nullptr);
    ~VertLabelWidget() override;

    // The label; nullptr once someone has destroyed it.
    TZelVertLabel *component() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // caption keeps at most 255 characters; color is an opaque label's background; squeeze
    // and shadowOffset are 16-bit pixel counts.
    ZEL_VERTLABEL_SETTINGS(ZEL_GETTER, ZEL_GETTER)

public slots:
    ZEL_VERTLABEL_SETTINGS(ZEL_SETTER, ZEL_SETTER)
    // The names of earlier versions, which .ui files written then call and connect to.
    ZEL_VERTLABEL_SETTINGS(ZEL_EARLIER_SETTER, ZEL_NOTHING)

signals:
    ZEL_VERTLABEL_SETTINGS(ZEL_SIGNAL, ZEL_SIGNAL)

protected:
    void ControlFontChanged() override;
    void SettingChanged() override;
    // The label's own widget resized: it sized itself to a new text, however that came
    // about (through component() too), so the layout asks for the size hint again.
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The size the label gives itself may have changed: the layout asks again, or the widget
    // takes it at once when no layout places it.
    void SizeChanged();
};

} // namespace Zelverlbl
