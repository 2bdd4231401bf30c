#pragma once
// Persistent objects, components and their ownership, lists, string lists, event values,
// the class registry and the form-description reader and writer.

#include "vcl/system.h"

#include <QMetaEnum>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace vcl {

using TObject = QObject;

// Event values --------------------------------------------------------------------------

// An event property's value: the handler (code and object) and, when it was bound by name
// from a form description, that name, so the writer can store the binding again. Empty while
// unassigned. Two values are equal when they are the same binding (copies of one value).
template <class... Args> class TEvent {
public:
    using Fn = std::function<void(Args...)>;
    TEvent() = default;
    TEvent(Fn fn, QString name = {}) // NOLINT: a lambda converts to an event
        : fn_(fn ? std::make_shared<Fn>(std::move(fn)) : nullptr), name_(std::move(name)) {}
    // Any callable of the right shape converts too (`OnChange = [&](TObject *) { ... };`).
    template <class F, std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> && !std::is_same_v<std::decay_t<F>, Fn> &&
                                            std::is_invocable_v<F &, Args...>,
                                        int> = 0>
    TEvent(F f, QString name = {}) // NOLINT
        : TEvent(Fn(std::move(f)), std::move(name)) {}
    explicit operator bool() const { return fn_ != nullptr; }
    void operator()(Args... a) const {
        if (fn_) (*fn_)(a...);
    }
    const QString &Name() const { return name_; }
    bool operator==(const TEvent &o) const { return fn_ == o.fn_; }

private:
    std::shared_ptr<Fn> fn_;
    QString name_;
};

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = std::uint8_t; // a set of TShiftFlag bits
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

using TNotifyEvent = TEvent<TObject *>;
using TMouseEvent = TEvent<TObject *, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject *, TShiftState, int, int>;
using TDragDropEvent = TEvent<TObject *, TObject *, int, int>;
using TDragOverEvent = TEvent<TObject *, TObject *, int, int, TDragState, bool &>;
using TEndDragEvent = TDragDropEvent; // (Sender, Target, X, Y): the same shape

// Persistent objects ---------------------------------------------------------------------

class TPersistent : public QObject {
    Q_OBJECT
public:
    explicit TPersistent(QObject *parent = nullptr) : QObject(parent) {}
    // Copies the contents of another object; raises EConvertError when the kinds don't fit.
    virtual void Assign(const TPersistent &source);

protected:
    virtual void AssignTo(TPersistent &dest) const;
};

enum TComponentStateFlag : std::uint8_t { csLoading = 1, csReading = 2, csDestroying = 4, csDesigning = 8 };
using TComponentState = std::uint8_t;

// A component. Its QObject parent is its Owner: the owner destroys what it owns, the last
// created first, before the owner's own parts are torn down. Name is the object name.
class TComponent : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("Tag.default", "0")
public:
    explicit TComponent(TComponent *owner);
    ~TComponent() override;

    TComponent *Owner() const;
    QString Name() const { return objectName(); }
    // A name is empty or an identifier (a letter or underscore, then letters, digits and
    // underscores), and no other component of the same owner has it, whatever the case of its
    // letters; otherwise EComponentError naming it, and the old name stays.
    void SetName(const QString &name);
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }

    int ComponentCount() const;
    TComponent *Components(int index) const; // EListError outside 0..ComponentCount-1
    TComponent *FindComponent(const QString &name) const; // case-insensitive, nullptr if none

    TComponentState ComponentState() const { return state_; }
    void SetComponentStateFlag(TComponentStateFlag f, bool on);

    // Called once a component and every component it owns have been read from a form
    // description. Clears csLoading.
    virtual void Loaded();

    // Destroys every owned component, the last created first, each after its
    // BeforeDestruction.
    void DestroyComponents();
    // Runs BeforeDestruction, then destroys the component. The owner frees what it owns
    // this way; C++'s own delete skips BeforeDestruction.
    void Free();
    // Called while the whole component still stands, right before it is destroyed by Free
    // or by its owner. The base does nothing.
    virtual void BeforeDestruction() {}

    // A form description places a nested object on the object it stands in; controls take
    // that object as their Parent. The base does nothing.
    virtual void SetParentComponent(TComponent *parent);
    // The component a nested object in a form description stands in (a control's Parent),
    // or nullptr. The writer nests each owned component under this one; the base has none.
    virtual TComponent *GetParentComponent() const;

private:
    int tag_ = 0;
    TComponentState state_ = 0;
};

// True for a name a component can have: an ASCII letter or underscore, then ASCII letters,
// digits and underscores.
bool IsValidIdent(const QString &name);

// Refused values ------------------------------------------------------------------------------
// A setter that refuses a value (a number that is no value of an enumeration, an interval
// beyond 16 bits, a name that is no identifier) leaves the old value and reports the refusal
// here. While a form description is read (RefusalsRaise) the report is the error itself,
// which the reader turns into an EReadError naming the line. Everywhere else (code,
// QObject::setProperty, property editors, QML, style sheets) it is a warning that names the
// component, the property and the value, as Qt's own properties warn, and nothing is thrown:
// no exception ever unwinds through Qt's meta-object system.

// Raises refusals on this thread while it stands (the form reader's writes); nests.
class RefusalsRaise {
public:
    RefusalsRaise();
    ~RefusalsRaise();
    RefusalsRaise(const RefusalsRaise &) = delete;
    RefusalsRaise &operator=(const RefusalsRaise &) = delete;
    static bool Active();

private:
    bool before_;
};

// The warning for a refusal outside a RefusalsRaise.
void WarnRefused(const QObject *who, const char *property, const QString &value, const QString &why);

// Reports that `who` refused `value` for `property` because of `why`.
template <class Error> void Refuse(const QObject *who, const char *property, const QString &value, const Error &why) {
    if (RefusalsRaise::Active()) throw why;
    WarnRefused(who, property, value, why.Message());
}

// Whether `value` is one of E's declared values (a number from a host program or a property
// browser may be anything that fits E's size); refused otherwise. Enumeration setters ask
// before anything else.
template <class E> bool AcceptEnum(const QObject *who, const char *property, E value) {
    static const QMetaEnum meta = QMetaEnum::fromType<E>();
    const int raw = static_cast<int>(value);
    if (meta.valueToKey(raw)) return true;
    Refuse(who, property, QString::number(raw),
           ERangeError(QStringLiteral("%1 is not a value of %2").arg(raw).arg(QLatin1String(meta.name()))));
    return false;
}

// A 16-bit unsigned property's value, or nullopt (refused) outside 0..65535.
std::optional<Word> AcceptWord(const QObject *who, const char *property, std::int64_t value);

// Lists -------------------------------------------------------------------------------------

// A list of references. An index outside 0..Count-1 raises EListError.
class TList {
public:
    int Add(void *item);
    int IndexOf(const void *item) const;
    void Delete(int index);
    int Remove(const void *item); // IndexOf + Delete when present; returns the old index or -1
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    void *Items(int index) const;
    void *operator[](int index) const { return Items(index); }

private:
    std::vector<void *> items_;
};

// A list of strings. Every line that enters is cut to 255 characters. Text joins the lines
// with line breaks; reading Text back splits at CR LF, LF or CR, and a final empty line after a
// closing line break is not a line.
class TStrings : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QStringList Strings READ Lines WRITE SetLines)
public:
    explicit TStrings(QObject *parent = nullptr) : TPersistent(parent) {}
    virtual int Add(const QString &s) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Insert(int index, const QString &s) = 0;
    virtual int Count() const = 0;
    virtual QString Strings(int index) const = 0;          // EListError outside the list
    virtual void Put(int index, const QString &s) = 0;     // EListError outside the list
    QString operator[](int index) const { return Strings(index); }
    int IndexOf(const QString &s) const; // case-insensitive, -1 when absent

    QStringList Lines() const;
    void SetLines(const QStringList &lines);
    QString Text() const;
    void SetText(const QString &text);

    void Assign(const TPersistent &source) override;

    // Between BeginUpdate and the matching EndUpdate, changes fire no OnChange; EndUpdate
    // fires one if anything changed meanwhile.
    void BeginUpdate();
    void EndUpdate();

    TNotifyEvent OnChange;

Q_SIGNALS:
    // Fires with OnChange, for watchers besides the one OnChange handler (the list's owner
    // following its lines).
    void linesChanged();

protected:
    void Changed();

private:
    int updateDepth_ = 0;
    bool changedWhileUpdating_ = false;
};

class TStringList : public TStrings {
    Q_OBJECT
public:
    explicit TStringList(QObject *parent = nullptr) : TStrings(parent) {}
    int Add(const QString &s) override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const QString &s) override;
    int Count() const override { return static_cast<int>(lines_.size()); }
    QString Strings(int index) const override;
    void Put(int index, const QString &s) override;

private:
    QStringList lines_;
};

// Class registry -----------------------------------------------------------------------

using TComponentFactory = std::function<TComponent *(TComponent *owner)>;
// Registers a component class under its class name (the name a form description uses).
void RegisterClass(const QString &className, TComponentFactory factory);
template <class T> void RegisterClass() {
    RegisterClass(QString::fromLatin1(T::staticMetaObject.className()).section(QStringLiteral("::"), -1),
                  [](TComponent *owner) -> TComponent * { return new T(owner); });
}
// Creates a component by class name (case-insensitive); nullptr when the class is unknown.
TComponent *CreateComponent(const QString &className, TComponent *owner);
bool IsClassRegistered(const QString &className);

// Form descriptions --------------------------------------------------------------------

// Reads an object-text description into `root` (which is already constructed; the
// description's outer object must be of root's class). Children are created through the
// registry, owned by root, placed on their parents; values are applied in the order they
// stand through the property writers; event bindings come after every value and resolve
// handler names on root; then Loaded for each component, the children first and root last
// (a form fires its OnCreate at the end of its Loaded).
// Raises EReadError naming the line and the problem; on error nothing it created is left.
void ReadComponent(const QString &text, TComponent *root);
// Checks that `text` is exactly one value as a description writes it after "Name =" (a
// number, string, identifier, set or string list) and nothing more; EReadError otherwise.
// Whether the value suits a property is the reader's to say when it is applied.
void CheckValueText(const QString &text);
// Reads a description compiled in as a Qt resource, found by name (":/forms/TFORM1").
void ReadComponentResource(const QString &resourceName, TComponent *root);
// Writes a component and what it owns as object text: published properties in published
// order, values equal to their streaming default left out.
QString WriteComponent(const TComponent *root);

} // namespace vcl

Q_DECLARE_METATYPE(vcl::TNotifyEvent)
Q_DECLARE_METATYPE(vcl::TMouseEvent)
Q_DECLARE_METATYPE(vcl::TMouseMoveEvent)
Q_DECLARE_METATYPE(vcl::TDragDropEvent)
Q_DECLARE_METATYPE(vcl::TDragOverEvent)
