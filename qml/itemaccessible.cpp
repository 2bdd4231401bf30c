#include "qml/itemaccessible.h"

#include "qml/frameitem.h"
#include "vcl/accessibletext.h"
#include "vcl/controls.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

namespace zelquick {

namespace {

// The Accessible attached object Qt Quick keeps for an item that has one (an item of ours, a
// control, an item the scene sets Accessible on): such an item stands in the accessible tree;
// the others are passed through to their children.
QObject *Attached(const QQuickItem *item) {
    for (QObject *child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0) return child;
    return nullptr;
}

void AccessibleChildren(const QQuickItem *item, QList<QQuickItem *> &out) {
    for (QQuickItem *child : item->childItems()) {
        if (Attached(child))
            out.append(child);
        else
            AccessibleChildren(child, out);
    }
}

// A rectangle in the item's coordinates, on the screen.
QRect OnScreen(const QQuickItem *item, const QRectF &r) {
    const QQuickWindow *window = item->window();
    if (!window) return {};
    const QRectF scene = item->mapRectToScene(r);
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

class ItemAccessible final : public QAccessibleObject,
                             public vcl::ControlTextInterface,
                             public QAccessibleActionInterface {
public:
    explicit ItemAccessible(FrameItem *item) : QAccessibleObject(item) {}

    FrameItem *Item() const { return static_cast<FrameItem *>(object()); }
    const vcl::TControl *Control() const { return Item() ? Item()->AccessibleControl() : nullptr; }

    bool isValid() const override { return QAccessibleObject::isValid() && Control(); }
    QWindow *window() const override { return Item()->window(); }

    // The tree: the nearest ancestor in it, or the window at the top.
    QAccessibleInterface *parent() const override {
        const QQuickWindow *window = Item()->window();
        const QQuickItem *top = window ? window->contentItem() : nullptr;
        QQuickItem *p = Item()->parentItem();
        while (p && p != top && !Attached(p))
            p = p->parentItem();
        if (!p) return nullptr;
        if (p != top) return QAccessible::queryAccessibleInterface(p);
        // A scene shown in a widget (QQuickWidget) hangs below that widget.
        if (window && !window->handle())
            if (QObject *host = window->property("_q_parentWidget").value<QObject *>())
                return QAccessible::queryAccessibleInterface(host);
        return QAccessible::queryAccessibleInterface(Item()->window());
    }
    QList<QQuickItem *> Children() const {
        QList<QQuickItem *> out;
        AccessibleChildren(Item(), out);
        return out;
    }
    QAccessibleInterface *child(int index) const override {
        const QList<QQuickItem *> kids = Children();
        return index >= 0 && index < kids.size() ? QAccessible::queryAccessibleInterface(kids.at(index)) : nullptr;
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child ? static_cast<int>(Children().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const QList<QQuickItem *> kids = Children();
        for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
            QAccessibleInterface *kid = QAccessible::queryAccessibleInterface(*it);
            if (kid && !kid->state().invisible && kid->rect().contains(x, y)) return kid;
        }
        return nullptr;
    }

    QRect rect() const override {
        const QQuickItem *item = Item();
        if (!item->isVisible() || qFuzzyIsNull(item->opacity())) return {};
        return OnScreen(item, QRectF(0, 0, item->width(), item->height()));
    }

    // Role, name and description: what the item filled into its Accessible attached
    // properties from the component, or what the scene set there instead.
    QAccessible::Role role() const override {
        const QObject *attached = Attached(Item());
        const int r = attached ? attached->property("role").toInt() : 0;
        return r == QAccessible::NoRole ? QAccessible::Client : static_cast<QAccessible::Role>(r);
    }
    QString text(QAccessible::Text t) const override {
        const QObject *attached = Attached(Item());
        if (!attached) return {};
        switch (t) {
        case QAccessible::Name: return attached->property("name").toString();
        case QAccessible::Description: return attached->property("description").toString();
        default: return {};
        }
    }
    using vcl::ControlTextInterface::text;
    void setText(QAccessible::Text, const QString &) override {}

    QAccessible::State state() const override {
        QAccessible::State s;
        const QQuickItem *item = Item();
        const QQuickWindow *window = item->window();
        const QRect r = rect();
        s.invisible = !window || !window->isVisible() || r.isEmpty();
        s.offscreen = !window || !r.intersects(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        // Focusable only where Tab reaches the item, as a widget is only where it takes focus.
        s.focusable = item->activeFocusOnTab() && item->isEnabled();
        s.focused = item->hasActiveFocus();
        s.disabled = !item->isEnabled();
        if (const vcl::TControl *c = Control()) {
            s.animated = c->AccessibleAnimated();
            s.readOnly = HasText();
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && HasText()) return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface *>(this);
        return QAccessibleObject::interface_cast(t);
    }

    // Actions: the focus, where Tab reaches the item.
    QStringList actionNames() const override {
        return state().focusable ? QStringList{setFocusAction()} : QStringList{};
    }
    void doAction(const QString &name) override {
        if (name == setFocusAction() && state().focusable) Item()->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    // The item shows the component's frame pixel for pixel from its top-left corner, so the
    // component's coordinates are the item's.
    const vcl::TControl *TextControl() const override { return Control(); }
    QRect ControlToScreen(const QRect &r) const override { return OnScreen(Item(), QRectF(r)); }
    QPoint ScreenToControl(const QPoint &p) const override {
        const QQuickWindow *window = Item()->window();
        if (!window) return {-1, -1};
        const QPointF at = Item()->mapFromScene(QPointF(window->mapFromGlobal(p)));
        return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
    }

private:
    bool HasText() const {
        const QAccessible::Role r = role();
        return r == QAccessible::StaticText || r == QAccessible::Animation;
    }
};

QAccessibleInterface *Factory(const QString &className, QObject *object) {
    // Asked for each class of the object from its own down: the items' common class comes
    // before QQuickItem, which Qt Quick answers for.
    if (className != QLatin1String(FrameItem::staticMetaObject.className())) return nullptr;
    auto *item = qobject_cast<FrameItem *>(object);
    return item ? new ItemAccessible(item) : nullptr;
}

} // namespace

void InstallItemAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace zelquick
