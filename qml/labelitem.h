#pragma once
// ZelVertLabel: the vertical label as a Qt Quick item. The item owns a vertical label that is
// never shown as a widget: each repaint the label asks for runs its own Paint off screen, as
// often as the label's self-sizing needs (a paint that changes the size is followed by one
// more, as on screen), and the item shows the result. Its implicit size is the size the
// label gives itself, so anchors and layouts place it as they place a Text.

#include "qml/frameitem.h"

#include <QColor>
#include <QFont>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace Zelverlbl {
class TZelVertLabel;
}

/// The Qt Quick items of the module `Zel.Components`, which a QML program never names.
namespace zelquick {

class VertLabel;

/// The vertical label as the Qt Quick item `ZelVertLabel` of the module `Zel.Components`.
///
/// The item owns a vertical label (TZelVertLabel) that is never shown as a widget: each
/// repaint the label asks for runs its own painting off screen (at the window's device pixel
/// ratio), as often as its self-sizing needs, and the item shows the result. Its implicit
/// size is the size the label gives itself, so anchors and layouts place it as they place a
/// Text, and it follows a new caption at once.
///
/// Each property is the widget's of the same name (Zelverlbl::VertLabelWidget), in QML's
/// types: the enumerations are the item's own (`ZelVertLabel.Down` for drDown), and every
/// property has a change signal without arguments (`captionChanged()`). A value outside the
/// property's type is refused with a QML warning naming the property.
// The base named in full: QML's type registrar matches base classes by their full name, and
// only then gives the type its prototype chain to QQuickItem.
class VertLabelItem : public zelquick::FrameItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZelVertLabel)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent NOTIFY transparentChanged)
    Q_PROPERTY(QString about READ about WRITE setAbout NOTIFY aboutChanged)
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    Q_PROPERTY(int squeeze READ squeeze WRITE setSqueeze NOTIFY squeezeChanged)
    Q_PROPERTY(bool shadow READ shadow WRITE setShadow NOTIFY shadowChanged)
    Q_PROPERTY(int shadowOffset READ shadowOffset WRITE setShadowOffset NOTIFY shadowOffsetChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    Q_PROPERTY(Effect3D effect3D READ effect3D WRITE setEffect3D NOTIFY effect3DChanged)
    Q_PROPERTY(ShadowDirection shadowDirection READ shadowDirection WRITE setShadowDirection NOTIFY
                   shadowDirectionChanged)
public:
    // The label's enumerations, with the same values, named as QML names enumerators (any int
    // is a value of each, so an unknown one reaches the check in the setter).
    /// How the caption is laid out (Zelverlbl::TZelDirection, the same values).
    enum Direction : int { Forward, Backward, Up, Down };
    Q_ENUM(Direction)
    /// The caption's look (Zelverlbl::TZel3DEffect, the same values).
    enum Effect3D : int { Normal, Raised, Lowered };
    Q_ENUM(Effect3D)
    /// The side of the offset drawings (Zelverlbl::TZelShadowDirection, the same values).
    enum ShadowDirection : int { Right, Left };
    Q_ENUM(ShadowDirection)

    /// Makes the item and its label, with an empty caption.
    explicit VertLabelItem(QQuickItem *parent = nullptr);
    ~VertLabelItem() override;

    /// The label behind the item.
    Zelverlbl::TZelVertLabel &Label() const;

    /// \cond
    // The properties' getters and setters.
    QString caption() const;
    void setCaption(const QString &v);
    QFont font() const;
    void setFont(const QFont &v);
    QColor textColor() const;
    void setTextColor(const QColor &v);
    QColor color() const;
    void setColor(const QColor &v);
    bool transparent() const;
    void setTransparent(bool v);
    QString about() const;
    void setAbout(const QString &v);
    Direction direction() const;
    void setDirection(Direction v);
    int squeeze() const;
    void setSqueeze(int v);
    bool shadow() const;
    void setShadow(bool v);
    int shadowOffset() const;
    void setShadowOffset(int v);
    QColor shadowColor() const;
    void setShadowColor(const QColor &v);
    Effect3D effect3D() const;
    void setEffect3D(Effect3D v);
    ShadowDirection shadowDirection() const;
    void setShadowDirection(ShadowDirection v);
    /// \endcond

signals:
    /// \cond
    // The properties' change signals.
    void captionChanged();
    void fontChanged();
    void textColorChanged();
    void colorChanged();
    void transparentChanged();
    void aboutChanged();
    void directionChanged();
    void squeezeChanged();
    void shadowChanged();
    void shadowOffsetChanged();
    void shadowColorChanged();
    void effect3DChanged();
    void shadowDirectionChanged();
    /// \endcond

protected:
    /// Paints the label as often as its self-sizing needs, at the window's device pixel ratio.
    void Repaint() override;
    /// The label's last paint, at its own size and the window's device pixel ratio.
    const QImage &FrameImage() override;
    /// The label.
    const vcl::TControl &Control() const override;

private:
    friend class VertLabel;
    void FollowSelfSize();
    std::unique_ptr<VertLabel> label_;
    QImage frame_; // the label's last paint, at its own size
};

/// \property VertLabelItem::caption
/// \copydoc Zelverlbl::VertLabelWidget::caption

/// \property VertLabelItem::color
/// \copydoc Zelverlbl::VertLabelWidget::color

/// \property VertLabelItem::transparent
/// \copydoc Zelverlbl::VertLabelWidget::transparent

/// \property VertLabelItem::about
/// \copydoc Zelverlbl::VertLabelWidget::about

/// \property VertLabelItem::direction
/// \copydoc Zelverlbl::VertLabelWidget::direction

/// \property VertLabelItem::squeeze
/// \copydoc Zelverlbl::VertLabelWidget::squeeze

/// \property VertLabelItem::shadow
/// \copydoc Zelverlbl::VertLabelWidget::shadow

/// \property VertLabelItem::shadowOffset
/// \copydoc Zelverlbl::VertLabelWidget::shadowOffset

/// \property VertLabelItem::shadowColor
/// \copydoc Zelverlbl::VertLabelWidget::shadowColor

/// \property VertLabelItem::effect3D
/// \copydoc Zelverlbl::VertLabelWidget::effect3D

/// \property VertLabelItem::shadowDirection
/// \copydoc Zelverlbl::VertLabelWidget::shadowDirection

/// \property VertLabelItem::font
/// The caption's font. Default Liberation Sans at 13 pixels.

/// \property VertLabelItem::textColor
/// \copydoc zelqt::ComponentWidget::textColor

} // namespace zelquick
