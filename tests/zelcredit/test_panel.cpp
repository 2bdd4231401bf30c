// The credits panel as a component: what a new panel holds, the rules of every property
// writer, published properties written by name, and loading from a form description.
#include "zc_support.h"

#include <QMetaProperty>

#include <memory>
#include <string>
#include <vector>

using namespace zelcredit;
using zctest::NoTimerLeft;

namespace {

// A small root form for form descriptions.
class TTestForm : public vcl::TForm {
    Q_OBJECT
public:
    explicit TTestForm(vcl::TComponent *owner) : vcl::TForm(owner) {}
};

// Each test gets a fresh panel without an owner, so whatever one test writes cannot reach the
// next. Tests that need a second panel create it beside this one, and both then use the same
// shared timer.
class PanelTest : public NoTimerLeft {
protected:
    void SetUp() override {
        NoTimerLeft::SetUp();
        panel = std::make_unique<TZelCredits>(nullptr);
    }
    void TearDown() override {
        // The panel has to go before the base teardown runs: a living panel keeps the shared timer
        // allocated, and the timer is freed only with its last panel.
        panel.reset();
        NoTimerLeft::TearDown();
    }
    std::unique_ptr<TZelCredits> panel;
};

// A published property's value as text: enumerators and colours by name, lists by their
// lines, fonts by name, events as assigned or not.
QString ReadBack(const QObject &o, const char *name) {
    const QMetaObject *mo = o.metaObject();
    const int index = mo->indexOfProperty(name);
    // An unknown name yields a marker text instead of stopping the test, so a misspelt or removed
    // property shows up as a plain mismatch in the comparison that called this.
    if (index < 0) return QStringLiteral("<no such property>");
    const QMetaProperty p = mo->property(index);
    const QVariant v = p.read(&o);
    // Enumerations are handled first because the variant then converts to an int that the
    // enumerator can turn into its key, as shEllipse. A number without a key gives an empty
    // string.
    if (p.isEnumType()) return QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
    const QMetaType t = v.metaType();
    // A colour with a name comes back as that name, such as clRed. One without comes back in
    // hexadecimal: 0x00123456 reads as $00123456.
    if (t == QMetaType::fromType<vcl::TColor>()) return vcl::ColorToString(v.value<vcl::TColor>());
    // The lines are joined, so a list of one and two becomes one|two. An empty list and a list
    // holding a single empty line both give an empty text and cannot be told apart here.
    if (t == QMetaType::fromType<vcl::TStringList *>()) return v.value<vcl::TStringList *>()->Lines().join('|');
    if (t == QMetaType::fromType<vcl::TFont *>()) return v.value<vcl::TFont *>()->Name();
    // Handlers cannot be compared with each other, so the event branches report only whether one
    // is set. No branch names TEndDragEvent: OnEndDrag can read as assigned only because its type
    // matches one of those tested here, and its handler takes the same arguments as a drop
    // handler.
    if (t == QMetaType::fromType<vcl::TNotifyEvent>()) return v.value<vcl::TNotifyEvent>() ? "assigned" : "none";
    if (t == QMetaType::fromType<vcl::TMouseEvent>()) return v.value<vcl::TMouseEvent>() ? "assigned" : "none";
    if (t == QMetaType::fromType<vcl::TMouseMoveEvent>()) return v.value<vcl::TMouseMoveEvent>() ? "assigned" : "none";
    if (t == QMetaType::fromType<vcl::TDragDropEvent>()) return v.value<vcl::TDragDropEvent>() ? "assigned" : "none";
    if (t == QMetaType::fromType<vcl::TDragOverEvent>()) return v.value<vcl::TDragOverEvent>() ? "assigned" : "none";
    // Whatever matched no branch above ends here: numbers in decimal, booleans as true or false,
    // and strings as they are.
    return v.toString();
}

// Every published property's value, About left out.
QStringList Snapshot(const QObject &o, const char *except) {
    QStringList out;
    const QMetaObject *mo = o.metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const char *name = mo->property(i).name();
        // objectName comes from QObject itself and is not one of the panel's published properties,
        // so it is skipped along with the excepted one.
        if (qstrcmp(name, except) == 0 || qstrcmp(name, "objectName") == 0) continue;
        // Each entry carries its property's name, as in ZelNumber=3, so when two snapshots differ
        // the failure message shows which property moved.
        out << QString::fromLatin1(name) + '=' + ReadBack(o, name);
    }
    return out;
}

} // namespace

// A new panel ---------------------------------------------------------------------------------

TEST_F(PanelTest, NewPanelHoldsItsDefaults) {
    // These defaults are also the baseline of the refusal rows further down: a refused write there
    // has to read back 3, 40, 100, 20 or 5. Changing a default means changing those rows too.
    EXPECT_EQ(panel->Width(), 185);
    EXPECT_EQ(panel->Height(), 41);
    EXPECT_EQ(panel->Color(), vcl::clBlack);
    EXPECT_EQ(panel->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_FALSE(panel->ParentFont()) << "the panel keeps a font of its own";
    EXPECT_EQ(panel->ZelNumber(), 3);
    EXPECT_EQ(panel->ZelShape(), shPolygon);
    EXPECT_EQ(panel->ZelShiftStay(), 100);
    EXPECT_EQ(panel->ZelFromColor(), vcl::clSilver);
    EXPECT_EQ(panel->ZelToColor(), vcl::clBlack);
    EXPECT_EQ(panel->ZelFromSize(), 20);
    EXPECT_EQ(panel->ZelToSize(), 5);
    EXPECT_EQ(panel->ZelMaxGradBands(), 40);
    EXPECT_EQ(panel->ZelCreditStyle(), csShrink);
    EXPECT_EQ(panel->ZelGradStyle(), gsUpDown);
    EXPECT_FALSE(panel->ZelCreditsOn());
    // This is an assertion that ends the test, because the next line goes through the pointer.
    ASSERT_NE(panel->ZelCredits(), nullptr);
    EXPECT_EQ(panel->ZelCredits()->Count(), 0);
    EXPECT_TRUE(panel->About().isEmpty());
    EXPECT_TRUE(panel->ShapesPending);
    EXPECT_EQ(panel->TextTop, 0);
    EXPECT_EQ(panel->ShiftCount, 0);
    ASSERT_NE(panel->FrameBitmap, nullptr);
    // The bitmap object exists from construction on, but it has no area until something gives it a
    // size.
    EXPECT_EQ(panel->FrameBitmap->Width(), 0);
    EXPECT_EQ(panel->FrameBitmap->Height(), 0);
    for (const TZelShapeRec &s : panel->Shapes) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s.X[k], 0);
            EXPECT_EQ(s.Y[k], 0);
            EXPECT_FALSE(s.XIncreasing[k]);
            EXPECT_FALSE(s.YIncreasing[k]);
        }
        EXPECT_EQ(s.Color, vcl::clBlack);
    }
    // The switch and the interval belong to the shared timer, not to the panel. They read true and
    // 50 here because this panel is the only one alive and so started that timer itself.
    EXPECT_TRUE(panel->ZelActive());
    EXPECT_EQ(panel->ZelInterval(), 50);
}

TEST_F(PanelTest, EveryConstructionReseedsTheGenerator) {
    // The fixture's panel was built before this line, so a generator seeded just once per process
    // would still hold 12345 after the second construction. The known value is what makes the
    // reseeding visible.
    vcl::RandSeed = 12345;
    TZelCredits other(nullptr);
    EXPECT_NE(vcl::RandSeed, 12345u);
}

TEST_F(PanelTest, PublishedPropertiesStandInPublishedOrder) {
    // The meta-object lists inherited properties before those of the derived class, and within a
    // class in declaration order. Adding, renaming or moving a published property anywhere in the
    // hierarchy therefore means editing this list.
    const QStringList expected = {
        "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext", "ZelActive", "ZelInterval",
        "OnTimerFired", "Align", "DragCursor", "Dragmode", "Enabled", "Font", "ShowHint", "OnClick", "OnDblClick",
        "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseUp", "OnMouseMove", "About", "ZelNumber",
        "ZelCredits", "ZelCreditsOn", "ZelShape", "ZelFromColor", "ZelToColor", "ZelShiftStay", "ZelMaxGradBands",
        "ZelCreditStyle", "ZelFromSize", "ZelToSize", "ZelGradStyle"};
    QStringList names;
    const QMetaObject *mo = panel->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i)
        if (qstrcmp(mo->property(i).name(), "objectName") != 0) names << mo->property(i).name();
    EXPECT_EQ(names, expected);
}

// Writer rules -----------------------------------------------------------------------------

namespace {

// One pair of property name and value, used both for a write and for an expected reading.
struct Write {
    const char *property;
    QVariant value;
};
struct SetterRow {
    // This becomes part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores.
    const char *name;
    std::vector<Write> writes;   // in this order, through the property system
    std::vector<Write> expected; // read back afterwards
};

// Every row starts from a new panel. A row that expects a refusal therefore looks for the
// constructor's default, unless an earlier write in the same row has changed it.
class SetterRules : public PanelTest, public ::testing::WithParamInterface<SetterRow> {};

} // namespace

TEST_P(SetterRules, AcceptOrRefuse) {
    const SetterRow &row = GetParam();
    // A refused value still makes setProperty return true, since the result tells only that the
    // property exists and took the type; the read-back decides. The order of writes counts because
    // each size writer compares with the other size at that moment. From -3 and -2, ToSize -3 goes
    // first, being below 20, and FromSize -2 then passes, being above -3. Turned round, FromSize
    // -2 would meet ToSize 5 and be refused.
    for (const Write &w : row.writes) EXPECT_TRUE(panel->setProperty(w.property, w.value)) << w.property;
    // Both sides are turned into int, which lets one comparison serve plain numbers and
    // enumerations alike.
    for (const Write &e : row.expected) EXPECT_EQ(panel->property(e.property).toInt(), e.value.toInt()) << e.property;
}

// The rows sit on both sides of each limit: ZelNumber takes 0 to 5, ZelMaxGradBands 2 to 32767,
// ZelShiftStay -32768 to 32767, and ZelFromSize must stay strictly above ZelToSize. The values
// beyond 16 bits show that the range is tested before narrowing: 65536 + 4 cut to 16 bits would be
// 4, a valid number, yet the panel has to keep 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetterRules,
    ::testing::Values(
        SetterRow{"NumberSixRefused", {{"ZelNumber", 6}}, {{"ZelNumber", 3}}},
        SetterRow{"NumberMinusOneRefused", {{"ZelNumber", -1}}, {{"ZelNumber", 3}}},
        SetterRow{"NumberZeroAccepted", {{"ZelNumber", 0}}, {{"ZelNumber", 0}}},
        SetterRow{"NumberFiveAccepted", {{"ZelNumber", 5}}, {{"ZelNumber", 5}}},
        SetterRow{"NumberBeyond16BitsRefused", {{"ZelNumber", 65536 + 4}}, {{"ZelNumber", 3}}},
        SetterRow{"BandsOneRefused", {{"ZelMaxGradBands", 1}}, {{"ZelMaxGradBands", 40}}},
        SetterRow{"BandsTwoAccepted", {{"ZelMaxGradBands", 2}}, {{"ZelMaxGradBands", 2}}},
        SetterRow{"BandsNegativeRefused", {{"ZelMaxGradBands", -7}}, {{"ZelMaxGradBands", 40}}},
        SetterRow{"BandsTopOf16BitsAccepted", {{"ZelMaxGradBands", 32767}}, {{"ZelMaxGradBands", 32767}}},
        SetterRow{"BandsBeyond16BitsRefused", {{"ZelMaxGradBands", 32768}}, {{"ZelMaxGradBands", 40}}},
        SetterRow{"StayNegativeAccepted", {{"ZelShiftStay", -5}}, {{"ZelShiftStay", -5}}},
        SetterRow{"StayEnds", {{"ZelShiftStay", -32768}, {"ZelShiftStay", 32767}}, {{"ZelShiftStay", 32767}}},
        SetterRow{"StayBeyond16BitsRefused", {{"ZelShiftStay", 32768}, {"ZelShiftStay", -32769}}, {{"ZelShiftStay", 100}}},
        SetterRow{"ToSizeEqualToFromRefused", {{"ZelToSize", 20}}, {{"ZelToSize", 5}}},
        SetterRow{"ToSizeBelowFromAccepted", {{"ZelToSize", 19}}, {{"ZelToSize", 19}}},
        SetterRow{"FromSizeEqualToToRefused", {{"ZelToSize", 19}, {"ZelFromSize", 19}}, {{"ZelFromSize", 20}, {"ZelToSize", 19}}},
        SetterRow{"FromSizeAboveToAccepted", {{"ZelToSize", 19}, {"ZelFromSize", 25}}, {{"ZelFromSize", 25}, {"ZelToSize", 19}}},
        SetterRow{"FromSizeBelowToRefused", {{"ZelFromSize", 4}}, {{"ZelFromSize", 20}}},
        SetterRow{"SizesMayGoNegative", {{"ZelToSize", -3}, {"ZelFromSize", -2}}, {{"ZelFromSize", -2}, {"ZelToSize", -3}}},
        SetterRow{"SizesBeyond16BitsRefused", {{"ZelFromSize", 32768}, {"ZelToSize", -32769}}, {{"ZelFromSize", 20}, {"ZelToSize", 5}}},
        SetterRow{"CreditStyleNormal", {{"ZelCreditStyle", int(csNormal)}}, {{"ZelCreditStyle", int(csNormal)}}},
        SetterRow{"UnknownCreditStyleRefused", {{"ZelCreditStyle", 7}}, {{"ZelCreditStyle", int(csShrink)}}},
        SetterRow{"UnknownGradStyleRefused", {{"ZelGradStyle", 8}}, {{"ZelGradStyle", int(gsUpDown)}}},
        SetterRow{"UnknownShapeRefused", {{"ZelShape", 7}}, {{"ZelShape", int(shPolygon)}}}),
    [](const ::testing::TestParamInfo<SetterRow> &info) { return std::string(info.param.name); });

namespace {
class ShapeKindRule : public PanelTest, public ::testing::WithParamInterface<TZelShape> {};
} // namespace

TEST_P(ShapeKindRule, GivesEveryShapeTheKindAlsoBeyondZelNumber) {
    const TZelShape kind = GetParam();
    // With the number at 1, the loop below still looks at the whole array, so a writer that
    // stopped at ZelNumber would leave later shapes with the old kind and fail.
    panel->SetZelNumber(1);
    if (kind == shPolygon) panel->SetZelShape(shEllipse); // so that polygon is a change
    panel->SetZelShape(kind);
    EXPECT_EQ(panel->ZelShape(), kind);
    for (const TZelShapeRec &s : panel->Shapes) EXPECT_EQ(s.Kind, kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShapeKindRule,
                         ::testing::Values(shEllipse, shPie, shPolygon, shRndRectangle, shRectangle));

TEST_F(PanelTest, SameShapeWrittenAgainDoesNothing) {
    // The kinds are set behind the property's back to a value it does not hold. If the writer ran
    // its assignment again, they would turn back into shPolygon.
    for (TZelShapeRec &s : panel->Shapes) s.Kind = shPie;
    panel->SetZelShape(shPolygon); // the value it holds
    for (const TZelShapeRec &s : panel->Shapes) EXPECT_EQ(s.Kind, shPie);
}

TEST_F(PanelTest, RandomKindsAreShuffledOnlyOnChange) {
    for (TZelShape random : {shRandom, shRandomShift}) {
        SCOPED_TRACE(int(random));
        // Each pass starts from a fixed kind, so that writing the random one is a real change the
        // writer has to act on, also in the second pass.
        panel->SetZelShape(shEllipse);
        // A value other than zero is planted here so that the reset to 0 can be seen; the 9
        // further down does the same for the write that must not reset.
        panel->ShiftCount = 40;
        const std::uint32_t seed = 777;
        vcl::RandSeed = seed;
        panel->SetZelShape(random);
        EXPECT_EQ(zctest::DrawsSince(seed), 5) << "one draw per shape";
        EXPECT_EQ(panel->ShiftCount, 0);
        panel->ShiftCount = 9;
        panel->SetZelShape(random);
        // The count still runs from the same seed, so it stays at 5 only if the second write drew
        // nothing; another shuffle would bring it to 10.
        EXPECT_EQ(zctest::DrawsSince(seed), 5) << "writing it again draws nothing";
        EXPECT_EQ(panel->ShiftCount, 9);
    }
}

TEST_F(PanelTest, CreditsOnRestartsTheTextOnlyWhenSwitchedOn) {
    panel->SetHeight(60);
    panel->SetZelCreditsOn(true);
    EXPECT_EQ(panel->TextTop, 60) << "the text starts at the bottom edge";
    // The 7 stands for text that has already scrolled. It matches neither height used in this
    // test, so a restart could not go unnoticed.
    panel->TextTop = 7;
    panel->SetZelCreditsOn(true);
    EXPECT_EQ(panel->TextTop, 7) << "already on: no restart";
    panel->SetZelCreditsOn(false);
    EXPECT_FALSE(panel->ZelCreditsOn());
    EXPECT_EQ(panel->TextTop, 7) << "switching off only stores";
    // A new height before the second start shows that the position is taken from the height at the
    // moment of switching on, 90, and not remembered as 60.
    panel->SetHeight(90);
    panel->SetZelCreditsOn(true);
    EXPECT_EQ(panel->TextTop, 90);
}

TEST_F(PanelTest, CreditsAreCopiedIn) {
    vcl::TStringList other;
    other.Add(QStringLiteral("First line"));
    other.Add(QString(300, QLatin1Char('x')));
    panel->TextTop = 13;
    // The pointer is taken before the assignment, so the comparison after it shows that the lines
    // were copied into the existing list and the list was not exchanged.
    vcl::TStringList *own = panel->ZelCredits();
    panel->SetZelCredits(&other);
    EXPECT_EQ(panel->ZelCredits(), own) << "the panel keeps its own list";
    ASSERT_EQ(own->Count(), 2);
    EXPECT_EQ(own->Strings(0), QStringLiteral("First line"));
    EXPECT_EQ(own->Strings(1).size(), 255) << "lines are cut to 255 characters";
    EXPECT_EQ(panel->TextTop, 13) << "the text position stays";
    other.Clear();
    EXPECT_EQ(own->Count(), 2) << "later changes of the given list stay there";
    // By name too, as a host program or property browser writes it.
    other.Add(QStringLiteral("Only"));
    // The variant carries only a pointer, yet the same copying has to happen. The result is the
    // single line, not three, so the old contents are replaced and not added to.
    EXPECT_TRUE(panel->setProperty("ZelCredits", QVariant::fromValue(&other)));
    EXPECT_EQ(own->Lines(), QStringList{QStringLiteral("Only")});
}

TEST_F(PanelTest, AboutChangesNothingElse) {
    // The snapshot covers the published values; ShiftCount and ShapesPending are not among them
    // and are checked separately below.
    const QStringList before = Snapshot(*panel, "About");
    const int shift = panel->ShiftCount;
    panel->SetAbout(QStringLiteral("Credits panel, by the house"));
    EXPECT_EQ(panel->About(), QStringLiteral("Credits panel, by the house"));
    panel->SetAbout(QString(400, QLatin1Char('a')));
    EXPECT_EQ(panel->About().size(), 255);
    EXPECT_EQ(Snapshot(*panel, "About"), before);
    EXPECT_EQ(panel->ShiftCount, shift);
    EXPECT_TRUE(panel->ShapesPending);
}

// Writing published properties by name -----------------------------------------------------------

namespace {

struct ByNameRow {
    // The name also serves as the test's name, so a property can have only one row.
    const char *property;
    QVariant value;
    // This is the text that ReadBack gives, which can look different from the value written: a
    // font is expected as its name and a handler as the word assigned.
    QString readBack;
};

class ByName : public PanelTest, public ::testing::WithParamInterface<ByNameRow> {};

vcl::TNotifyEvent SomeNotify() {
    // An empty body is enough, since ReadBack asks only whether a handler is set and never calls
    // it.
    return vcl::TNotifyEvent([](vcl::TObject *) {});
}

} // namespace

TEST_P(ByName, WritesAndReadsBack) {
    const ByNameRow &row = GetParam();
    EXPECT_TRUE(panel->setProperty(row.property, row.value));
    // This comparison is the real check, because the write above returns true for a refused value
    // too. Row values should therefore differ from the defaults, as ZelNumber 4 does from 3.
    EXPECT_EQ(ReadBack(*panel, row.property), row.readBack);
}

namespace {
vcl::TStringList *SomeLines() {
    // The list is static because the rows are built before the tests run and hold just its
    // address, which has to stay valid until the panel copies the lines. The font below is static
    // for the same reason.
    static vcl::TStringList lines;
    lines.SetLines({QStringLiteral("one"), QStringLiteral("two")});
    return &lines;
}
vcl::TFont *SomeFont() {
    static vcl::TFont font;
    font.SetName(QStringLiteral("Courier New"));
    return &font;
}
} // namespace

// The rows follow the published order of the list checked above, one for each property; a new
// property needs its row added by hand. Enumerations are written by key name, as a form
// description has them. The sizes suit a fresh panel: 30 is above the ToSize of 5, and 8 is below
// the FromSize of 20.
INSTANTIATE_TEST_SUITE_P(
    Properties, ByName,
    ::testing::Values(
        ByNameRow{"Name", QStringLiteral("Credits1"), "Credits1"}, ByNameRow{"Tag", 7, "7"},
        ByNameRow{"Left", 10, "10"}, ByNameRow{"Top", 20, "20"}, ByNameRow{"Width", 300, "300"},
        ByNameRow{"Height", 120, "120"}, ByNameRow{"Cursor", QStringLiteral("crHandPoint"), "crHandPoint"},
        ByNameRow{"Hint", QStringLiteral("tip"), "tip"}, ByNameRow{"HelpContext", 12, "12"},
        ByNameRow{"ZelActive", false, "false"}, ByNameRow{"ZelInterval", 20, "20"},
        ByNameRow{"OnTimerFired", QVariant::fromValue(SomeNotify()), "assigned"},
        ByNameRow{"Align", QStringLiteral("alClient"), "alClient"},
        ByNameRow{"DragCursor", QStringLiteral("crNoDrop"), "crNoDrop"},
        ByNameRow{"Dragmode", QStringLiteral("dmAutomatic"), "dmAutomatic"}, ByNameRow{"Enabled", false, "false"},
        ByNameRow{"Font", QVariant::fromValue(SomeFont()), "Courier New"}, ByNameRow{"ShowHint", true, "true"},
        ByNameRow{"OnClick", QVariant::fromValue(SomeNotify()), "assigned"},
        ByNameRow{"OnDblClick", QVariant::fromValue(SomeNotify()), "assigned"},
        ByNameRow{"OnDragDrop", QVariant::fromValue(vcl::TDragDropEvent([](vcl::TObject *, vcl::TObject *, int, int) {})),
                  "assigned"},
        ByNameRow{"OnDragOver",
                  QVariant::fromValue(vcl::TDragOverEvent(
                      [](vcl::TObject *, vcl::TObject *, int, int, vcl::TDragState, bool &) {})),
                  "assigned"},
        ByNameRow{"OnEndDrag", QVariant::fromValue(vcl::TEndDragEvent([](vcl::TObject *, vcl::TObject *, int, int) {})),
                  "assigned"},
        ByNameRow{"OnMouseDown",
                  QVariant::fromValue(vcl::TMouseEvent([](vcl::TObject *, vcl::TMouseButton, vcl::TShiftState, int, int) {})),
                  "assigned"},
        ByNameRow{"OnMouseUp",
                  QVariant::fromValue(vcl::TMouseEvent([](vcl::TObject *, vcl::TMouseButton, vcl::TShiftState, int, int) {})),
                  "assigned"},
        ByNameRow{"OnMouseMove",
                  QVariant::fromValue(vcl::TMouseMoveEvent([](vcl::TObject *, vcl::TShiftState, int, int) {})),
                  "assigned"},
        ByNameRow{"About", QStringLiteral("by us"), "by us"}, ByNameRow{"ZelNumber", 4, "4"},
        ByNameRow{"ZelCredits", QVariant::fromValue(SomeLines()), "one|two"},
        ByNameRow{"ZelCreditsOn", true, "true"}, ByNameRow{"ZelShape", QStringLiteral("shEllipse"), "shEllipse"},
        ByNameRow{"ZelFromColor", QStringLiteral("clRed"), "clRed"},
        ByNameRow{"ZelToColor", 0x00123456, "$00123456"}, ByNameRow{"ZelShiftStay", 75, "75"},
        ByNameRow{"ZelMaxGradBands", 12, "12"}, ByNameRow{"ZelCreditStyle", QStringLiteral("csNormal"), "csNormal"},
        ByNameRow{"ZelFromSize", 30, "30"}, ByNameRow{"ZelToSize", 8, "8"},
        ByNameRow{"ZelGradStyle", QStringLiteral("gsDiag1Middle"), "gsDiag1Middle"}),
    [](const ::testing::TestParamInfo<ByNameRow> &info) { return std::string(info.param.property); });

// Form descriptions ---------------------------------------------------------------------------

namespace {

// Panels in these tests belong to the form, either through loading or by being created with it as
// owner, and are freed with it.
class FormTest : public NoTimerLeft {
protected:
    void SetUp() override {
        NoTimerLeft::SetUp();
        // Registration comes before any reading, as a description names the panel's class only by
        // text. It runs again for each test, so repeated calls have to be harmless.
        Register();
        form = std::make_unique<TTestForm>(nullptr);
        form->setObjectName(QStringLiteral("TestForm"));
    }
    void TearDown() override {
        // Destroying the form destroys its panels, which releases the shared timer before the base
        // teardown.
        form.reset();
        NoTimerLeft::TearDown();
    }
    // The body is pasted between the object line and its end, so it must consist of whole lines,
    // each closed by a line break. The returned panel belongs to the form and must not be deleted
    // by the caller; the result is null if no panel of that name and type was made.
    TZelCredits *Load(const QString &panelBody) {
        vcl::ReadComponent(QStringLiteral("object TestForm: TTestForm\n"
                                          "  object Credits: TZelCredits\n") +
                               panelBody +
                               QStringLiteral("  end\n"
                                              "end\n"),
                           form.get());
        return qobject_cast<TZelCredits *>(form->FindComponent(QStringLiteral("Credits")));
    }
    std::unique_ptr<TTestForm> form;
};

} // namespace

TEST_F(FormTest, StoredSizesAreTestedInTheOrderTheyAreRead) {
    // As a pair, 4 and 2 would be valid, but they are applied one at a time. FromSize 4 meets the
    // default 5 and is dropped, then ToSize 2 is below the kept 20 and passes, which leaves 20 and
    // 2.
    TZelCredits *p = Load(QStringLiteral("    ZelFromSize = 4\n"
                                         "    ZelToSize = 2\n"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ZelFromSize(), 20) << "4 is not above the ToSize of that moment (5)";
    EXPECT_EQ(p->ZelToSize(), 2);
}

TEST_F(FormTest, DemoStoredToSizeIsAccepted) {
    TZelCredits *p = Load(QStringLiteral("    ZelToSize = 8\n"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ZelFromSize(), 20);
    EXPECT_EQ(p->ZelToSize(), 8);
}

TEST_F(FormTest, LoadedShapeDoesNotShowBeforeTheFirstFrame) {
    TZelCredits *p = Load(QStringLiteral("    ZelNumber = 5\n"
                                         "    ZelShape = shEllipse\n"
                                         "    ZelCredits.Strings = (\n"
                                         "      'First line'\n"
                                         "      '')\n"
                                         "    ZelCreditsOn = True\n"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ZelNumber(), 5);
    // The empty string in the description has to survive as a line of its own; the credits can
    // contain blank lines.
    EXPECT_EQ(p->ZelCredits()->Lines(), (QStringList{QStringLiteral("First line"), QString()}));
    EXPECT_TRUE(p->ZelCreditsOn());
    // The timer is switched off and the tick called by hand, so exactly one frame is worked out
    // before the checks.
    p->SetZelActive(false);
    p->TimerFired();
    EXPECT_EQ(p->ZelShape(), shEllipse) << "the property still reads the loaded value";
    // After loading, the property and the shape records disagree. Writing shEllipse again would
    // not bring them together, because the writer ignores the value it already holds; a different
    // kind would.
    for (const TZelShapeRec &s : p->Shapes) EXPECT_EQ(s.Kind, shPolygon) << "the first frame placed polygons";
}

TEST_F(FormTest, WrittenPanelKeepsOnlyValuesOffTheirDefaultsAndReadsBack) {
    // The form owns this panel, so a plain pointer is enough: either the delete below or the
    // form's own destruction frees it.
    auto *p = new TZelCredits(form.get());
    p->setObjectName(QStringLiteral("Credits"));
    p->SetZelNumber(5);
    p->SetZelGradStyle(gsDiag1Middle);
    p->SetZelShiftStay(75);
    p->SetZelFromColor(vcl::clRed);
    p->SetZelInterval(20);
    const QString text = vcl::WriteComponent(form.get());
    EXPECT_TRUE(text.contains(QStringLiteral("ZelNumber = 5"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("ZelGradStyle = gsDiag1Middle"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("ZelFromColor = clRed"))) << qPrintable(text);
    // ZelToColor was not touched in this test and is written all the same, unlike the untouched
    // properties in the loop below.
    EXPECT_TRUE(text.contains(QStringLiteral("ZelToColor = clBlack"))) << "colours have no default: " << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("ZelInterval = 20"))) << qPrintable(text);
    for (const char *left : {"ZelFromSize", "ZelToSize", "ZelMaxGradBands", "ZelCreditsOn", "ZelShape =", "ZelActive"})
        EXPECT_FALSE(text.contains(QLatin1String(left))) << left << " holds its default: " << qPrintable(text);

    // Deleting the panel frees the shared timer as well, since no other panel is alive. Without
    // this the interval of 20 checked at the end could come from the timer still running and not
    // from the text.
    delete p;
    TTestForm again(nullptr);
    again.setObjectName(QStringLiteral("TestForm"));
    vcl::ReadComponent(text, &again);
    auto *q = qobject_cast<TZelCredits *>(again.FindComponent(QStringLiteral("Credits")));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->ZelNumber(), 5);
    EXPECT_EQ(q->ZelGradStyle(), gsDiag1Middle);
    EXPECT_EQ(q->ZelShiftStay(), 75);
    EXPECT_EQ(q->ZelFromColor(), vcl::clRed);
    EXPECT_EQ(q->ZelInterval(), 20);
}

#include "test_panel.moc"
