// Values that are no value of their property, and names that are no names, through the form
// reader (an EReadError naming the line, nothing it made left behind), through setProperty and
// through the setters (the old value kept and a warning that names the property and the
// value; nothing thrown); and a form class with no stored description.
#include "fuzz_form.h"
#include "support/warnings.h"

#include "vcl/classes.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/system.h"
#include "zelcredit/zelcredit.h"
#include "Zelverlbl/Zelverlbl.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// A form class that has no stored description.
class TUndescribedForm : public vcl::TForm {
    Q_OBJECT
public:
    // Q_OBJECT gives the class a meta-object name of its own, and the CreateForm test looks for
    // that name, in capitals, in the error. Without the macro the meta-object would still say
    // TForm.
    explicit TUndescribedForm(vcl::TComponent *owner) : vcl::TForm(owner) {}
};

namespace {

using zelfuzz::TForm1;

// Reads `body` (the lines inside one object of class `cls`, from line 3 on) into a fresh form
// and returns the error's message, or "" when it read.
QString ReadError(const char *cls, const QString &body, int *components = nullptr) {
    // Runs again in test after test, so registering the same classes repeatedly has to stay
    // harmless.
    zelfuzz::RegisterFuzzClasses();
    TForm1 form(nullptr);
    const QString text = QStringLiteral("object Form1: TForm1\n  object Thing: %1\n%2  end\nend\n")
                             .arg(QLatin1String(cls), body);
    QString error;
    try {
        // Only EReadError is caught; an exception of another type leaves the function and fails
        // the test that called it.
        vcl::ReadComponent(text, &form);
    } catch (const vcl::EReadError &e) {
        error = e.Message();
    }
    // Counted after the catch, while the form still exists, so the caller learns what is left
    // after a failed read as well as after a good one.
    if (components) *components = form.ComponentCount();
    return error;
}

// Out-of-range numbers ------------------------------------------------------------------------

struct BadValueRow {
    // Becomes the end of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char *name;
    const char *cls;
    const char *property;
    // The reader gets the number as text, but setProperty gets it as an int, so a row's value has
    // to fit in an int.
    qint64 value;
    // Looked for in the reader's error and, where `warns` is set, in the setter's warning too, so
    // it may hold only wording the two share.
    const char *says; // what the error says
    // Whether the setter warns of the refusal. The credits panel's own property writers ignore
    // a value outside their rules without a word.
    bool warns;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failure would print the row's raw bytes.
void PrintTo(const BadValueRow &r, std::ostream *os) { *os << r.name; }

// Holds no state; it only hands a row to the two TEST_P bodies. Their tests are listed under
// Rows/BadValue, which keeps them apart from the plain TESTs below whose suite is also called
// BadValue.
class BadValue : public ::testing::TestWithParam<BadValueRow> {};

TEST_P(BadValue, IsAReadErrorNamingTheLine) {
    const BadValueRow row = GetParam();
    // Starts at a count no form can have, so the 0 expected below must have come from ReadError.
    int components = -1;
    // For the row Direction7 this makes the line "    ZelDirection = 7".
    const QString error = ReadError(row.cls, QStringLiteral("    %1 = %2\n").arg(QLatin1String(row.property)).arg(row.value),
                                    &components);
    EXPECT_TRUE(error.startsWith(QLatin1String("Line 3: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(row.says))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(row.property))) << error.toStdString();
    EXPECT_EQ(components, 0) << "the component that was being read is gone";
}

TEST_P(BadValue, IsRefusedBySetProperty) {
    const BadValueRow row = GetParam();
    zelfuzz::RegisterFuzzClasses();
    TForm1 form(nullptr);
    // Made without an owner, so the unique_ptr alone is responsible for deleting it.
    std::unique_ptr<vcl::TComponent> c(vcl::CreateComponent(QLatin1String(row.cls), nullptr));
    ASSERT_NE(c, nullptr);
    const QVariant before = c->property(row.property);
    // The whole component as text, compared again at the end: a refused value must not have
    // changed some other property on the way.
    const QString written = vcl::WriteComponent(c.get());
    // Set up only now, so that anything said while the component was made and first written stays
    // out of the count.
    zeltest::Warnings warnings;
    EXPECT_NO_THROW(c->setProperty(row.property, QVariant::fromValue(int(row.value))));
    EXPECT_EQ(c->property(row.property), before) << "the old value stays";
    const QStringList said = warnings.Take();
    if (row.warns) {
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('\n')).toStdString();
        // The value as the property's type holds it (-1 is 255 in an 8-bit enumeration); names
        // are matched without regard to case, as in a description (Dragmode, DragMode).
        EXPECT_TRUE(said[0].contains(QStringLiteral("%1 ").arg(QLatin1String(row.property)), Qt::CaseInsensitive) &&
                    said[0].contains(QLatin1String(" refused")))
            << said[0].toStdString();
        // This is why DirectionMinus1 leaves the number out of `says`: the reader is given -1,
        // while the warning speaks of 255.
        EXPECT_TRUE(said[0].contains(QLatin1String(row.says))) << said[0].toStdString();
    } else {
        EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(vcl::WriteComponent(c.get()), written);
}

// The interval rows lie where a 16-bit store would hide the mistake: 65536 would wrap to 0, 70000
// to 4464 and -1 to 65535, all of them inside the allowed range. The check therefore has to see
// the number before it is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadValue,
    ::testing::Values(
        BadValueRow{"Direction7", "TZelVertLabel", "ZelDirection", 7, "7 is not a value of TZelDirection", true},
        BadValueRow{"DirectionMinus1", "TZelVertLabel", "ZelDirection", -1, "not a value of TZelDirection", true},
        BadValueRow{"Effect200", "TZelVertLabel", "Zel3DEffect", 200, "200 is not a value of TZel3DEffect", true},
        BadValueRow{"ShadowDirection2", "TZelVertLabel", "ZelShadowDirection", 2, "2 is not a value of TZelShadowDirection", true},
        BadValueRow{"Align6", "TZelVertLabel", "Align", 6, "6 is not a value of TAlign", true},
        BadValueRow{"Dragmode2", "TZelVertLabel", "Dragmode", 2, "2 is not a value of TDragMode", true},
        BadValueRow{"Cursor5", "TLabel", "Cursor", 5, "5 is not a value of TCursor", true},
        BadValueRow{"Alignment3", "TLabel", "Alignment", 3, "3 is not a value of TAlignment", true},
        BadValueRow{"BevelOuter9", "TPanel", "BevelOuter", 9, "9 is not a value of TBevelCut", true},
        BadValueRow{"Interval70000", "TZelCredits", "ZelInterval", 70000, "ZelInterval must be 0 to 65535, not 70000", true},
        BadValueRow{"Interval65536", "TZelCredits", "ZelInterval", 65536, "ZelInterval must be 0 to 65535, not 65536", true},
        BadValueRow{"IntervalMinus1", "TZelCredits", "ZelInterval", -1, "ZelInterval must be 0 to 65535, not -1", true},
        BadValueRow{"TimerInterval70000", "TTimer", "Interval", 70000, "Interval must be 0 to 65535, not 70000", true},
        BadValueRow{"Shape7", "TZelCredits", "ZelShape", 7, "7 is not a value of TZelShape", false},
        BadValueRow{"GradStyle8", "TZelCredits", "ZelGradStyle", 8, "8 is not a value of TZelGradStyle", false}),
    [](const auto &info) { return std::string(info.param.name); });

// The counterpart of the refusals, taken at the upper edge: direction 3, effect 2 and interval
// 65535 are read, while 4, 3 and 65536 are refused in the tests around this one.
TEST(BadValue, ANumberThatIsAValueIsTaken) {
    zelfuzz::RegisterFuzzClasses();
    TForm1 form(nullptr);
    vcl::ReadComponent(QStringLiteral("object Form1: TForm1\n  object L: TZelVertLabel\n    ZelDirection = 3\n"
                                      "    Zel3DEffect = 2\n  end\n  object P: TZelCredits\n    ZelInterval = 65535\n"
                                      "  end\nend\n"),
                       &form);
    auto *label = qobject_cast<Zelverlbl::TZelVertLabel *>(form.FindComponent(QStringLiteral("L")));
    auto *panel = qobject_cast<zelcredit::TZelCredits *>(form.FindComponent(QStringLiteral("P")));
    // Both pointers are null if the name is missing or the class is another one, so the test stops
    // here before they are used.
    ASSERT_TRUE(label && panel);
    EXPECT_EQ(label->ZelDirection(), Zelverlbl::drDown);
    EXPECT_EQ(label->Zel3DEffect(), Zelverlbl::efLowered);
    EXPECT_EQ(panel->ZelInterval(), 65535);
}

// Calls the setters directly, without the reader or the property system in between, on fresh
// objects whose starting values (drForward, efNormal, 50) must survive.
TEST(BadValue, SettersRefuseWhatNoPropertyCanHoldWithAWarning) {
    zeltest::Warnings warnings;
    Zelverlbl::TZelVertLabel label(nullptr);
    label.SetZelDirection(static_cast<Zelverlbl::TZelDirection>(4));
    label.SetZel3DEffect(static_cast<Zelverlbl::TZel3DEffect>(3));
    EXPECT_EQ(label.ZelDirection(), Zelverlbl::drForward);
    EXPECT_EQ(label.Zel3DEffect(), Zelverlbl::efNormal);
    zelcredit::TZelCredits panel(nullptr);
    panel.SetZelInterval(70000);
    EXPECT_EQ(panel.ZelInterval(), 50) << "the shared timer keeps its interval";
    // One warning for each of the three refused calls. The collector was there before the label
    // and the panel, so a word from their constructors would upset the count too.
    EXPECT_EQ(warnings.Take().size(), 3);
}

// Names -------------------------------------------------------------------------------------

struct BadNameRow {
    const char *name;
    const char *body; // inside the second of two panels, A and Thing
    const char *says;
};
void PrintTo(const BadNameRow &r, std::ostream *os) { *os << r.name; }

// Separate from BadValue because its rows have another type; here the fault lies in a name, so no
// property or number is needed.
class BadName : public ::testing::TestWithParam<BadNameRow> {};

TEST_P(BadName, IsAReadErrorNamingTheLine) {
    const BadNameRow row = GetParam();
    zelfuzz::RegisterFuzzClasses();
    TForm1 form(nullptr);
    const QString text = QStringLiteral("object Form1: TForm1\n  object A: TPanel\n  end\n  object Thing: TPanel\n%1  end\nend\n")
                             .arg(QLatin1String(row.body));
    try {
        vcl::ReadComponent(text, &form);
        // Leaves the test at once, so the count below is checked only after an error.
        FAIL() << "read";
    } catch (const vcl::EReadError &e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Line 5: "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QLatin1String(row.says))) << e.Message().toStdString();
    }
    // A is gone as well, although it had been read to its end without fault: a failed read takes
    // back everything it added to the form.
    EXPECT_EQ(form.ComponentCount(), 0);
}

// The two sibling rows show that names clash without regard to case, while the message repeats the
// name as it was written.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadName,
    ::testing::Values(BadNameRow{"Sibling", "    Name = 'A'\n", "A component named 'A' already exists"},
                      BadNameRow{"SiblingOtherCase", "    Name = 'a'\n", "A component named 'a' already exists"},
                      BadNameRow{"Space", "    Name = 'has space'\n", "'has space' is not a valid component name"},
                      BadNameRow{"LeadingDigit", "    Name = '1st'\n", "'1st' is not a valid component name"},
                      BadNameRow{"Dash", "    Name = 'a-b'\n", "'a-b' is not a valid component name"},
                      BadNameRow{"NonAscii", "    Name = '\xC3\x84rger'\n", "is not a valid component name"}),
    [](const auto &info) { return std::string(info.param.name); });

// Outside the reader a bad name is not an exception: both ways of setting it keep the old name and
// warn.
TEST(Names, SetNameAndSetPropertyCheckTheName) {
    vcl::TComponent owner(nullptr);
    auto *a = new vcl::TPanel(&owner);
    auto *b = new vcl::TPanel(&owner);
    a->SetName(QStringLiteral("First"));
    b->SetName(QStringLiteral("Second"));
    for (const char *bad : {"First", "FIRST", "has space", "9lives", "x.y", ""}) {
        SCOPED_TRACE(bad);
        if (!*bad) continue; // the empty name is allowed (an unnamed component)
        // A new collector for each name, so the two warnings expected below are one from
        // setProperty and one from SetName.
        zeltest::Warnings warnings;
        EXPECT_NO_THROW(b->setProperty("Name", QString::fromLatin1(bad)));
        EXPECT_EQ(b->Name(), QStringLiteral("Second"));
        EXPECT_NO_THROW(b->SetName(QString::fromLatin1(bad)));
        EXPECT_EQ(b->Name(), QStringLiteral("Second"));
        const QStringList said = warnings.Take();
        ASSERT_EQ(said.size(), 2);
        for (const QString &w : said) EXPECT_TRUE(w.contains(QStringLiteral("Name %1 refused").arg(QLatin1String(bad)))) << w.toStdString();
    }
    // The check for a clash must leave out the component itself, or a change of case alone would
    // be refused as a duplicate.
    a->SetName(QStringLiteral("FIRST")); // its own name in other letters
    EXPECT_EQ(a->Name(), QStringLiteral("FIRST"));
    // Clearing a name that was set is allowed, and a new one can follow; "_x9" shows that an
    // underscore may lead and a digit may come later.
    b->SetName(QString());
    b->SetName(QStringLiteral("_x9"));
    EXPECT_EQ(b->Name(), QStringLiteral("_x9"));
    vcl::TPanel alone(nullptr);
    alone.SetName(QStringLiteral("FIRST")); // another owner's names don't count
    EXPECT_EQ(alone.Name(), QStringLiteral("FIRST"));
}

// A renamed component is found by its new name, and what the writer makes reads back.
TEST(Names, RenamedComponentIsReferencedByItsNewNameAndWritesBack) {
    zelfuzz::RegisterFuzzClasses();
    TForm1 form(nullptr);
    // The first Old gives up its name while it is being read, so the second may take it. Had the
    // rename come too late, the second would fail as a duplicate.
    vcl::ReadComponent(QStringLiteral("object Form1: TForm1\n  object Old: TPanel\n    Name = 'Renamed'\n  end\n"
                                      "  object Old: TPanel\n  end\nend\n"),
                       &form);
    EXPECT_NE(form.FindComponent(QStringLiteral("Renamed")), nullptr);
    EXPECT_NE(form.FindComponent(QStringLiteral("Old")), nullptr);
    const QString written = vcl::WriteComponent(&form);
    TForm1 again(nullptr);
    vcl::ReadComponent(written, &again);
    // Comparing the two texts covers the names and whatever else the writer puts out, without
    // listing properties here.
    EXPECT_EQ(vcl::WriteComponent(&again), written);
}

// Two forms read from one description under one owner: the second takes a free name.
TEST(Names, SecondFormOfAnOwnerTakesAFreeName) {
    zelfuzz::RegisterFuzzClasses();
    vcl::TComponent owner(nullptr);
    const QString text = QStringLiteral("object Form1: TForm1\nend\n");
    auto *first = new TForm1(&owner);
    auto *second = new TForm1(&owner);
    vcl::ReadComponent(text, first);
    // A clash between whole forms is settled by a suffix, Form1 becoming Form1_1, whereas a clash
    // between components inside one form is a read error, as the Sibling row shows.
    vcl::ReadComponent(text, second);
    EXPECT_EQ(first->Name(), QStringLiteral("Form1"));
    EXPECT_EQ(second->Name(), QStringLiteral("Form1_1"));
}

// Forms without a description ------------------------------------------------------------------

TEST(CreateForm, ClassWithoutAStoredDescriptionIsAnError) {
    // Application outlives the single test and may already own components, so only the difference
    // from this count matters.
    const int before = vcl::Application->ComponentCount();
    // A marker that is never dereferenced. Starting from something other than null is what lets
    // the check at the end show that CreateForm itself cleared the variable.
    TUndescribedForm *form = reinterpret_cast<TUndescribedForm *>(1);
    try {
        vcl::Application->CreateForm(form);
        FAIL() << "an empty form was made";
    } catch (const vcl::EReadError &e) {
        // The class name appears in capitals, the same form of name under which the layout test
        // opens its stored description, TFORM1.
        EXPECT_TRUE(e.Message().contains(QLatin1String("TUNDESCRIBEDFORM"))) << e.Message().toStdString();
    }
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(vcl::Application->ComponentCount(), before) << "no form is left behind";
}

// TForm itself is the exception to the rule above: it has no description to miss, so CreateForm
// succeeds and reads nothing.
TEST(CreateForm, ThePlainFormClassMakesAnEmptyForm) {
    const int before = vcl::Application->ComponentCount();
    vcl::TForm *form = nullptr;
    vcl::Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Owner(), vcl::Application);
    EXPECT_EQ(vcl::Application->ComponentCount(), before + 1);
    EXPECT_EQ(form->ComponentCount(), 0) << "nothing was read into it";
    EXPECT_EQ(form->ControlCount(), 0);
    // ComponentState is a set of flags, so the one bit is masked out; other flags may be set
    // without failing the test.
    EXPECT_FALSE(form->ComponentState() & vcl::csLoading) << "the form is in use at once";
    // Freeing the form must also take it off Application's list, which the last count confirms;
    // otherwise it would stay there for the tests that follow.
    form->Free();
    EXPECT_EQ(vcl::Application->ComponentCount(), before);
}

} // namespace

#include "test_bad_values.moc"
