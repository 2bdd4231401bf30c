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

/// The credits panel's unit: the component TZelCredits, the shared timer, and the panel's
/// widget.
namespace zelcredit {

/// The animated credits panel as an ordinary Qt widget.
///
/// Made with a parent, placed by a layout, set up in Qt Designer or a `.ui` file. It owns one
/// TZelCredits that fills it and follows its size, and that draws a new frame at every tick of
/// the shared timer: a stepped colour gradient, up to five bouncing outline shapes and, when
/// #creditsOn, a block of credit lines that rises over it (shrinking as it rises in the style
/// csShrink). On a screen of device pixel ratio above 1 the frames are drawn at the device's
/// resolution.
///
/// Every published setting of the panel is a property here, in Qt's types and with the same
/// name as the QML item's, with a getter of that name, a `set...` slot and a `...Changed`
/// signal that carries the new value (#fromColor: `fromColor()`, `setFromColor(QColor)`,
/// `fromColorChanged(QColor)`); the list of them is in `widgets/settings.h`. Writes go through the panel's own
/// setters, so a value the panel refuses is refused here too (the old value stays and no
/// signal is sent); a value the setting's type cannot hold (an integer beyond 16 bits, an
/// unknown enumerator, an invalid QColor) is refused with a warning naming the setting. The
/// font of the credit lines is the widget's own QWidget::font (csNormal draws at its family
/// and size, csShrink takes only its family), their colour #textColor. component() reaches
/// everything else.
class CreditsWidget : public zelqt::ComponentWidget {
    Q_OBJECT
    ZEL_CREDITS_SETTINGS(ZEL_PROPERTY, ZEL_PROPERTY)
public:
    /// Makes the widget and its panel. The shared timer starts with the first panel of the
    /// process.
    explicit CreditsWidget(QWidget *parent = nullptr);
    ~CreditsWidget() override;

    /// The panel; nullptr once someone has destroyed it (the widget then shows nothing and
    /// ignores writes).
    TZelCredits *component() const;

    /// 320 x 180: the panel expands in a layout from there.
    QSize sizeHint() const override;
    /// 40 x 20.
    QSize minimumSizeHint() const override;

    // Each property's getter (its name), setter slot (set...) and change signal (...Changed).
    ZEL_CREDITS_SETTINGS(ZEL_GETTER, ZEL_GETTER)

public slots:
    ZEL_CREDITS_SETTINGS(ZEL_SETTER, ZEL_SETTER)
    // The names of earlier versions, which .ui files written then call and connect to.
    ZEL_CREDITS_SETTINGS(ZEL_EARLIER_SETTER, ZEL_NOTHING)

signals:
    ZEL_CREDITS_SETTINGS(ZEL_SIGNAL, ZEL_SIGNAL)
    /// Every tick of the shared timer, before the tick's frame is drawn: what a slot writes
    /// shows in that frame.
    void timerFired();

protected:
    /// The panel follows the widget's size.
    void resizeEvent(QResizeEvent *e) override;
    /// The panel hears of an event once something is connected to its signal.
    void connectNotify(const QMetaMethod &signal) override;
};

/// \property CreditsWidget::active
/// Whether the shared timer runs, so that every panel of the process draws a frame at each
/// tick. One switch for all panels: a write through any panel switches them all. Default
/// true.

/// \property CreditsWidget::interval
/// Milliseconds between two ticks of the shared timer, 0 to 65535; one interval for every
/// panel of the process. A value outside that range is refused with a warning. Default 50.

/// \property CreditsWidget::about
/// A free text kept with the panel (and stored in its forms), used for nothing else; at most
/// 255 characters, a longer text is cut. Default empty.

/// \property CreditsWidget::number
/// How many of the five bouncing shapes are moved and drawn, 0 to 5; another value is
/// refused. Default 3.

/// \property CreditsWidget::credits
/// The credit lines, the first on top, drawn as one block of centred lines; an empty string
/// is an empty line, and a line keeps at most 255 characters. The panel copies the list.
/// Default empty.

/// \property CreditsWidget::creditsOn
/// Whether the credit lines are drawn. Switched on, the block starts again from the bottom
/// edge and rises one pixel per frame; once it has left the top edge (or, shrinking, the
/// vanishing line) it starts again. Default false.

/// \property CreditsWidget::shape
/// The figure every shape is drawn as: shEllipse, shPie, shPolygon, shRndRectangle,
/// shRectangle; shRandom gives each shape a kind of its own at random, shRandomShift gives
/// them new random kinds every #shiftStay frames. Default shPolygon.

/// \property CreditsWidget::fromColor
/// The gradient's first colour: the top band in gsUpDown, the left one in gsRightLeft, the
/// corner's band in the diagonal styles, both edges' bands in the middle styles. Drawn
/// opaque (alpha is ignored); an invalid QColor is refused with a warning. Default silver
/// (`#c0c0c0`).

/// \property CreditsWidget::toColor
/// The gradient's last colour, reached at the far edge (the middle styles: at the middle).
/// Drawn opaque; an invalid QColor is refused with a warning. Default black.

/// \property CreditsWidget::shiftStay
/// Frames between two random changes of the shapes' kinds while #shape is shRandomShift,
/// -32768 to 32767 (a value of 0 or less changes them at every frame). Default 100.

/// \property CreditsWidget::maxGradBands
/// The most bands the gradient is drawn in, 2 to 32767; a value below 2 is refused. Default
/// 40.

/// \property CreditsWidget::creditStyle
/// How the credit lines rise: csNormal at the size of the widget's font; csShrink from
/// #fromSize points at the bottom edge to #toSize points at the vanishing line, a fifth of
/// the height below the top edge, where each line disappears. Default csShrink.

/// \property CreditsWidget::fromSize
/// In the style csShrink, the font size in points of a line at the bottom edge, -32768 to
/// 32767 and always above #toSize: a value not above it is refused. Default 20.

/// \property CreditsWidget::toSize
/// In the style csShrink, the font size in points of a line at the vanishing line, -32768
/// to 32767 and always below #fromSize: a value not below it is refused. Default 5.

/// \property CreditsWidget::gradStyle
/// The gradient's layout: gsUpDown (horizontal bands from the top), gsRightLeft (vertical
/// bands from the left), gsUpLeftDownRight and gsUpRightDownLeft (diagonal bands moving away
/// from the top-left or top-right corner), gsHorizMiddle and gsVertMiddle (as the first two,
/// turning back at the middle), gsDiag1Middle and gsDiag2Middle (as the diagonal ones,
/// turning back at the diagonal). A new style shows at once, with one frame more. Default
/// gsUpDown.

} // namespace zelcredit
