#include "qml/frameitem.h"

#include "qml/itemaccessible.h"

#include "vcl/controls.h"
#include "vcl/forms.h"

#include <QAccessible>
#include <QAccessibleEvent>

#include <QQmlContext>
#include <QQmlProperty>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QThread>

#include <algorithm>
#include <functional>

namespace zelquick {

namespace {

// The frame's part that the item shows: the frame's top-left corner, as large as both allow,
// in the item's units (a frame drawn for a finer screen has more pixels per unit).
QSizeF ShownPart(const QImage &frame, QSizeF item) {
    if (frame.isNull()) return {};
    const QSizeF size = frame.deviceIndependentSize();
    return {std::min(item.width(), size.width()), std::min(item.height(), size.height())};
}

// The item's effective opacity: its own and its ancestors'.
qreal Opacity(const QQuickItem *item) {
    qreal o = 1;
    for (; item; item = item->parentItem()) o *= item->opacity();
    return o;
}

// On the software renderer: a node that draws the frame straight onto the window with the
// renderer's painter, one copy from where the component drew it. Where the renderer runs on
// the item's own thread the node reads the item's frame as it draws, so the component keeps
// drawing into the same memory; where it runs on a thread of its own, the node holds the
// frame it was given (the component's next frame then goes to memory of its own).
class DirectNode final : public QSGRenderNode {
public:
    explicit DirectNode(FrameItem *item, std::function<const QImage &()> frame)
        : item_(item), frame_(std::move(frame)) {}

    void Take(QSizeF size, bool opaque, QImage held) {
        size_ = size;
        opaque_ = opaque;
        held_ = std::move(held);
        markDirty(QSGNode::DirtyMaterial);
    }

    void render(const RenderState *state) override {
        QQuickWindow *window = item_ ? item_->window() : nullptr;
        if (!window) return;
        auto *p = static_cast<QPainter *>(
            window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
        if (!p) return;
        const QImage &frame = held_.isNull() ? frame_() : held_;
        const QSizeF part = ShownPart(frame, size_);
        if (part.isEmpty()) return;
        // The clip of the scene's clipping items, in the window's pixels, within what the
        // renderer itself repaints now.
        if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
            p->setClipRegion(*clip, Qt::IntersectClip);
        p->setTransform(matrix()->toTransform());
        p->setOpacity(inheritedOpacity());
        const qreal dpr = frame.devicePixelRatio();
        p->drawImage(QRectF(QPointF(0, 0), part), frame,
                     QRectF(0, 0, part.width() * dpr, part.height() * dpr));
    }
    StateFlags changedStates() const override { return {}; }
    // An opaque frame covers what lies beneath, which the renderer then does not draw.
    RenderingFlags flags() const override {
        return opaque_ ? RenderingFlags(BoundedRectRendering | OpaqueRendering) : RenderingFlags(BoundedRectRendering);
    }
    QRectF rect() const override { return QRectF(QPointF(0, 0), size_); }

private:
    QPointer<FrameItem> item_;
    std::function<const QImage &()> frame_;
    QSizeF size_;
    bool opaque_ = false;
    QImage held_;
};

} // namespace

// On the renderers that draw with textures: a child filling the item whose painted texture is
// kept and updated in place with each frame (drawn while the item's thread waits).
class FrameItem::Painted final : public QQuickPaintedItem {
public:
    explicit Painted(FrameItem *owner) : QQuickPaintedItem(owner), owner_(owner) {
        setAntialiasing(false);
        setMipmap(false);
    }
    void paint(QPainter *p) override {
        const QImage &frame = owner_->FrameImage();
        const QSizeF part = ShownPart(frame, size());
        if (part.isEmpty()) return;
        const qreal dpr = frame.devicePixelRatio();
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(QRectF(QPointF(0, 0), part), frame, QRectF(0, 0, part.width() * dpr, part.height() * dpr));
    }

private:
    FrameItem *owner_;
};

FrameItem::FrameItem(QQuickItem *parent) : QQuickItem(parent) {
    InstallItemAccessible();
    // Whether Tab reaches the item is whether it is focusable to assistive technology.
    connect(this, &QQuickItem::activeFocusOnTabChanged, this, [this] {
        QAccessible::State changed;
        changed.focusable = true;
        QAccessibleStateChangeEvent ev(this, changed);
        QAccessible::updateAccessibility(&ev);
    });
}

FrameItem::~FrameItem() = default;

void FrameItem::FrameReady() {
    ++frames_;
    Refresh();
}

void FrameItem::Refresh() {
    if (painted_) painted_->update();
    else update();
}

void FrameItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (painted_) painted_->setSize(newGeometry.size());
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
    // A window of another density (another window, or the window on another screen) is
    // drawn for anew, at its ratio.
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window))
        RequestRepaint();
    if (change == ItemSceneChange) {
        if (window_) window_->removeEventFilter(this);
        window_ = value.window;
        if (window_) window_->installEventFilter(this);
        // How the frame reaches the window follows the window's renderer (known before the
        // scene graph starts): the item's own node on the software renderer, else the child
        // that keeps a texture.
        if (window_) {
            const bool software = window_->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
            setFlag(ItemHasContents, software);
            if (software) {
                delete painted_;
                painted_ = nullptr;
            } else if (!painted_) {
                painted_ = new Painted(this);
                painted_->setSize(size());
            }
            Refresh(); // the frame there is shown in the new window
        }
    }
}

bool FrameItem::eventFilter(QObject *watched, QEvent *event) {
    // A window that is uncovered is exposed again: the component is repainted then, as a
    // widget is (for the credits panel, one frame more).
    if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) RequestRepaint();
    return QQuickItem::eventFilter(watched, event);
}

qreal FrameItem::PixelRatio() const { return window() ? window()->effectiveDevicePixelRatio() : 1.0; }

QSGNode *FrameItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    auto *node = static_cast<DirectNode *>(old);
    const QImage &frame = FrameImage();
    if (ShownPart(frame, size()).isEmpty() || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) node = new DirectNode(this, [this]() -> const QImage & { return FrameImage(); });
    const bool onItsThread = QThread::currentThread() == thread();
    node->Take(size(), !frame.hasAlphaChannel() && Opacity(this) >= 1.0, onItsThread ? QImage() : frame);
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
    // Nothing has been announced before the item is complete: the first answers are the
    // current ones.
    announcedText_ = Control().AccessibleText();
    announcedAnimated_ = Control().AccessibleAnimated();
    AccessibleChanged();
}

void FrameItem::AccessibleChanged() {
    if (!complete_ || retired_) return;
    Offer(name_, Control().AccessibleName());
    Offer(description_, Control().AccessibleDescription());
    if (announcePending_) return;
    announcePending_ = true;
    QMetaObject::invokeMethod(this, &FrameItem::Announce, Qt::QueuedConnection);
}

void FrameItem::Announce() {
    announcePending_ = false;
    if (retired_) return;
    const QString text = Control().AccessibleText();
    if (text != announcedText_) {
        const vcl::TAccessibleTextEdit edit = vcl::AccessibleTextEdit(announcedText_, text);
        announcedText_ = text;
        QAccessibleTextUpdateEvent ev(this, edit.Start, edit.Removed, edit.Inserted);
        QAccessible::updateAccessibility(&ev);
    }
    const bool animated = Control().AccessibleAnimated();
    if (animated != announcedAnimated_) {
        announcedAnimated_ = animated;
        QAccessible::State changed;
        changed.animated = true;
        QAccessibleStateChangeEvent ev(this, changed);
        QAccessible::updateAccessibility(&ev);
    }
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
