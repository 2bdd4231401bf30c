#include "vcl/qt/accessible.h"

#include "vcl/controls.h"
#include "vcl/qt/widgets.h"

#include <QAccessibleEvent>
#include <QMetaObject>

#include <algorithm>

namespace vcl::qt {

namespace {

QAccessibleInterface *Factory(const QString &, QObject *object) {
    auto *w = qobject_cast<ControlWidget *>(object);
    if (!w || !w->control) return nullptr;
    return new ControlAccessible(w);
}

bool RoleHasText(vcl::TAccessibleRole r) { return r == vcl::arStaticText || r == vcl::arAnimation; }

// Announces a change of text as the part that differs: the common beginning and end stay,
// and a surrogate pair is never cut.
void SendTextChange(QObject *widget, const QString &before, const QString &after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    if (head > 0 && head < shorter && before[head - 1].isHighSurrogate()) --head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (tail > 0 && tail < shorter - head && before[before.size() - tail].isLowSurrogate()) --tail;
    QAccessibleTextUpdateEvent ev(widget, static_cast<int>(head),
                                  before.mid(head, before.size() - head - tail),
                                  after.mid(head, after.size() - head - tail));
    QAccessible::updateAccessibility(&ev);
}

// Compares what the control says now with what was last announced and sends what differs.
void Announce(vcl::TControl *c, bool send) {
    QWidget *w = c->Widget();
    if (!w) return;
    const QString name = c->AccessibleName(), description = c->AccessibleDescription();
    const QString text = c->AccessibleText();
    const bool animated = c->AccessibleAnimated();
    auto &r = ControlAccessible::Reported(c);
    if (send) {
        if (name != r.name) {
            QAccessibleEvent ev(w, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&ev);
        }
        if (description != r.description) {
            QAccessibleEvent ev(w, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&ev);
        }
        if (text != r.text && RoleHasText(c->AccessibleRole())) SendTextChange(w, r.text, text);
        if (animated != r.animated) {
            QAccessible::State changed;
            changed.animated = true;
            QAccessibleStateChangeEvent ev(w, changed);
            QAccessible::updateAccessibility(&ev);
        }
    }
    r.name = name;
    r.description = description;
    r.text = text;
    r.animated = animated;
}

} // namespace

void InstallAccessibleBridge() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void ReportAccessibleChange(vcl::TControl *c) {
    QWidget *w = c->Widget();
    if (!w) return;
    auto *own = qobject_cast<ControlWidget *>(w);
    if (!own) {
        ControlAccessible::ApplyName(c);
        return;
    }
    auto &r = ControlAccessible::Reported(c);
    if (r.queued) return;
    r.queued = true;
    QMetaObject::invokeMethod(
        c,
        [c] {
            auto &rep = ControlAccessible::Reported(c);
            rep.queued = false;
            // Before the platform has ever asked about the control there is nothing to
            // correct: the first answer will be the current one.
            Announce(c, rep.known);
        },
        Qt::QueuedConnection);
}

ControlAccessible::ControlAccessible(ControlWidget *widget) : QAccessibleWidget(widget) {
    if (vcl::TControl *c = Control()) {
        Announce(c, false);
        Reported(c).known = true;
    }
}

vcl::TControl *ControlAccessible::Control() const {
    auto *w = static_cast<ControlWidget *>(widget());
    return w ? w->control : nullptr;
}

bool ControlAccessible::HasText() const {
    const vcl::TControl *c = Control();
    return c && RoleHasText(c->AccessibleRole());
}

QAccessible::Role ControlAccessible::role() const {
    const vcl::TControl *c = Control();
    if (!c) return QAccessibleWidget::role();
    switch (c->AccessibleRole()) {
    case vcl::arWindow:
        return QAccessible::Window;
    case vcl::arStaticText:
        return QAccessible::StaticText;
    case vcl::arAnimation:
        return QAccessible::Animation;
    // A panel that answers clicks is, to its user, a button.
    case vcl::arPanel:
        return c->ActsAsButton() ? QAccessible::Button : QAccessible::Pane;
    case vcl::arDefault:
        break;
    }
    return QAccessibleWidget::role();
}

QString ControlAccessible::text(QAccessible::Text t) const {
    const vcl::TControl *c = Control();
    if (c) {
        QString s;
        switch (t) {
        case QAccessible::Name:
            s = c->AccessibleName();
            break;
        case QAccessible::Description:
            s = c->AccessibleDescription();
            break;
        default:
            break;
        }
        if (!s.isEmpty()) return s;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ControlAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (const vcl::TControl *c = Control()) {
        s.animated = c->AccessibleAnimated();
        if (RoleHasText(c->AccessibleRole())) s.readOnly = true;
    }
    return s;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
ControlAccessible::relations(QAccessible::Relation match) const {
    auto rels = QAccessibleWidget::relations(match);
    const vcl::TControl *c = Control();
    if (!c) return rels;
    auto add = [&](const std::vector<vcl::TControl *> &others, QAccessible::Relation rel) {
        if (!(match & rel)) return;
        for (vcl::TControl *o : others)
            if (QWidget *ow = o->Widget())
                if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(ow))
                    rels.append({iface, rel});
    };
    // "Labelled": the other is labelled by this control; "Label": the other labels it.
    add(c->AccessibleLabelFor(), QAccessible::Labelled);
    add(c->AccessibleLabels(), QAccessible::Label);
    return rels;
}

void *ControlAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface && HasText())
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList ControlAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (const vcl::TControl *c = Control(); c && c->AccessiblePressable() && c->Enabled())
        names.prepend(pressAction());
    return names;
}

void ControlAccessible::doAction(const QString &actionName) {
    vcl::TControl *c = Control();
    if (c && actionName == pressAction() && c->AccessiblePressable() && c->Enabled()) {
        // The click runs once this call has returned, as a mouse click would come: a click
        // that opens a modal dialog would otherwise hold the caller (a screen reader waiting
        // for the answer) until the dialog closes.
        QMetaObject::invokeMethod(
            c,
            [c] {
                if (c->AccessiblePressable() && c->Enabled()) Guard([c] { c->AccessiblePress(); });
            },
            Qt::QueuedConnection);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void ControlAccessible::selection(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString ControlAccessible::text(int startOffset, int endOffset) const {
    const vcl::TControl *c = Control();
    if (!c) return {};
    const QString s = c->AccessibleText();
    const qsizetype size = s.size();
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, size);
    const qsizetype to = endOffset < 0 ? size : std::clamp<qsizetype>(endOffset, from, size);
    return s.mid(from, to - from);
}

int ControlAccessible::characterCount() const {
    const vcl::TControl *c = Control();
    return c ? static_cast<int>(c->AccessibleText().size()) : 0;
}

QString ControlAccessible::attributes(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace vcl::qt
