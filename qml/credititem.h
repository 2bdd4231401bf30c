#pragma once
// ZelCredits: the credits panel as a Qt Quick item. The item owns a credits panel that is
// never shown as a widget: the panel ticks from the process's one shared timer like every
// other panel, draws each frame off screen with its own painters, and the item shows that
// frame. Properties are in QML's types and read and write the panel's published properties
// through their setters, so a value the panel refuses is refused here too (the old value
// stays and no change is signalled).

#include "qml/frameitem.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zelcredit {
class TZelCredits;
}

namespace zelquick {

class CreditsPanel;

/// The credits panel as the Qt Quick item `ZelCredits` of the module `Zel.Components`.
///
/// The item owns a credits panel (TZelCredits) that is never shown as a widget: the panel
/// ticks from the process's one shared timer like every other panel, draws each frame off
/// screen with its own painters (at the window's device pixel ratio), and the item shows that
/// frame. The item sizes itself by anchors or layouts (185 x 41 when nothing sizes it).
///
/// Each property is the widget's of the same name (zelcredit::CreditsWidget), in QML's types:
/// the enumerations are the item's own (`ZelCredits.Diag1Middle` for gsDiag1Middle), and
/// every property has a change signal without arguments (`fromColorChanged()`). A value the
/// panel refuses is refused here too (the old value stays and no change is signalled); a
/// value outside the property's type is refused with a QML warning naming the property.
// The base named in full: QML's type registrar matches base classes by their full name, and
// only then gives the type its prototype chain to QQuickItem.
class CreditsItem : public zelquick::FrameItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZelCredits)
    // The shared timer's switch and interval: the same on every panel of the process.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(QString about READ about WRITE setAbout NOTIFY aboutChanged)
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(QStringList credits READ credits WRITE setCredits NOTIFY creditsChanged)
    Q_PROPERTY(bool creditsOn READ creditsOn WRITE setCreditsOn NOTIFY creditsOnChanged)
    Q_PROPERTY(Shape shape READ shape WRITE setShape NOTIFY shapeChanged)
    Q_PROPERTY(QColor fromColor READ fromColor WRITE setFromColor NOTIFY fromColorChanged)
    Q_PROPERTY(QColor toColor READ toColor WRITE setToColor NOTIFY toColorChanged)
    Q_PROPERTY(int shiftStay READ shiftStay WRITE setShiftStay NOTIFY shiftStayChanged)
    Q_PROPERTY(int maxGradBands READ maxGradBands WRITE setMaxGradBands NOTIFY maxGradBandsChanged)
    Q_PROPERTY(CreditStyle creditStyle READ creditStyle WRITE setCreditStyle NOTIFY creditStyleChanged)
    Q_PROPERTY(int fromSize READ fromSize WRITE setFromSize NOTIFY fromSizeChanged)
    Q_PROPERTY(int toSize READ toSize WRITE setToSize NOTIFY toSizeChanged)
    Q_PROPERTY(GradStyle gradStyle READ gradStyle WRITE setGradStyle NOTIFY gradStyleChanged)
    // The credit lines' font and colour.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY frameDrawn)
public:
    /// The shapes' kind (zelcredit::TZelShape, the same values).
    // The panel's enumerations, with the same values, named as QML names enumerators. Each
    // holds any int, so a value QML writes that is none of them reaches the check in the setter.
    enum Shape : int { Ellipse, Pie, Polygon, RndRectangle, Rectangle, Random, RandomShift };
    Q_ENUM(Shape)
    /// How the credit lines rise (zelcredit::TZelCreditStyle, the same values).
    enum CreditStyle : int { Shrink, Normal };
    Q_ENUM(CreditStyle)
    /// The gradient's layout (zelcredit::TZelGradStyle, the same values).
    enum GradStyle : int {
        UpDown,
        RightLeft,
        UpLeftDownRight,
        UpRightDownLeft,
        HorizMiddle,
        VertMiddle,
        Diag1Middle,
        Diag2Middle
    };
    Q_ENUM(GradStyle)

    /// Makes the item and its panel.
    explicit CreditsItem(QQuickItem *parent = nullptr);
    ~CreditsItem() override;

    /// The panel behind the item (for hosts that set what QML does not reach).
    zelcredit::TZelCredits &Panel() const;

    /// \cond
    // The properties' getters and setters.
    bool active() const;
    void setActive(bool v);
    int interval() const;
    void setInterval(int v);
    QString about() const;
    void setAbout(const QString &v);
    int number() const;
    void setNumber(int v);
    QStringList credits() const;
    void setCredits(const QStringList &v);
    bool creditsOn() const;
    void setCreditsOn(bool v);
    Shape shape() const;
    void setShape(Shape v);
    QColor fromColor() const;
    void setFromColor(const QColor &v);
    QColor toColor() const;
    void setToColor(const QColor &v);
    int shiftStay() const;
    void setShiftStay(int v);
    int maxGradBands() const;
    void setMaxGradBands(int v);
    CreditStyle creditStyle() const;
    void setCreditStyle(CreditStyle v);
    int fromSize() const;
    void setFromSize(int v);
    int toSize() const;
    void setToSize(int v);
    GradStyle gradStyle() const;
    void setGradStyle(GradStyle v);
    QFont font() const;
    void setFont(const QFont &v);
    QColor textColor() const;
    void setTextColor(const QColor &v);
    int frameCount() const { return FrameCount(); }
    /// \endcond

signals:
    /// \cond
    // The properties' change signals.
    void activeChanged();
    void intervalChanged();
    void aboutChanged();
    void numberChanged();
    void creditsChanged();
    void creditsOnChanged();
    void shapeChanged();
    void fromColorChanged();
    void toColorChanged();
    void shiftStayChanged();
    void maxGradBandsChanged();
    void creditStyleChanged();
    void fromSizeChanged();
    void toSizeChanged();
    void gradStyleChanged();
    void fontChanged();
    void textColorChanged();
    /// \endcond
    /// Every tick of the shared timer, before the tick's frame is drawn: what a handler
    /// writes shows in that frame.
    void timerFired();
    /// A frame has been drawn and handed to the scene graph.
    void frameDrawn();

protected:
    /// The panel follows the item's size; a new size is repainted, as a widget is.
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    /// Draws one frame more, at the window's device pixel ratio.
    void Repaint() override;
    /// The panel's last frame, where it lies.
    const QImage &FrameImage() override;
    /// The panel.
    const vcl::TControl &Control() const override;

private:
    friend class CreditsPanel;
    void FrameDrawn();
    std::unique_ptr<CreditsPanel> panel_;
};

/// \property CreditsItem::active
/// \copydoc zelcredit::CreditsWidget::active

/// \property CreditsItem::interval
/// \copydoc zelcredit::CreditsWidget::interval

/// \property CreditsItem::about
/// \copydoc zelcredit::CreditsWidget::about

/// \property CreditsItem::number
/// \copydoc zelcredit::CreditsWidget::number

/// \property CreditsItem::credits
/// \copydoc zelcredit::CreditsWidget::credits

/// \property CreditsItem::creditsOn
/// \copydoc zelcredit::CreditsWidget::creditsOn

/// \property CreditsItem::shape
/// \copydoc zelcredit::CreditsWidget::shape

/// \property CreditsItem::fromColor
/// \copydoc zelcredit::CreditsWidget::fromColor

/// \property CreditsItem::toColor
/// \copydoc zelcredit::CreditsWidget::toColor

/// \property CreditsItem::shiftStay
/// \copydoc zelcredit::CreditsWidget::shiftStay

/// \property CreditsItem::maxGradBands
/// \copydoc zelcredit::CreditsWidget::maxGradBands

/// \property CreditsItem::creditStyle
/// \copydoc zelcredit::CreditsWidget::creditStyle

/// \property CreditsItem::fromSize
/// \copydoc zelcredit::CreditsWidget::fromSize

/// \property CreditsItem::toSize
/// \copydoc zelcredit::CreditsWidget::toSize

/// \property CreditsItem::gradStyle
/// \copydoc zelcredit::CreditsWidget::gradStyle

/// \property CreditsItem::font
/// The credit lines' font: Normal draws at its family and size, Shrink takes only its family.
/// Default Liberation Sans at 13 pixels.

/// \property CreditsItem::textColor
/// \copydoc zelqt::ComponentWidget::textColor

/// \property CreditsItem::frameCount
/// How many frames the item has shown so far (read only; changes with frameDrawn()).

} // namespace zelquick
