#include "qml/frameitem.h"

#include "vcl/controls.h"
#include "vcl/forms.h"

#include <QAccessible>

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <memory>

namespace zelquick {

namespace {

// A texture node that owns the texture of the frame it shows.
class FrameNode : public QSGSimpleTextureNode {
public:
    void Take(std::unique_ptr<QSGTexture> t) {
        setTexture(t.get());
        texture_ = std::move(t); // the previous frame's texture goes only now
    }

private:
    std::unique_ptr<QSGTexture> texture_;
};

} // namespace

FrameItem::FrameItem(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

FrameItem::~FrameItem() = default;

void FrameItem::ShowFrame(const QImage &frame) {
    frame_ = frame;
    frameChanged_ = true;
    ++frames_;
    update();
}

void FrameItem::RequestRepaint() {
    repaintPending_ = true;
    polish();
}

void FrameItem::updatePolish() {
    // A hidden item is not drawn, as a hidden widget gets no paint; it is when it shows again.
    if (!repaintPending_ || !isVisible()) return;
    repaintPending_ = false;
    // An entry from Qt into the component: its errors go to the application's error report.
    vcl::Application->Guard([this] { Repaint(); });
}

void FrameItem::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && repaintPending_) polish();
    if (change == ItemSceneChange) {
        if (window_) window_->removeEventFilter(this);
        window_ = value.window;
        if (window_) window_->installEventFilter(this);
    }
}

bool FrameItem::eventFilter(QObject *watched, QEvent *event) {
    // A window that is uncovered is exposed again: the component is repainted then, as a
    // widget is (for the credits panel, one frame more).
    if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) RequestRepaint();
    return QQuickItem::eventFilter(watched, event);
}

QSGNode *FrameItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    auto *node = static_cast<FrameNode *>(old);
    const qreal w = std::min<qreal>(width(), frame_.width());
    const qreal h = std::min<qreal>(height(), frame_.height());
    if (frame_.isNull() || w <= 0 || h <= 0 || !window()) {
        delete node;
        frameChanged_ = true; // a new node needs the texture again
        return nullptr;
    }
    if (!node) {
        node = new FrameNode;
        node->setFiltering(QSGTexture::Nearest);
        frameChanged_ = true;
    }
    if (frameChanged_) {
        node->Take(std::unique_ptr<QSGTexture>(window()->createTextureFromImage(frame_)));
        frameChanged_ = false;
    }
    // One frame pixel per item unit: the part of the frame that fits the item, uncut and
    // unstretched.
    node->setRect(0, 0, w, h);
    node->setSourceRect(0, 0, w, h);
    return node;
}

void FrameItem::componentComplete() {
    QQuickItem::componentComplete();
    complete_ = true;
    RequestRepaint();
    // The Accessible attached properties are Qt Quick's; they are reached by name through
    // the scene's imports (importing this module imports Qt Quick). Each is the item's to
    // fill in only while the scene has set none.
    QQmlContext *context = qmlContext(this);
    QQmlProperty role(this, QStringLiteral("Accessible.role"), context);
    if (role.isValid() && role.read().toInt() == QAccessible::NoRole) {
        // The widgets' mapping; a control with no role of its own is the item's client area.
        const int r = Control().AccessibleQtRole();
        role.write(r == QAccessible::NoRole ? static_cast<int>(QAccessible::Client) : r);
    }
    for (Offered *p : {&name_, &description_}) {
        QQmlProperty attached(this, p->Property, context);
        p->Owned = attached.isValid() && attached.read().toString().isEmpty();
    }
    AccessibleChanged();
}

void FrameItem::AccessibleChanged() {
    if (!complete_) return;
    Offer(name_, Control().AccessibleName());
    Offer(description_, Control().AccessibleDescription());
}

void FrameItem::Offer(Offered &p, const QString &value) {
    if (!p.Owned) return;
    QQmlProperty attached(this, p.Property, qmlContext(this));
    // A value the scene has written since is the scene's: leave it.
    if (attached.read().toString() != p.Written) {
        p.Owned = false;
        return;
    }
    if (value == p.Written) return;
    p.Written = value;
    attached.write(value);
}

} // namespace zelquick
