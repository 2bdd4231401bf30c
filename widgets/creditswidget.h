#pragma once
// The credits panel as an ordinary Qt widget: made with a parent, placed by a layout, set
// up in Qt Designer or a .ui file. It owns one TZelCredits that fills it and follows its
// size. Every published setting is a property here in Qt's types and Qt's names (the same
// names as the QML item's: fromColor, gradStyle ...), with a change signal; the list of them
// is in widgets/settings.h. Writes go through the panel's own setters, so a value the panel
// refuses is refused here too (and no signal is sent). component() reaches everything else.

#include "widgets/componentwidget.h"
#include "widgets/settings.h"
#include "zelcredit/zelcredit.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace zelcredit {

class CreditsWidget : public zelqt::ComponentWidget {
    Q_OBJECT
    ZEL_CREDITS_SETTINGS(ZEL_PROPERTY, ZEL_PROPERTY)
public:
    explicit CreditsWidget(QWidget *parent = nullptr);
    ~CreditsWidget() override;

    // The panel; nullptr once someone has destroyed it.
    TZelCredits *component() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // active and interval are the shared timer's switch and interval (0..65535 ms): every
    // panel of the process shares them.
    ZEL_CREDITS_SETTINGS(ZEL_GETTER, ZEL_GETTER)

public slots:
    ZEL_CREDITS_SETTINGS(ZEL_SETTER, ZEL_SETTER)
    // The names of earlier versions, which .ui files written then call and connect to.
    ZEL_CREDITS_SETTINGS(ZEL_EARLIER_SETTER, ZEL_NOTHING)

signals:
    ZEL_CREDITS_SETTINGS(ZEL_SIGNAL, ZEL_SIGNAL)
    // Every tick of the shared timer, before the tick's frame is drawn: what a slot writes
    // shows in that frame.
    void timerFired();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void connectNotify(const QMetaMethod &signal) override;
};

} // namespace zelcredit
