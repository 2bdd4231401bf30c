#pragma once
// The common part of the Qt Quick items: a component draws its frames off screen with its own
// painters, and the item hands each finished frame to the scene graph as one texture, shown
// pixel for pixel at the item's top-left corner.

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vcl {
class TControl;
}

namespace zelquick {

class FrameItem : public QQuickItem {
    Q_OBJECT
    // Known to QML's tools without a name of its own, so the items' types lead back to
    // QQuickItem and their Item properties (width, anchors, opacity, Layout...) are seen.
    QML_ANONYMOUS
public:
    explicit FrameItem(QQuickItem *parent = nullptr);
    ~FrameItem() override;

    // The frame the item shows now (what the component last drew for it).
    QImage Frame() const { return frame_; }
    // Frames handed to the scene graph so far.
    int FrameCount() const { return frames_; }

protected:
    // Takes a finished frame; the scene graph shows it at the window's next frame.
    void ShowFrame(const QImage &frame);
    // Asks for a repaint of the component (its Paint), run before the window's next frame,
    // as the platform repaints a widget when it needs drawing.
    void RequestRepaint();
    // Runs one repaint of the component.
    virtual void Repaint() = 0;
    // The component behind the item: its role, name and description for assistive
    // technology are the item's.
    virtual const vcl::TControl &Control() const = 0;
    // What the component tells assistive technology may have changed (its caption, its lines).
    void AccessibleChanged();

    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QImage frame_;
    bool frameChanged_ = false, repaintPending_ = false, complete_ = false;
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
};

} // namespace zelquick
