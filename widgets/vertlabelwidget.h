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

/// The vertical label's unit: the component TZelVertLabel and the label's widget.
namespace Zelverlbl {

/// The vertical label as an ordinary Qt widget.
///
/// It owns one TZelVertLabel, which draws #caption horizontally, reversed or one character
/// under the other, with an optional drop shadow and a raised or lowered look, and sizes
/// itself to its text. The widget's size hint is that size (it follows the caption, the
/// direction and the font); its size policy is a QLabel's (Preferred both ways), so a layout
/// gives it at least that and lets its neighbours grow, and a label that no layout places
/// resizes itself to it whenever it changes.
///
/// Every published setting of the label is a property here, in Qt's types and with the same
/// name as the QML item's, with a getter of that name, a `set...` slot and a `...Changed`
/// signal that carries the new value (#caption: `caption()`, `setCaption(QString)`,
/// `captionChanged(QString)`); the list of them is in `widgets/settings.h`. Writes go
/// through the label's own setters. The caption's font is the widget's own QWidget::font,
/// its colour #textColor. component() reaches everything else.
class VertLabelWidget : public zelqt::ComponentWidget {
    Q_OBJECT
    ZEL_VERTLABEL_SETTINGS(ZEL_PROPERTY, ZEL_PROPERTY)
public:
    /// Makes the widget and its label, with an empty caption.
    explicit VertLabelWidget(QWidget *parent = nullptr);
    ~VertLabelWidget() override;

    /// The label; nullptr once someone has destroyed it (the widget then shows nothing and
    /// ignores writes).
    TZelVertLabel *component() const;

    /// The size the label gives itself for its caption, direction and font.
    QSize sizeHint() const override;
    /// The same as sizeHint(): less would cut the caption.
    QSize minimumSizeHint() const override;

    // Each property's getter (its name), setter slot (set...) and change signal (...Changed).
    ZEL_VERTLABEL_SETTINGS(ZEL_GETTER, ZEL_GETTER)

public slots:
    ZEL_VERTLABEL_SETTINGS(ZEL_SETTER, ZEL_SETTER)
    // The names of earlier versions, which .ui files written then call and connect to.
    ZEL_VERTLABEL_SETTINGS(ZEL_EARLIER_SETTER, ZEL_NOTHING)

signals:
    ZEL_VERTLABEL_SETTINGS(ZEL_SIGNAL, ZEL_SIGNAL)

protected:
    /// The label's size may have changed with its font.
    void ControlFontChanged() override;
    /// The label's size may have changed with a setting.
    void SettingChanged() override;
    /// The label's own widget resized: it sized itself to a new text, however that came
    /// about (through component() too), so the layout asks for the size hint again.
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The size the label gives itself may have changed: the layout asks again, or the widget
    // takes it at once when no layout places it.
    void SizeChanged();
};

/// \property VertLabelWidget::caption
/// The text the label shows, at most 255 characters (a longer text is cut). A character is
/// what a reader sees as one (an accent or an emoji is never split when stacked or
/// reversed). Default empty; Qt Designer starts a new label with "VertLabel".

/// \property VertLabelWidget::color
/// The background of an opaque label (#transparent false). Drawn opaque; an invalid QColor
/// is refused with a warning. Default the parent's colour.

/// \property VertLabelWidget::transparent
/// Whether the parent shows through around the caption; when false the label fills its area
/// with #color first. Default true.

/// \property VertLabelWidget::autoSize
/// A plain label's sizing to its text. The vertical label sizes itself to its caption at
/// every paint either way, so it changes nothing that shows. Default true.

/// \property VertLabelWidget::wordWrap
/// A plain label's line wrapping; the vertical label draws its caption on one line or in one
/// column either way. Default false.

/// \property VertLabelWidget::about
/// A free text kept with the label (and stored in its forms), used for nothing else; at
/// most 255 characters, a longer text is cut. Default empty.

/// \property VertLabelWidget::direction
/// How the caption is laid out: drForward as written, drBackward reversed (its last
/// character first), drDown one character under the other read downwards, drUp stacked to
/// be read upwards. Default drForward.

/// \property VertLabelWidget::squeeze
/// Pixels by which each character of a stacked caption (drUp, drDown) moves up against the
/// one before; a negative value spreads the characters apart. -32768 to 32767; default 2.

/// \property VertLabelWidget::shadow
/// Whether the caption has a drop shadow, drawn #shadowOffset pixels down and to the side in
/// #shadowColor. Default false.

/// \property VertLabelWidget::shadowOffset
/// The shadow's distance in pixels, downwards and sideways (to the side #shadowDirection
/// says), -32768 to 32767; default 3.

/// \property VertLabelWidget::shadowColor
/// The shadow's colour. Drawn opaque; an invalid QColor is refused with a warning. Default
/// grey (`#808080`).

/// \property VertLabelWidget::effect3D
/// The caption's look: efNormal flat, efRaised lit from one side, efLowered pressed in.
/// Default efNormal.

/// \property VertLabelWidget::shadowDirection
/// The side every offset drawing (the shadow and the raised or lowered passes) goes to:
/// sdRight or sdLeft. Default sdRight.

} // namespace Zelverlbl
