#pragma once
// The credits panel as an ordinary Qt widget: made with a parent, placed by a layout, set
// up in Qt Designer or a .ui file. It owns one TZelCredits that fills it and follows its
// size; every published setting is a property here in Qt's types, with a change signal.
// Writes go through the panel's own setters, so a value the panel refuses is refused here
// too (and no signal is sent). component() reaches everything else.

#include "widgets/componentwidget.h"
#include "zelcredit/zelcredit.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace zelcredit {

class CreditsWidget : public zelqt::ComponentWidget {
    Q_OBJECT
    Q_PROPERTY(bool ZelActive READ ZelActive WRITE setZelActive NOTIFY ZelActiveChanged)
    Q_PROPERTY(int ZelInterval READ ZelInterval WRITE setZelInterval NOTIFY ZelIntervalChanged)
    Q_PROPERTY(QString About READ About WRITE setAbout NOTIFY AboutChanged)
    Q_PROPERTY(int ZelNumber READ ZelNumber WRITE setZelNumber NOTIFY ZelNumberChanged)
    Q_PROPERTY(QStringList ZelCredits READ ZelCredits WRITE setZelCredits NOTIFY ZelCreditsChanged)
    Q_PROPERTY(bool ZelCreditsOn READ ZelCreditsOn WRITE setZelCreditsOn NOTIFY ZelCreditsOnChanged)
    Q_PROPERTY(zelcredit::TZelShape ZelShape READ ZelShape WRITE setZelShape NOTIFY ZelShapeChanged)
    Q_PROPERTY(QColor ZelFromColor READ ZelFromColor WRITE setZelFromColor NOTIFY ZelFromColorChanged)
    Q_PROPERTY(QColor ZelToColor READ ZelToColor WRITE setZelToColor NOTIFY ZelToColorChanged)
    Q_PROPERTY(int ZelShiftStay READ ZelShiftStay WRITE setZelShiftStay NOTIFY ZelShiftStayChanged)
    Q_PROPERTY(int ZelMaxGradBands READ ZelMaxGradBands WRITE setZelMaxGradBands NOTIFY
                   ZelMaxGradBandsChanged)
    Q_PROPERTY(zelcredit::TZelCreditStyle ZelCreditStyle READ ZelCreditStyle WRITE
                   setZelCreditStyle NOTIFY ZelCreditStyleChanged)
    Q_PROPERTY(int ZelFromSize READ ZelFromSize WRITE setZelFromSize NOTIFY ZelFromSizeChanged)
    Q_PROPERTY(int ZelToSize READ ZelToSize WRITE setZelToSize NOTIFY ZelToSizeChanged)
    Q_PROPERTY(zelcredit::TZelGradStyle ZelGradStyle READ ZelGradStyle WRITE setZelGradStyle
                   NOTIFY ZelGradStyleChanged)
public:
    explicit CreditsWidget(QWidget *parent = nullptr);
    ~CreditsWidget() override;

    // The panel; nullptr once someone has destroyed it.
    TZelCredits *component() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The shared timer's switch and interval (every panel of the process shares them).
    bool ZelActive() const;
    int ZelInterval() const;
    QString About() const;
    int ZelNumber() const;
    QStringList ZelCredits() const;
    bool ZelCreditsOn() const;
    TZelShape ZelShape() const;
    QColor ZelFromColor() const;
    QColor ZelToColor() const;
    int ZelShiftStay() const;
    int ZelMaxGradBands() const;
    TZelCreditStyle ZelCreditStyle() const;
    int ZelFromSize() const;
    int ZelToSize() const;
    TZelGradStyle ZelGradStyle() const;

public slots:
    void setZelActive(bool on);
    void setZelInterval(int ms); // 0..65535
    void setAbout(const QString &text);
    void setZelNumber(int n); // 0..5
    void setZelCredits(const QStringList &lines);
    void setZelCreditsOn(bool on);
    void setZelShape(zelcredit::TZelShape shape);
    void setZelFromColor(const QColor &c);
    void setZelToColor(const QColor &c);
    void setZelShiftStay(int frames);
    void setZelMaxGradBands(int bands); // at least 2
    void setZelCreditStyle(zelcredit::TZelCreditStyle style);
    void setZelFromSize(int size); // greater than ZelToSize
    void setZelToSize(int size); // less than ZelFromSize
    void setZelGradStyle(zelcredit::TZelGradStyle style);

signals:
    void ZelActiveChanged(bool on);
    void ZelIntervalChanged(int ms);
    void AboutChanged(const QString &text);
    void ZelNumberChanged(int n);
    void ZelCreditsChanged(const QStringList &lines);
    void ZelCreditsOnChanged(bool on);
    void ZelShapeChanged(zelcredit::TZelShape shape);
    void ZelFromColorChanged(const QColor &c);
    void ZelToColorChanged(const QColor &c);
    void ZelShiftStayChanged(int frames);
    void ZelMaxGradBandsChanged(int bands);
    void ZelCreditStyleChanged(zelcredit::TZelCreditStyle style);
    void ZelFromSizeChanged(int size);
    void ZelToSizeChanged(int size);
    void ZelGradStyleChanged(zelcredit::TZelGradStyle style);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    TZelCredits *panel() const;
};

} // namespace zelcredit
