/*
 * Connects the library's controls to Qt's accessibility framework, answering questions from
 * assistive technology and telling it of changes. The installed Factory gives a spin edit's field
 * a SpinFieldAccessible and a ControlWidget with a control a ControlAccessible; for anything else
 * Qt's own interfaces stay in use. Changes travel the other way: ReportAccessibleChange queues a
 * comparison on the control, and Announce sends events for what differs from the record in
 * ControlAccessible::Reported. That record is first filled when a ControlAccessible is
 * constructed, and until then changes are recorded without being sent.
 */
#include "vcl/qt/accessible.h"

#include "vcl/controls.h"
#include "vcl/qt/widgets.h"
#include "vcl/spin.h"

#include <QAccessibleEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>

namespace vcl::qt {

namespace {

// The spin edit whose field `edit` is, if it is one.
vcl::TSpinEdit *SpinOf(QLineEdit *edit) {
    // The link from field to control is a ControlEventFilter that is a direct child of the field.
    // Comparing Editor() as well rejects a spin edit whose field is some other line edit.
    for (auto *f : edit->findChildren<ControlEventFilter *>(QString(), Qt::FindDirectChildrenOnly))
        if (auto *spin = qobject_cast<vcl::TSpinEdit *>(f->Control()); spin && spin->Editor() == edit) return spin;
    return nullptr;
}

// A spin edit's field, where the focus lands, is the spin button itself to assistive
// technology, as a Qt spin box is: its value with the limits and the step, and the field's
// text, caret and selection, which it can also edit.
class SpinFieldAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    SpinFieldAccessible(QLineEdit *edit, vcl::TSpinEdit *spin)
        : QAccessibleWidget(edit, QAccessible::SpinBox), spin_(spin) {}

    QLineEdit *Edit() const { return static_cast<QLineEdit *>(widget()); }
    // Null once the spin edit is gone or has begun its destruction, so callers must test the
    // result. The QPointer alone is not enough: it is cleared only in QObject's own destructor,
    // after the derived parts have already been torn down, and csDestroying covers that interval.
    vcl::TSpinEdit *Spin() const {
        return spin_ && !(spin_->ComponentState() & vcl::csDestroying) ? spin_.data() : nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType t) override {
        // The casts matter: each interface is a separate base at its own offset, and the caller
        // turns the void pointer straight back into that interface. Returning plain `this` would
        // hand out the wrong subobject.
        switch (t) {
        case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default: return QAccessibleWidget::interface_cast(t);
        }
    }
    QString text(QAccessible::Text t) const override {
        // Value is the text as it stands in the field, while currentValue asks the spin edit for
        // its number.
        if (t == QAccessible::Value) return Edit()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Edit()->isReadOnly();
        s.readOnly = Edit()->isReadOnly();
        return s;
    }

    // The value.
    QVariant currentValue() const override {
        vcl::TSpinEdit *spin = Spin();
        return spin ? QVariant(spin->Value()) : QVariant();
    }
    void setCurrentValue(const QVariant &value) override {
        vcl::TSpinEdit *spin = Spin();
        // Read-only is checked here because SetValue is called on the control directly, past the
        // field and its own read-only flag.
        if (!spin || spin->ReadOnly() || !value.canConvert<int>()) return;
        const int v = value.toInt();
        Guard([spin, v] { spin->SetValue(v); });
    }
    // Equal limits are no limit.
    QVariant maximumValue() const override {
        vcl::TSpinEdit *spin = Spin();
        if (!spin) return {};
        // With both limits 0 this gives 2147483647 and minimumValue gives -2147483648; with limits
        // 1 and 10 they give 10 and 1. The two methods must use the same test, or one end would be
        // open and the other closed.
        return spin->MinValue() == spin->MaxValue() ? std::numeric_limits<std::int32_t>::max() : spin->MaxValue();
    }
    QVariant minimumValue() const override {
        vcl::TSpinEdit *spin = Spin();
        if (!spin) return {};
        return spin->MinValue() == spin->MaxValue() ? std::numeric_limits<std::int32_t>::min() : spin->MinValue();
    }
    QVariant minimumStepSize() const override {
        vcl::TSpinEdit *spin = Spin();
        return spin ? QVariant(spin->Increment()) : QVariant();
    }

    // The text, as the field shows it.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so only index 0 can exist. The offsets are
        // already zeroed by now, which leaves the caller with an empty range on this early return.
        if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
        *startOffset = Edit()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // Adding replaces the current selection, as the field can hold only one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        const int from = Clamp(startOffset), to = Clamp(endOffset);
        // QLineEdit takes a start and a length, and the length may be negative. Offsets 5 and 2
        // give start 5 and length -3, which selects characters 2 to 4 and leaves the caret at 2.
        Edit()->setSelection(from, to - from);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(Clamp(position)); }
    QString text(int startOffset, int endOffset) const override {
        // A negative end means the end of the text, and an end before the start gives an empty
        // string. For "hello", (1, 3) gives "el", (2, -1) gives "llo" and (3, 1) gives nothing.
        const int from = Clamp(startOffset), to = endOffset < 0 ? characterCount() : std::max(from, Clamp(endOffset));
        return Edit()->text().mid(from, to - from);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QRect characterRect(int offset) const override {
        // The position after the last character is a valid caret position but has no character, so
        // it gets an empty rectangle.
        if (offset < 0 || offset >= characterCount()) return {};
        const QString t = Edit()->text();
        const QFontMetrics fm(Edit()->font());
        const QRect area = TextArea();
        // The whole text before the character is measured in one go, so that spacing between
        // neighbouring glyphs counts as it does when the line is drawn.
        const int x = area.left() + fm.horizontalAdvance(t.left(offset));
        const int w = fm.horizontalAdvance(t.mid(offset, 1));
        const QRect r(x, area.top() + (area.height() - fm.height()) / 2, w, fm.height());
        return QRect(Edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QPoint local = Edit()->mapFromGlobal(point);
        if (!Edit()->rect().contains(local) || characterCount() == 0) return -1;
        // Both sides are in screen coordinates, and only x is compared as the field has a single
        // line. The first character whose right edge reaches the point wins, so a point left of
        // the text gives 0 and one beyond its end gives the last character; -1 is kept for points
        // outside the field and for empty text.
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).right() >= point.x()) return i;
        return characterCount() - 1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        // The whole text is reported as one run without attributes, whichever offset was asked
        // about.
        return {};
    }

    // Editing: what typing the same would do, OnChange included.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    // Deleting and inserting both come through here, as a replacement by nothing and a replacement
    // of an empty range. Replacing 1 to 3 of "1250" with "9" gives "190". The result is built in a
    // copy and set once, so the field never shows the state between removal and insertion.
    void replaceText(int startOffset, int endOffset, const QString &text) override {
        if (Edit()->isReadOnly()) return;
        const int from = Clamp(startOffset), to = std::max(from, Clamp(endOffset));
        QString t = Edit()->text();
        t.replace(from, to - from, text);
        // The lambda captures a guarded pointer and its own copy of the text, not `this`, so it
        // depends on neither this interface object nor the field still existing.
        QPointer<QLineEdit> edit = Edit();
        Guard([edit, t] {
            if (edit) edit->setText(t);
        });
    }

private:
    // The upper bound is the character count itself, not one less, since offsets also name caret
    // positions and range ends.
    int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
    // Where the field draws its text, in its own coordinates.
    QRect TextArea() const {
        QStyleOptionFrame opt;
        opt.initFrom(Edit());
        opt.rect = Edit()->contentsRect();
        // Without a frame the width must be 0, or the style would inset the text for a border that
        // is not drawn.
        opt.lineWidth = Edit()->hasFrame() ? Edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, Edit()) : 0;
        const QRect r = Edit()->style()->subElementRect(QStyle::SE_LineEditContents, &opt, Edit());
        const QMargins m = Edit()->textMargins();
        // With no text margins, a contents rectangle starting at 3 and 100 wide becomes one
        // starting at 5 and 96 wide.
        return r.marginsRemoved(m).adjusted(2, 0, -2, 0); // the field's own horizontal margin
    }
    QPointer<vcl::TSpinEdit> spin_;
};

// Returning null lets Qt go on to its other factories and built-in interfaces, so an ordinary line
// edit keeps Qt's own. Qt takes ownership of an object returned from here.
QAccessibleInterface *Factory(const QString &, QObject *object) {
    if (auto *edit = qobject_cast<QLineEdit *>(object)) {
        if (vcl::TSpinEdit *spin = SpinOf(edit)) return new SpinFieldAccessible(edit, spin);
        return nullptr;
    }
    auto *w = qobject_cast<ControlWidget *>(object);
    if (!w || !w->control) return nullptr;
    return new ControlAccessible(w);
}

// The one test of which roles carry readable text. The text interface, the read-only state and the
// text change events all rely on it, so a role added here gains all three together.
bool RoleHasText(vcl::TAccessibleRole r) { return r == vcl::arStaticText || r == vcl::arAnimation; }

// Announces a change of text as the part that differs.
void SendTextChange(QObject *widget, const QString &before, const QString &after) {
    const vcl::TAccessibleTextEdit edit = vcl::AccessibleTextEdit(before, after);
    QAccessibleTextUpdateEvent ev(widget, edit.Start, edit.Removed, edit.Inserted);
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
    // Without `send` the record below is still brought up to date, so the next comparison starts
    // from the present state.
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
            // The event names the state bits that changed, not their new values; `animated` is set
            // here even when the animation has just stopped, and the listener reads the value from
            // state().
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
    // The static's initialiser runs on the first call only, so the function may be called
    // repeatedly.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void ReportValueChanges(QLineEdit *field) {
    // The spin edit is looked up at each change instead of being captured, so no pointer to it can
    // go stale. The field is also the context object, which ends the connection with it.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &) {
        if (!QAccessible::isActive()) return;
        vcl::TSpinEdit *spin = SpinOf(field);
        if (!spin || (spin->ComponentState() & vcl::csDestroying)) return;
        QAccessibleValueChangeEvent ev(field, spin->Value());
        QAccessible::updateAccessibility(&ev);
    });
}

void ReportAccessibleChange(vcl::TControl *c) {
    QWidget *w = c->Widget();
    if (!w) return;
    auto *own = qobject_cast<ControlWidget *>(w);
    // A widget that is not a ControlWidget gets no ControlAccessible from Factory, so its name is
    // applied at once, without the record or the queue.
    if (!own) {
        ControlAccessible::ApplyName(c);
        return;
    }
    auto &r = ControlAccessible::Reported(c);
    // Several changes before the event loop runs share one comparison. A text that goes from "1"
    // to "2" and back to "1" in that time announces nothing.
    if (r.queued) return;
    r.queued = true;
    // The control is the receiver, so Qt discards the queued call if the control is destroyed
    // first; that is what keeps the raw pointer in the lambda valid.
    QMetaObject::invokeMethod(
        c,
        [c] {
            auto &rep = ControlAccessible::Reported(c);
            // Cleared before Announce, so a change made while the events are being delivered
            // queues a new comparison instead of being lost.
            rep.queued = false;
            // Before the platform has ever asked about the control there is nothing to
            // correct: the first answer will be the current one.
            Announce(c, rep.known);
        },
        Qt::QueuedConnection);
}

ControlAccessible::ControlAccessible(ControlWidget *widget) : QAccessibleWidget(widget) {
    // The record is filled silently before `known` is set: the platform is about to read the
    // current state itself, and later changes are measured against it.
    if (vcl::TControl *c = Control()) {
        Announce(c, false);
        Reported(c).known = true;
    }
}

} // namespace vcl::qt

namespace vcl {

// Finds the single replacement that turns one text into the other by setting aside their common
// start and common end. "12:30" to "12:45" shares 3 characters at the start and none at the end,
// giving start 3, removed "30", inserted "45". Equal texts give two empty strings.
TAccessibleTextEdit AccessibleTextEdit(const QString &before, const QString &after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    // Keeps a surrogate pair whole. U+1F600 and U+1F601 share their first half, so the scan stops
    // between the halves; stepping back makes the edit replace the full character.
    if (head > 0 && head < shorter && before[head - 1].isHighSurrogate()) --head;
    qsizetype tail = 0;
    // The common end may use only what the common start left over. From "aa" to "aaa" the start
    // takes 2 and leaves 0, giving an insertion of "a" at 2; without the bound the two would
    // overlap and the removed length would go negative.
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // The same care at the other end: U+1F600 and U+1FA00 share only their second half, which must
    // go back into the edit along with the first.
    if (tail > 0 && tail < shorter - head && before[before.size() - tail].isLowSurrogate()) --tail;
    return {static_cast<int>(head), before.mid(head, before.size() - head - tail),
            after.mid(head, after.size() - head - tail)};
}

int TControl::AccessibleQtRole() const {
    switch (AccessibleRole()) {
    case arWindow: return QAccessible::Window;
    case arStaticText: return QAccessible::StaticText;
    case arAnimation: return QAccessible::Animation;
    // A panel that answers clicks is, to its user, a button.
    case arPanel: return ActsAsButton() ? QAccessible::Button : QAccessible::Pane;
    case arDefault: break;
    }
    // NoRole tells ControlAccessible::role to use the role Qt gives the widget.
    return QAccessible::NoRole;
}

} // namespace vcl

namespace vcl::qt {

vcl::TControl *ControlAccessible::Control() const {
    // The cast holds because the constructor accepts only a ControlWidget. The control may still
    // be null, so the callers test for it.
    auto *w = static_cast<ControlWidget *>(widget());
    return w ? w->control : nullptr;
}

bool ControlAccessible::HasText() const {
    const vcl::TControl *c = Control();
    return c && RoleHasText(c->AccessibleRole());
}

QAccessible::Role ControlAccessible::role() const {
    const vcl::TControl *c = Control();
    const int role = c ? c->AccessibleQtRole() : QAccessible::NoRole;
    return role == QAccessible::NoRole ? QAccessibleWidget::role() : static_cast<QAccessible::Role>(role);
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
        // An empty name or description, like the other kinds of text, falls through to Qt's own
        // answer for the widget.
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
    // Adds to the relations Qt already found. `match` is a mask of the kinds asked for; controls
    // without a widget, or whose widget has no accessible interface, are passed over.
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
    // The role is asked at each query, so text support follows a control whose role changes.
    if (t == QAccessible::TextInterface && HasText())
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList ControlAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // Press goes first in the list, ahead of Qt's own actions. The conditions match those in
    // doAction, so a disabled control does not offer a press it would not perform.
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
                // Tested again because the control may have been disabled, or stopped taking
                // clicks, between the request and this call. As the receiver, a destroyed control
                // takes the queued call with it.
                if (c->AccessiblePressable() && c->Enabled()) Guard([c] { c->AccessiblePress(); });
            },
            Qt::QueuedConnection);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

const vcl::TControl *ControlAccessible::TextControl() const { return Control(); }

QRect ControlAccessible::ControlToScreen(const QRect &r) const {
    // Only the corner is mapped; the size carries over unchanged.
    return QRect(widget()->mapToGlobal(r.topLeft()), r.size());
}

QPoint ControlAccessible::ScreenToControl(const QPoint &p) const { return widget()->mapFromGlobal(p); }

} // namespace vcl::qt
