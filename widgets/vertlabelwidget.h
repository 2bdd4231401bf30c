#pragma once
// The vertical label as an ordinary Qt widget. It owns one TZelVertLabel; the widget's size
// hint is the size the label gives itself (it follows the caption, the direction and the
// font). Its size policy is a QLabel's (Preferred both ways), so a layout gives it at least
// that and lets its neighbours grow; a label that no layout places resizes itself to it
// whenever it changes. Every published
// setting is a property here in Qt's types, with a change signal; writes go through the
// label's own setters. component() reaches everything else.

#include "widgets/componentwidget.h"
#include "Zelverlbl/Zelverlbl.h"

#include <QColor>
#include <QString>

namespace Zelverlbl {

class VertLabelWidget : public zelqt::ComponentWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY CaptionChanged)
    Q_PROPERTY(QColor Color READ Color WRITE setColor NOTIFY ColorChanged)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent NOTIFY TransparentChanged)
    Q_PROPERTY(bool Autosize READ Autosize WRITE setAutosize NOTIFY AutosizeChanged)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap NOTIFY WordWrapChanged)
    Q_PROPERTY(QString About READ About WRITE setAbout NOTIFY AboutChanged)
    Q_PROPERTY(Zelverlbl::TZelDirection ZelDirection READ ZelDirection WRITE setZelDirection
                   NOTIFY ZelDirectionChanged)
    Q_PROPERTY(int ZelSqueeze READ ZelSqueeze WRITE setZelSqueeze NOTIFY ZelSqueezeChanged)
    Q_PROPERTY(bool ZelShadow READ ZelShadow WRITE setZelShadow NOTIFY ZelShadowChanged)
    Q_PROPERTY(int ZelShadowOffset READ ZelShadowOffset WRITE setZelShadowOffset NOTIFY
                   ZelShadowOffsetChanged)
    Q_PROPERTY(QColor ZelShadowColor READ ZelShadowColor WRITE setZelShadowColor NOTIFY
                   ZelShadowColorChanged)
    Q_PROPERTY(Zelverlbl::TZel3DEffect Zel3DEffect READ Zel3DEffect WRITE setZel3DEffect NOTIFY
                   Zel3DEffectChanged)
    Q_PROPERTY(Zelverlbl::TZelShadowDirection ZelShadowDirection READ ZelShadowDirection WRITE
                   setZelShadowDirection NOTIFY ZelShadowDirectionChanged)
public:
    explicit VertLabelWidget(QWidget *parent = nullptr);
    ~VertLabelWidget() override;

    // The label; nullptr once someone has destroyed it.
    TZelVertLabel *component() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QString Caption() const;
    // The background of an opaque label.
    QColor Color() const;
    bool Transparent() const;
    bool Autosize() const;
    bool WordWrap() const;
    QString About() const;
    TZelDirection ZelDirection() const;
    int ZelSqueeze() const;
    bool ZelShadow() const;
    int ZelShadowOffset() const;
    QColor ZelShadowColor() const;
    TZel3DEffect Zel3DEffect() const;
    TZelShadowDirection ZelShadowDirection() const;

public slots:
    void setCaption(const QString &text); // at most 255 characters are kept
    void setColor(const QColor &c);
    void setTransparent(bool on);
    void setAutosize(bool on);
    void setWordWrap(bool on);
    void setAbout(const QString &text);
    void setZelDirection(Zelverlbl::TZelDirection d);
    void setZelSqueeze(int pixels); // a 16-bit value
    void setZelShadow(bool on);
    void setZelShadowOffset(int pixels); // a 16-bit value
    void setZelShadowColor(const QColor &c);
    void setZel3DEffect(Zelverlbl::TZel3DEffect e);
    void setZelShadowDirection(Zelverlbl::TZelShadowDirection d);

signals:
    void CaptionChanged(const QString &text);
    void ColorChanged(const QColor &c);
    void TransparentChanged(bool on);
    void AutosizeChanged(bool on);
    void WordWrapChanged(bool on);
    void AboutChanged(const QString &text);
    void ZelDirectionChanged(Zelverlbl::TZelDirection d);
    void ZelSqueezeChanged(int pixels);
    void ZelShadowChanged(bool on);
    void ZelShadowOffsetChanged(int pixels);
    void ZelShadowColorChanged(const QColor &c);
    void Zel3DEffectChanged(Zelverlbl::TZel3DEffect e);
    void ZelShadowDirectionChanged(Zelverlbl::TZelShadowDirection d);

protected:
    void ControlFontChanged() override;
    // The label's own widget resized: it sized itself to a new text, however that came
    // about (through component() too), so the layout asks for the size hint again.
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    TZelVertLabel *label() const;
    // The size the label gives itself may have changed: the layout asks again, or the widget
    // takes it at once when no layout places it.
    void SizeChanged();
};

} // namespace Zelverlbl
