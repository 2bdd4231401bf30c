/*
 * Implements the ownership, naming and teardown of components, the reporting of refused property
 * values, and the pointer and string lists. Ownership has no list of its own: it is read from the
 * QObject children, and counting, lookup and destruction skip children that are not components.
 * Setters report bad values through Refuse, which throws or warns depending on a per-thread flag.
 * Every edit of a string list ends in Changed, which notifies at once or, inside BeginUpdate and
 * EndUpdate, leaves one notification for the outermost EndUpdate.
 */
#include "vcl/classes.h"

#include <QDebug>

namespace vcl {

namespace {
QString ShortClassName(const QObject &o) {
    // Drops the namespace, so "vcl::TStringList" becomes "TStringList".
    return QString::fromLatin1(o.metaObject()->className()).section(QStringLiteral("::"), -1);
}
} // namespace

// TPersistent ---------------------------------------------------------------------------

void TPersistent::Assign(const TPersistent &source) { source.AssignTo(*this); }

// Assign hands the work to the source, so this base version runs when the source's class has no
// override that takes the destination, and it ends the attempt with an error.
void TPersistent::AssignTo(TPersistent &dest) const {
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(ShortClassName(*this), ShortClassName(dest)));
}

// TComponent ----------------------------------------------------------------------------

TComponent::TComponent(TComponent *owner) : TPersistent(owner) {}

TComponent::~TComponent() {
    // Set before the owned components go, so code that runs during their destruction can see it in
    // ComponentState.
    state_ |= csDestroying;
    // Owned components go before ~QObject's own child deletion, one at a time and last
    // created first. A derived class whose parts its owned components may touch (a control's
    // widget) calls DestroyComponents() at the start of its own destructor, since its members
    // are already gone by the time this one runs.
    DestroyComponents();
}

// Null also when the QObject parent is not a component.
TComponent *TComponent::Owner() const { return qobject_cast<TComponent *>(parent()); }

bool IsValidIdent(const QString &name) {
    if (name.isEmpty()) return false;
    const auto letter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               c == QLatin1Char('_');
    };
    if (!letter(name[0])) return false;
    for (const QChar c : name)
        if (!letter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return false;
    return true;
}

// The first test is case-sensitive but FindComponent is not. Renaming "button1" to "Button1"
// therefore finds the component itself, which the check against this lets through. Empty names
// skip both checks, so several components of one owner may be unnamed.
void TComponent::SetName(const QString &name) {
    if (name == objectName()) return;
    if (!name.isEmpty() && !IsValidIdent(name))
        return Refuse(this, "Name", name, EComponentError(QStringLiteral("'%1' is not a valid component name").arg(name)));
    if (const TComponent *owner = Owner(); owner && !name.isEmpty()) {
        const TComponent *other = owner->FindComponent(name);
        if (other && other != this)
            return Refuse(this, "Name", name, EComponentError(QStringLiteral("A component named '%1' already exists").arg(name)));
    }
    setObjectName(name);
}

// Refused values ------------------------------------------------------------------------------

namespace {
// One flag per thread, so a form being read on one thread does not turn warnings into exceptions
// on another.
thread_local bool refusalsRaise = false;
} // namespace

// Remembers the earlier state instead of clearing the flag at the end, so when an inner guard
// goes, an outer one still raises.
RefusalsRaise::RefusalsRaise() : before_(refusalsRaise) { refusalsRaise = true; }
RefusalsRaise::~RefusalsRaise() { refusalsRaise = before_; }
bool RefusalsRaise::Active() { return refusalsRaise; }

void WarnRefused(const QObject *who, const char *property, const QString &value, const QString &why) {
    const QString name = who && !who->objectName().isEmpty() ? QStringLiteral(" '%1'").arg(who->objectName()) : QString();
    qWarning().noquote() << QStringLiteral("%1%2: %3 %4 refused, the old value stays (%5)")
                                .arg(QLatin1String(who ? who->metaObject()->className() : "?"), name,
                                     QLatin1String(property), value, why);
}

// The wide parameter lets an out-of-range number arrive whole: 65536 is refused here, where a cast
// to Word would have made it 0. The empty result is reached only when Refuse warns; under
// RefusalsRaise it throws instead.
std::optional<Word> AcceptWord(const QObject *who, const char *property, std::int64_t value) {
    if (value >= 0 && value <= 65535) return static_cast<Word>(value);
    Refuse(who, property, QString::number(value),
           ERangeError(QStringLiteral("%1 must be 0 to 65535, not %2").arg(QLatin1String(property)).arg(value)));
    return std::nullopt;
}

int TComponent::ComponentCount() const {
    int n = 0;
    for (QObject *c : children())
        if (qobject_cast<TComponent *>(c)) ++n;
    return n;
}

// The index counts components only, in child order, so it can differ from the position in
// children(). Each call scans from the start.
TComponent *TComponent::Components(int index) const {
    if (index >= 0) {
        int n = 0;
        for (QObject *c : children()) {
            if (auto *comp = qobject_cast<TComponent *>(c)) {
                if (n == index) return comp;
                ++n;
            }
        }
    }
    throw EListError();
}

TComponent *TComponent::FindComponent(const QString &name) const {
    if (name.isEmpty()) return nullptr;
    for (QObject *c : children()) {
        auto *comp = qobject_cast<TComponent *>(c);
        if (comp && comp->objectName().compare(name, Qt::CaseInsensitive) == 0) return comp;
    }
    return nullptr;
}

void TComponent::SetComponentStateFlag(TComponentStateFlag f, bool on) {
    if (on)
        state_ |= f;
    else
        state_ &= static_cast<TComponentState>(~f);
}

void TComponent::Loaded() { SetComponentStateFlag(csLoading, false); }

void TComponent::Free() {
    try {
        BeforeDestruction();
    } catch (...) {
        // A throwing BeforeDestruction does not keep the component alive: it is deleted first,
        // then the exception goes on to the caller.
        delete this;
        throw;
    }
    delete this;
}

// The child list is fetched again in each round, because detaching and freeing one component
// changes it and BeforeDestruction may run code that changes it further.
void TComponent::DestroyComponents() {
    for (;;) {
        TComponent *last = nullptr;
        const QObjectList &kids = children();
        for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
            if ((last = qobject_cast<TComponent *>(*it))) break;
        }
        if (!last) return;
        // Out of the owner's list first, so nothing finds it half destroyed.
        last->setParent(nullptr);
        last->Free();
    }
}

void TComponent::SetParentComponent(TComponent * /*parent*/) {}

TComponent *TComponent::GetParentComponent() const { return nullptr; }

// TList -------------------------------------------------------------------------------------

int TList::Add(void *item) {
    items_.push_back(item);
    return Count() - 1;
}

int TList::IndexOf(const void *item) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)] == item) return i;
    return -1;
}

void TList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError();
    items_.erase(items_.begin() + index);
}

// With duplicates only the first occurrence goes.
int TList::Remove(const void *item) {
    const int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
}

void *TList::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError();
    return items_[static_cast<std::size_t>(index)];
}

// TStrings ----------------------------------------------------------------------------------

int TStrings::IndexOf(const QString &s) const {
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (Strings(i).compare(s, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList TStrings::Lines() const {
    QStringList out;
    const int n = Count();
    out.reserve(n);
    for (int i = 0; i < n; ++i) out << Strings(i);
    return out;
}

void TStrings::SetLines(const QStringList &lines) {
    BeginUpdate();
    try {
        Clear();
        for (const QString &s : lines) Add(s);
    } catch (...) {
        // Closes the update on failure too; otherwise the depth would stay above zero and the list
        // would never notify again.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QString TStrings::Text() const { return Lines().join(QLatin1Char('\n')); }

// Splits the text by hand: "a\r\n\nb" gives "a", an empty line and "b", while "a\n" gives just
// "a".
void TStrings::SetText(const QString &text) {
    QStringList lines;
    QString cur;
    bool open = false; // a line has started that no line break has closed yet
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            lines << cur;
            cur.clear();
            open = false;
        } else {
            cur += c;
            open = true;
        }
    }
    if (open) lines << cur;
    SetLines(lines);
}

void TStrings::Assign(const TPersistent &source) {
    if (auto *other = qobject_cast<const TStrings *>(&source)) {
        SetLines(other->Lines()); // a copy: later changes of the source stay there
        return;
    }
    // For a source that is not a string list, its own AssignTo gets the chance to fill this one.
    TPersistent::Assign(source);
}

void TStrings::BeginUpdate() { ++updateDepth_; }

void TStrings::EndUpdate() {
    // An EndUpdate without a BeginUpdate is ignored. The flag is cleared before Changed, so edits
    // made by a handler are recorded anew.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        Changed();
    }
}

void TStrings::Changed() {
    if (updateDepth_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    Q_EMIT linesChanged();
    OnChange(this);
}

// TStringList -------------------------------------------------------------------------------

int TStringList::Add(const QString &s) {
    lines_ << CutToShortString(s);
    Changed();
    return Count() - 1;
}

void TStringList::Clear() {
    // Clearing an empty list is no change and notifies nobody.
    if (lines_.isEmpty()) return;
    lines_.clear();
    Changed();
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError();
    lines_.removeAt(index);
    Changed();
}

void TStringList::Insert(int index, const QString &s) {
    // An index equal to Count is allowed here, unlike in Delete and Put, and appends.
    if (index < 0 || index > Count()) throw EListError();
    lines_.insert(index, CutToShortString(s));
    Changed();
}

QString TStringList::Strings(int index) const {
    if (index < 0 || index >= Count()) throw EListError();
    return lines_[index];
}

void TStringList::Put(int index, const QString &s) {
    if (index < 0 || index >= Count()) throw EListError();
    lines_[index] = CutToShortString(s);
    Changed();
}

} // namespace vcl
