#pragma once
// The common part of the Qt Quick items: a component draws its frames off screen with its own
// painters, and the item shows each finished frame pixel for pixel at its top-left corner,
// read where the component drew it. On Qt Quick's software renderer the frame is drawn
// straight onto the window; on the renderers that draw with textures it goes into one texture
// that the item keeps and updates in place.
// Frames are drawn at the window's device pixel ratio, so on a high-density screen a frame
// pixel is a device pixel.

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vcl {
class TControl;
}

namespace zelquick {

/// The common part of the Qt Quick items: a component draws its frames off screen with its
/// own painters, at the window's device pixel ratio, and the item hands each finished frame
/// to the scene graph as one texture, shown pixel for pixel at the item's top-left corner.
class FrameItem : public QQuickItem {
    Q_OBJECT
    // Known to QML's tools without a name of its own, so the items' types lead back to
    // QQuickItem and their Item properties (width, anchors, opacity, Layout...) are seen.
    QML_ANONYMOUS
public:
    /// Makes the item; it has contents of its own.
    explicit FrameItem(QQuickItem *parent = nullptr);
    ~FrameItem() override;

    /// The frame the item shows now (a copy of what the component last drew for it), at the
    /// window's device pixel ratio.
    QImage Frame() { return FrameImage(); }
    /// Frames handed to the scene graph so far.
    int FrameCount() const { return frames_; }
    /// The component, for assistive technology; nullptr once the item is being destroyed.
    const vcl::TControl *AccessibleControl() const { return retired_ ? nullptr : &Control(); }

protected:
    /// A new frame is ready in FrameImage(); the scene graph shows it at the window's next
    /// frame.
    void FrameReady();
    /// The component's last frame, where it lies. The scene graph reads it when it takes the
    /// frame (with the item's thread waiting, where it renders on a thread of its own).
    virtual const QImage &FrameImage() = 0;
    /// Asks for a repaint of the component (its Paint), run before the window's next frame,
    /// as the platform repaints a widget when it needs drawing.
    void RequestRepaint();
    /// Runs one repaint of the component.
    virtual void Repaint() = 0;
    /// Device pixels per item unit of the window the item shows in (1 outside a window).
    qreal PixelRatio() const;
    /// The component behind the item: its role, name and description for assistive
    /// technology are the item's.
    virtual const vcl::TControl &Control() const = 0;
    /// What the component tells assistive technology may have changed (its caption, its lines,
    /// whether it animates). The name and description are handed on at once; a changed text
    /// and a changed animation are announced once the current event is done.
    void AccessibleChanged();
    /// Called first thing by an item's destructor: the component is about to go.
    void Retire() { retired_ = true; }

    /// The first repaint is asked for, and the item's accessible role, name and description
    /// are filled in where the scene sets none.
    void componentComplete() override;
    /// Runs the repaint asked for, while the item is visible.
    void updatePolish() override;
    /// A new window or device pixel ratio is repainted for; a shown item runs a waiting repaint.
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    /// The child that keeps the texture follows the item's size.
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    /// A window exposed again repaints the component.
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// On the software renderer, the node that draws the frame straight onto the window, one
    /// frame pixel per device pixel.
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    class Painted;
    friend class Painted;
    // Has the scene graph take the frame there is again.
    void Refresh();
    // The child that holds the texture, on the renderers that draw with textures; null on the
    // software renderer, where the item's own node draws the frame.
    Painted *painted_ = nullptr;
    bool repaintPending_ = false, complete_ = false, retired_ = false;
    int frames_ = 0;
    QPointer<QQuickWindow> window_; // the window whose exposures repaint the component
    // An Accessible attached property the item fills in from the component, as long as the
    // scene sets no value of its own.
    struct Offered {
        QString Property, Written;
        bool Owned = false;
    };
    void Offer(Offered &p, const QString &value);
    Offered name_{QStringLiteral("Accessible.name"), {}, false};
    Offered description_{QStringLiteral("Accessible.description"), {}, false};
    // What assistive technology was last told of the text and the animation.
    void Announce();
    QString announcedText_;
    bool announcedAnimated_ = false, announcePending_ = false;
};

} // namespace zelquick
