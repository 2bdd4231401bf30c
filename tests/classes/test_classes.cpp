/*
 * Pins down how the basic classes behave: assignment between unlike objects, ownership of
 * components, pointer lists and string lists. Components are tested through a probe that writes a
 * line to a shared log as it dies, so the order of destruction and the owner's state at that
 * moment can be compared as plain text. The string list tests run tables of named calls, so that
 * one rule, such as the line limit or the change notice, is held against several ways of changing
 * a list. Errors are expected as exceptions of a given class, in places with their exact message.
 */
#include "vcl/classes.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <functional>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace vcl;

namespace {

// A component that reports its destruction: its name, whether it was still listed by its
// former owner, and what the owner's state was at the time.
class TProbe : public TComponent {
    Q_OBJECT
public:
    // The log is kept as a bare pointer and written to by the destructor, so it must outlive the
    // probe. The tests declare it before the owner for that reason.
    TProbe(TComponent *owner, const QString &name, std::vector<QString> *log) : TComponent(owner), owner_(owner), log_(log) {
        SetName(name);
    }
    // This body runs before the base class destructor, so the probe's own parts are still there
    // when it logs. Hence a probe that owns others is logged ahead of them. It also reads the
    // former owner, which must still exist.
    ~TProbe() override {
        QString entry = Name();
        if (owner_) {
            bool listed = false;
            for (int i = 0; i < owner_->ComponentCount(); ++i) listed |= owner_->Components(i) == this;
            entry += listed ? QStringLiteral(" listed") : QStringLiteral(" removed");
            if (owner_->ComponentState() & csDestroying) entry += QStringLiteral(" owner-destroying");
        }
        log_->push_back(entry);
    }

private:
    TComponent *owner_;
    std::vector<QString> *log_;
};

// Adds no conversion of its own, so it can stand on either side of an assignment that has to fail.
// Q_OBJECT gives it its own class name in Qt's meta-object system.
class TOtherPersistent : public TPersistent {
    Q_OBJECT
};

} // namespace

// The message names the source first and the destination second, each by its actual class,
// although the calls go through base class pointers.
TEST(Persistent, AssignWithoutAKnownConversionRaisesConvertError) {
    TOtherPersistent other;
    TStringList list;
    TPersistent plain;
    struct Case {
        TPersistent *dest;
        const TPersistent *source;
        const char *message;
    } cases[] = {
        {&list, &other, "Cannot assign a TOtherPersistent to a TStringList"},
        {&plain, &list, "Cannot assign a TStringList to a TPersistent"},
        {&other, &plain, "Cannot assign a TPersistent to a TOtherPersistent"},
    };
    for (const Case &c : cases) {
        try {
            c.dest->Assign(*c.source);
            // Reached only if Assign returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.message << " did not raise";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(Component, OwnerListsOnlyItsComponentsInCreationOrder) {
    std::vector<QString> log;
    TComponent owner(nullptr);
    auto *a = new TProbe(&owner, "Alpha", &log);
    // Qt counts this list among the owner's children, but the component count below stays at 3 and
    // Beta follows Alpha directly, at index 1.
    auto *sub = new TStringList(&owner); // an owned part that is not a component
    auto *b = new TProbe(&owner, "Beta", &log);
    auto *c = new TComponent(&owner);
    EXPECT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(1), b);
    EXPECT_EQ(owner.Components(2), c);
    EXPECT_EQ(a->Owner(), &owner);
    EXPECT_EQ(owner.Owner(), nullptr);
    EXPECT_EQ(sub->parent(), &owner);
    for (int bad : {-1, 3, 100}) EXPECT_THROW(owner.Components(bad), EListError) << bad;

    // Names are found whatever their case: "beta" finds Beta and "ALPHA" finds Alpha.
    EXPECT_EQ(owner.FindComponent("beta"), b);
    EXPECT_EQ(owner.FindComponent("ALPHA"), a);
    EXPECT_EQ(owner.FindComponent("Gamma"), nullptr);
    EXPECT_EQ(owner.FindComponent(""), nullptr); // c has no name and is not found by it

    delete a; // a component destroyed on its own leaves its owner's list
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), b);
}

// Ownership here is two levels deep: Owner holds First, Second and Third, and Second holds
// SecondsOwn. SecondsOwn is therefore logged between Second and First, and its " owner-destroying"
// refers to Second, not to Owner.
TEST(Component, OwnerDestroysOwnedComponentsLastCreatedFirstEachRemovedFirst) {
    std::vector<QString> log;
    {
        auto *owner = new TProbe(nullptr, "Owner", &log);
        new TProbe(owner, "First", &log);
        auto *second = new TProbe(owner, "Second", &log);
        new TProbe(second, "SecondsOwn", &log);
        new TProbe(owner, "Third", &log);
        delete owner;
    }
    const std::vector<QString> expected = {
        "Owner", // the owner's own destructor body runs first, then it destroys what it owns
        "Third removed owner-destroying",
        "Second removed owner-destroying",
        "SecondsOwn removed owner-destroying", // Second empties itself before it is gone
        "First removed owner-destroying",
    };
    EXPECT_EQ(log, expected);
}

// The entries lack " owner-destroying" because the owner itself lives on: emptying it must not
// leave csDestroying set.
TEST(Component, DestroyComponentsEmptiesTheOwnerAndLeavesItUsable) {
    std::vector<QString> log;
    TComponent owner(nullptr);
    new TProbe(&owner, "A", &log);
    new TProbe(&owner, "B", &log);
    owner.DestroyComponents();
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(log, (std::vector<QString>{"B removed", "A removed"}));
    EXPECT_FALSE(owner.ComponentState() & csDestroying);
}

TEST(Component, StateFlagsAndLoaded) {
    TComponent c(nullptr);
    EXPECT_EQ(c.ComponentState(), 0);
    c.SetComponentStateFlag(csLoading, true);
    c.SetComponentStateFlag(csReading, true);
    EXPECT_EQ(c.ComponentState(), csLoading | csReading);
    c.SetComponentStateFlag(csReading, false);
    EXPECT_EQ(c.ComponentState(), csLoading);
    c.SetComponentStateFlag(csDesigning, true);
    // Loaded ends the loading state only: csLoading goes, while csDesigning, set just before,
    // stays.
    c.Loaded();
    EXPECT_EQ(c.ComponentState(), csDesigning);
}

TEST(Component, PublishedNameAndTagAreProperties) {
    TComponent c(nullptr);
    // Qt's setProperty returns true only for a property the class declares. For an unknown name it
    // would store a dynamic property and return false, so the result proves that the property is
    // published.
    EXPECT_TRUE(c.setProperty("Name", QStringLiteral("Thing1")));
    EXPECT_TRUE(c.setProperty("Tag", 42));
    EXPECT_EQ(c.Name(), QStringLiteral("Thing1"));
    EXPECT_EQ(c.objectName(), QStringLiteral("Thing1"));
    EXPECT_EQ(c.Tag(), 42);
}

TEST(List, AddRemoveAndBadIndexes) {
    int x = 1, y = 2, z = 3;
    TList l;
    EXPECT_EQ(l.Add(&x), 0);
    EXPECT_EQ(l.Add(&y), 1);
    EXPECT_EQ(l.Add(&z), 2);
    EXPECT_EQ(l.IndexOf(&y), 1);
    EXPECT_EQ(l.Remove(&y), 1);
    // Removing a pointer that is no longer listed answers -1 and raises nothing, unlike a bad
    // index.
    EXPECT_EQ(l.Remove(&y), -1);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l[1], &z);
    // The list held x and z, so this leaves z alone at index 0, which makes 1 the first index out
    // of range below.
    l.Delete(0);
    EXPECT_EQ(l.Items(0), &z);
    for (int bad : {-1, 1, 7}) {
        EXPECT_THROW(l.Items(bad), EListError) << bad;
        EXPECT_THROW(l.Delete(bad), EListError) << bad;
    }
    try {
        l.Items(5);
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds"));
    }
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

// A break ends a line instead of separating two, so "a\nb\n" gives two lines and "\n" gives one
// empty line. A carriage return followed by a line feed counts as one break: "a\r\n\r\n" gives "a"
// and one empty line.
TEST(StringList, SetTextSplitsAtEveryKindOfLineBreak) {
    struct Case {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\r", {"", ""}},
    };
    // One list serves all cases, so each SetText must also replace the lines of the case before.
    TStringList l;
    for (const Case &c : cases) {
        l.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(l.Lines(), c.lines) << c.text;
    }
    l.SetLines({"x", "y", "z"});
    // Joining puts a break between lines but none after the last.
    EXPECT_EQ(l.Text(), QStringLiteral("x\ny\nz"));
}

TEST(StringList, EveryWayInCutsLinesTo255Characters) {
    const QString longLine(300, 'q');
    const QString cut(255, 'q');
    TStringList source;
    source.SetLines({longLine}); // cut already
    // Each entry starts from an empty list and must end with exactly one line of 255 characters.
    // Put therefore adds a line to replace first, and the break at the end of the SetText input
    // opens no second line.
    const std::vector<std::pair<const char *, std::function<void(TStringList &)>>> ways = {
        {"Add", [&](TStringList &l) { l.Add(longLine); }},
        {"Insert", [&](TStringList &l) { l.Insert(0, longLine); }},
        {"Put", [&](TStringList &l) { l.Add("x"); l.Put(0, longLine); }},
        {"SetLines", [&](TStringList &l) { l.SetLines({longLine}); }},
        {"SetText", [&](TStringList &l) { l.SetText(longLine + "\n"); }},
        {"Assign", [&](TStringList &l) { l.Assign(source); }},
        {"Strings property", [&](TStringList &l) { l.setProperty("Strings", QStringList{longLine}); }},
    };
    for (const auto &[name, way] : ways) {
        TStringList l;
        way(l);
        EXPECT_EQ(l.Lines(), QStringList{cut}) << name;
    }
}

TEST(StringList, OnChangeFiresOncePerChange) {
    TStringList l;
    int changes = 0;
    TObject *sender = nullptr;
    l.OnChange = [&](TObject *s) {
        ++changes;
        sender = s;
    };
    TStringList other;
    other.SetLines({"p", "q"});
    // The steps share one list and depend on their order: after Add and Insert it holds b, a; Put
    // makes it b, c; Delete leaves c. Calls that bring in or drop several lines must still notify
    // once.
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"Add", [&] { l.Add("a"); }},
        {"Insert", [&] { l.Insert(0, "b"); }},
        {"Put", [&] { l.Put(1, "c"); }},
        {"Delete", [&] { l.Delete(0); }},
        {"SetLines", [&] { l.SetLines({"1", "2", "3"}); }},
        {"SetText", [&] { l.SetText("4\n5\n"); }},
        {"Assign", [&] { l.Assign(other); }},
        {"Clear", [&] { l.Clear(); }},
    };
    for (const auto &[name, step] : steps) {
        changes = 0;
        step();
        EXPECT_EQ(changes, 1) << name;
    }
    EXPECT_EQ(sender, &l);
}

TEST(StringList, AssignCopiesTheLines) {
    TStringList a, b;
    a.SetLines({"one", "two"});
    b.Add("old");
    b.Assign(a);
    EXPECT_EQ(b.Lines(), (QStringList{"one", "two"}));
    // Changing and extending the source afterwards must not show in the copy.
    a.Put(0, "changed");
    a.Add("three");
    EXPECT_EQ(b.Lines(), (QStringList{"one", "two"}));
}

TEST(StringList, IndexesOutsideTheListRaiseListError) {
    TStringList l;
    l.SetLines({"a", "b"});
    // With two lines, reading, replacing and deleting accept 0 to 1, while Insert also accepts 2,
    // the place after the last line.
    const std::vector<std::pair<const char *, std::function<void()>>> bad = {
        {"Strings(-1)", [&] { (void)l.Strings(-1); }}, {"Strings(2)", [&] { (void)l.Strings(2); }},
        {"[5]", [&] { (void)l[5]; }},                  {"Put(2)", [&] { l.Put(2, "x"); }},
        {"Delete(-1)", [&] { l.Delete(-1); }},         {"Delete(2)", [&] { l.Delete(2); }},
        {"Insert(3)", [&] { l.Insert(3, "x"); }},      {"Insert(-1)", [&] { l.Insert(-1, "x"); }},
    };
    for (const auto &[name, call] : bad) EXPECT_THROW(call(), EListError) << name;
    // A refused call leaves the lines as they were.
    EXPECT_EQ(l.Lines(), (QStringList{"a", "b"}));
    l.Insert(2, "c"); // at the end is fine
    // IndexOf ignores case, so "C" finds the "c" just inserted.
    EXPECT_EQ(l.IndexOf("C"), 2);
    EXPECT_EQ(l.IndexOf("nope"), -1);
}

#include "test_classes.moc"
