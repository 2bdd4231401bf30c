// The spin edit under real keyboard and mouse input: what Value reads while the user types,
// when OnChange fires, the correction on leaving the field, the limits of a value set from
// code, stepping, nested changes from a handler and errors from a handler.
#include "fixture.h"

#include "vcl/spin.h"
#include "vcl/stdctrls.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <limits>
#include <optional>
#include <vector>

using namespace vcl;
using stdtest::Settle;

namespace {

// Gives each test a form with a spin edit and a button to move the focus to. The OnChange handler
// appends what Value reads at that moment, so the length of `seen` counts the firings and its
// entries show what a handler is given. Writes made while a test prepares the field are recorded
// too, so tests clear `seen` or remember its size before the part they check.
class SpinEdit : public stdtest::ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        spin = Make<TSpinEdit>(10, 10, 60, 26);
        other = Make<TButton>(10, 60, 75, 25);
        spin->OnChange = [this](TObject *sender) {
            EXPECT_EQ(sender, spin);
            seen.push_back(spin->Value());
        };
    }
    // Replaces the field's text by typing `text`, as a user does.
    void Type(const QString &text) {
        // ASSERT_TRUE returns from this helper only; the calling test goes on after a failure
        // here.
        ASSERT_TRUE(stdtest::Focus(spin->Editor()));
        // Selecting the whole text lets the first accepted character replace it in one change,
        // with no firing for an emptied field in between. Empty `text` has no key to send, so
        // Backspace deletes the selection instead.
        QTest::keyClick(spin->Editor(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(spin->Editor(), Qt::Key_Backspace);
        else QTest::keyClicks(spin->Editor(), text);
    }
    void Leave() {
        // Moving the focus to another control is what makes the field correct its text; typing
        // alone never does.
        ASSERT_TRUE(stdtest::Focus(other->Widget()));
        Settle();
    }

    TSpinEdit *spin = nullptr;
    TButton *other = nullptr;
    std::vector<std::int32_t> seen; // Value as each OnChange saw it
};

} // namespace

TEST_F(SpinEdit, StartsAtZeroAndEachTypedCharacterFiresOnce) {
    EXPECT_EQ(spin->Value(), 0);
    EXPECT_EQ(spin->Text(), QStringLiteral("0"));
    spin->SetMinValue(0);
    spin->SetMaxValue(5);
    Type(QStringLiteral("40000"));
    // The typed digits replace the selection one by one: 4, 40, 400, 4000, 40000.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{4, 40, 400, 4000, 40000}));
    EXPECT_EQ(spin->Value(), 40000) << "while typing, the value is not held within the limits";
}

struct TextCase {
    const char *text;
    std::int32_t value;
};
// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// TextCase. Failures then name the text and value instead of raw bytes.
void PrintTo(const TextCase &c, std::ostream *os) { *os << '"' << c.text << "\" reads " << c.value; }

// SpinEdit is already a test fixture, so only the parameter interface is added. Each case gets a
// new form and a field that starts at 0.
class SpinEditText : public SpinEdit, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SpinEditText, ValueReadsTheText) {
    spin->SetMinValue(2);
    spin->SetMaxValue(5);
    spin->SetText(QString::fromLatin1(GetParam().text)); // code may set any text
    EXPECT_EQ(spin->Text(), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(spin->Value(), GetParam().value);
    // Guards the next line, since back() on an empty vector is undefined. None of the texts equals
    // the starting "0", so each one must have fired.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), GetParam().value) << "the handler reads the same value";
}

// Text that isn't a whole number reads as MinValue, here 2, which can't be mistaken for a plain 0;
// "12a" gives 2 and not its leading 12. A readable number is not held to 2..5, so 40000 and -7
// come back as they are. Numbers beyond 32 bits stop at the nearest end of the type.
INSTANTIATE_TEST_SUITE_P(Texts, SpinEditText,
                         ::testing::Values(TextCase{"40000", 40000}, TextCase{"-7", -7}, TextCase{"4", 4},
                                           TextCase{"abc", 2}, TextCase{"-", 2}, TextCase{"", 2},
                                           TextCase{"12a", 2},
                                           TextCase{"99999999999", std::numeric_limits<std::int32_t>::max()},
                                           TextCase{"-99999999999", std::numeric_limits<std::int32_t>::min()}));

struct TypedCase {
    std::int32_t min, max;
    const char *typed, *shown;
};
void PrintTo(const TypedCase &c, std::ostream *os) {
    *os << c.min << ".." << c.max << ": \"" << c.typed << "\" shows \"" << c.shown << '"';
}

class SpinEditTyped : public SpinEdit, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(SpinEditTyped, TypingTakesDigitsAndAMinusInFrontWhereTheLimitsTakeOne) {
    spin->SetMinValue(GetParam().min);
    spin->SetMaxValue(GetParam().max);
    Type(QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(spin->Text(), QString::fromLatin1(GetParam().shown));
}

// A refused key leaves the selection alone, so "abc" still shows the starting "0", while in "-7"
// under 0..5 the minus is dropped and the 7 then replaces the 0. A minus is taken once and only in
// front: "--7" gives "-7" and "7-" gives "7". The limits 0 and 0 count as no limit, so a minus is
// accepted there.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpinEditTyped,
    ::testing::Values(TypedCase{0, 5, "40000", "40000"}, TypedCase{0, 5, "abc", "0"}, TypedCase{0, 5, "12a", "12"},
                      TypedCase{0, 5, "-7", "7"}, TypedCase{0, 5, "-", "0"}, TypedCase{0, 5, "+3", "3"},
                      TypedCase{0, 5, " 3", "3"}, TypedCase{2, 255, "2e5", "25"},
                      TypedCase{-10, 10, "-7", "-7"}, TypedCase{-10, 10, "--7", "-7"},
                      TypedCase{-10, 10, "7-", "7"}, TypedCase{-10, 10, "-", "-"},
                      TypedCase{0, 0, "-40000", "-40000"}));

// `firesAgain` tells whether leaving changes the text and so adds one OnChange to those from
// typing.
struct LeaveCase {
    std::optional<std::int32_t> before; // a value the field held within its limits first
    const char *typed;
    const char *shownAfter;
    bool firesAgain;
};
void PrintTo(const LeaveCase &c, std::ostream *os) {
    if (c.before) *os << *c.before << ", ";
    *os << '"' << c.typed << "\" then \"" << c.shownAfter << '"';
}

class SpinEditLeave : public SpinEdit, public ::testing::WithParamInterface<LeaveCase> {};

// The last good value is the latest one within the limits, whether typed or set. After 2, typing
// "53" passes through 5, so leaving gives 5 and not 2. Empty text reads as MinValue but doesn't
// become a good value: after 4, clearing the field and leaving brings back 4, not 1.
TEST_P(SpinEditLeave, LeavingOutOfRangeGoesBackToTheLastGoodValue) {
    spin->SetMinValue(1);
    spin->SetMaxValue(5);
    if (GetParam().before) spin->SetValue(*GetParam().before);
    Type(QString::fromLatin1(GetParam().typed));
    // Taken after SetValue and the keys, both of which can fire, so the difference below counts
    // the correction alone.
    const auto firedWhileTyping = seen.size();
    Leave();
    EXPECT_EQ(spin->Text(), QString::fromLatin1(GetParam().shownAfter));
    EXPECT_EQ(seen.size(), firedWhileTyping + (GetParam().firesAgain ? 1 : 0));
    if (GetParam().firesAgain) {
        EXPECT_EQ(seen.back(), spin->Value()) << "the correction is reported";
    }
}

// The field starts at 0, outside 1..5: without a good value it is brought into range. A
// digit typed on the way (the 4 of 40000) is a good value.
INSTANTIATE_TEST_SUITE_P(Texts, SpinEditLeave,
                         ::testing::Values(LeaveCase{{}, "9", "5", true}, LeaveCase{{}, "40000", "4", true},
                                           LeaveCase{{}, "0", "1", true}, LeaveCase{{}, "", "1", true},
                                           LeaveCase{{}, "3", "3", false}, LeaveCase{{}, "5", "5", false},
                                           LeaveCase{4, "9", "4", true}, LeaveCase{4, "40000", "4", true},
                                           LeaveCase{4, "0", "4", true}, LeaveCase{4, "", "4", true},
                                           LeaveCase{2, "53", "5", true}, LeaveCase{4, "3", "3", false}));

TEST_F(SpinEdit, LimitsThatMoveAwayFromTheLastGoodValueBringTheValueIntoRange) {
    spin->SetMinValue(1);
    spin->SetMaxValue(5);
    spin->SetValue(4);
    // The remembered 4 now lies above the upper limit, so going back to it unchanged would leave
    // the field out of range.
    spin->SetMaxValue(3);
    Type(QStringLiteral("9"));
    Leave();
    EXPECT_EQ(spin->Text(), QStringLiteral("3"));
}

TEST_F(SpinEdit, ANarrowFieldShowsItsLargestValueWhole) {
    // The demo's band count: 37 wide, bold Arial -13, up to 255.
    auto *bands = Make<TSpinEdit>(10, 100, 37, 26);
    bands->Font()->SetName(QStringLiteral("Arial"));
    bands->Font()->SetHeight(-13);
    bands->Font()->SetStyle(fsBold);
    bands->SetMinValue(2);
    bands->SetMaxValue(255);
    // The widest text comes first and the same field is used throughout, so the single digit also
    // shows that a narrowed font returns to its full width.
    for (const char *text : {"255", "20", "2"}) {
        bands->SetValue(QString::fromLatin1(text).toInt());
        Settle();
        QLineEdit *e = bands->Editor();
        QStyleOptionFrame opt;
        opt.initFrom(e);
        // initFrom fills in only the general widget state. The frame width has to be set by hand,
        // because the style uses it to work out the contents rectangle.
        opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
        const QRect inside = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const int room = inside.width() - 2 * 2 - 1;
        EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()), room) << text;
        // AnyStretch means that no stretch was asked for, which counts as the normal 100 percent.
        const int stretch = e->font().stretch() == QFont::AnyStretch ? 100 : e->font().stretch();
        EXPECT_GE(stretch, 50);
        if (QString::fromLatin1(text).size() == 1) {
            EXPECT_EQ(stretch, 100) << "a value that fits keeps the font";
        }
    }
}

TEST_F(SpinEdit, WindowDeactivationIsNoLeaving) {
    spin->SetMinValue(0);
    spin->SetMaxValue(5);
    Type(QStringLiteral("9"));
    // The event is sent straight to the editor with the reason Qt gives when another window
    // becomes active. The half-typed 9 must stay, though it is above the limit of 5, because the
    // user hasn't moved to another control.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(spin->Editor(), &out);
    EXPECT_EQ(spin->Text(), QStringLiteral("9"));
}

TEST_F(SpinEdit, ValueFromCodeIsKeptWithinTheLimitsAndFiresOnlyWhenTheTextChanges) {
    spin->SetMinValue(1);
    spin->SetMaxValue(40);
    struct Row {
        std::int32_t written, shown;
        bool fires;
    };
    // The rows depend on their order, each starting from the text the row before left. 50 is cut
    // to 40 and fires; 41 is cut to 40 as well, but the text is already "40", so nothing fires.
    const Row rows[] = {{30, 30, true}, {30, 30, false}, {50, 40, true}, {41, 40, false},
                        {-5, 1, true},  {0, 1, false},   {40, 40, true}};
    for (const Row &r : rows) {
        const auto before = seen.size();
        spin->SetValue(r.written);
        EXPECT_EQ(spin->Value(), r.shown) << "written " << r.written;
        EXPECT_EQ(spin->Text(), QString::number(r.shown));
        EXPECT_EQ(seen.size(), before + (r.fires ? 1 : 0)) << "written " << r.written;
    }
}

// Holds for limits never set as well as for two equal ones. Setting both to 7 therefore doesn't
// pin the field to 7: -3 is taken as written.
TEST_F(SpinEdit, EqualLimitsMeanNoLimit) {
    spin->SetValue(40000);
    EXPECT_EQ(spin->Value(), 40000);
    spin->SetValue(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(spin->Value(), std::numeric_limits<std::int32_t>::min());
    spin->SetMinValue(7);
    spin->SetMaxValue(7);
    spin->SetValue(-3);
    EXPECT_EQ(spin->Value(), -3);
}

TEST_F(SpinEdit, TextFromCodeFiresOnChange) {
    spin->SetText(QStringLiteral("12"));
    spin->SetText(QStringLiteral("12"));
    EXPECT_EQ(seen, (std::vector<std::int32_t>{12}));
}

// A step that would pass a limit stops on it: 4 + 2 gives 5, and 1 - 2 gives 0. Later steps count
// from there, so going down from 5 gives 3 and 1, not the earlier 4 and 2. A step that leaves the
// text as it was doesn't fire. `seen` isn't cleared between the buttons and the keys, so the
// second list includes the first.
TEST_F(SpinEdit, ButtonsAndArrowKeysStepByIncrementWithinTheLimits) {
    spin->SetMinValue(0);
    spin->SetMaxValue(5);
    spin->SetIncrement(2);
    spin->SetValue(2);
    seen.clear();
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 4);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 5);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton); // at the limit: the text stays
    EXPECT_EQ(spin->Value(), 5);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{4, 5}));

    ASSERT_TRUE(stdtest::Focus(spin->Editor()));
    QTest::keyClick(spin->Editor(), Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 3);
    QTest::keyClick(spin->Editor(), Qt::Key_Down);
    QTest::keyClick(spin->Editor(), Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 0);
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 0);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{4, 5, 3, 1, 0}));

    // The value is 0 with room to go up to 5, so only the read-only setting can hold this click
    // back.
    spin->SetReadOnly(true);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 0) << "a read-only field doesn't step";
}

TEST_F(SpinEdit, SteppingAnOutOfRangeTypedValueLandsInRange) {
    spin->SetMinValue(0);
    spin->SetMaxValue(5);
    Type(QStringLiteral("40000"));
    // The focus is still in the editor, so no correction on leaving has run before this step. The
    // result is the upper limit, not the 4 that was typed on the way.
    QTest::keyClick(spin->Editor(), Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 5);
}

TEST_F(SpinEdit, ValueWrittenInsideOnChangeFiresOnceMoreNested) {
    spin->SetMinValue(1);
    spin->SetMaxValue(40);
    spin->SetValue(8);
    int depth = 0, deepest = 0;
    seen.clear();
    // Like a handler that keeps its value below a bound: pushes back and reads again.
    spin->OnChange = [&](TObject *) {
        ++depth;
        deepest = std::max(deepest, depth);
        seen.push_back(spin->Value());
        // The write runs this handler again before SetValue returns. The nested run reads 19,
        // which is below 20, so it writes nothing and the nesting ends at depth 2.
        if (spin->Value() >= 20) spin->SetValue(19);
        seen.push_back(spin->Value());
        --depth;
    };
    Type(QStringLiteral("25"));
    // "2": seen 2, 2. "25": seen 25, then the nested run sees 19, 19, then the outer reads 19.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 2, 25, 19, 19, 19}));
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(spin->Text(), QStringLiteral("19"));

    // At the upper limit the push writes the text already shown: nothing nested fires.
    seen.clear();
    deepest = 0;
    spin->SetMaxValue(19);
    spin->OnChange = [&](TObject *) {
        ++depth;
        deepest = std::max(deepest, depth);
        seen.push_back(spin->Value());
        // From 18 this asks for 23 and gets 19, a new text, so one nested run follows. That run
        // asks for 24 and gets 19 again; since the text doesn't change, nothing fires and the
        // recursion stops.
        spin->SetValue(spin->Value() + 5); // kept at 19
        --depth;
    };
    spin->SetValue(18);
    // The field already shows 19 from the push, so this write doesn't call the handler and adds
    // nothing to `seen`.
    spin->SetValue(19);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{18, 19}));
    EXPECT_EQ(deepest, 2) << "18 pushed to 19 is one nested run; 19 pushed to 19 is none";
}

// The handler throws once for the typed key and once for the write from code. Both errors end up
// in `errors`; the second doesn't reach the caller of SetValue, and the new value stays in place.
TEST_F(SpinEdit, AnErrorInOnChangeReachesTheErrorReport) {
    spin->OnChange = [](TObject *) { throw ERangeError(); };
    Type(QStringLiteral("7"));
    spin->SetValue(3);
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Range check error"), QStringLiteral("Range check error")}));
    EXPECT_EQ(spin->Value(), 3) << "the control goes on";
}
