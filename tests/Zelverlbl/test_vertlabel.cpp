// The vertical label: its defaults and published properties, the setters' fills and
// repaints, the drawing passes (recorded on the label's canvas during real paints), the
// self-sizing, user-perceived characters, and the two labels of the demo form loaded from
// their description and looked at on screen.
#include "support/settle.h"
#include "Zelverlbl/Zelverlbl.h"

#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMetaProperty>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace vcl;
using namespace Zelverlbl;

// A form class that descriptions in these tests are read into.
class TVertLabelForm : public TForm {
    Q_OBJECT
public:
    // Q_OBJECT in a .cpp file needs the generated code compiled into the same file, which is why
    // the file ends by including its own .moc.
    explicit TVertLabelForm(TComponent *owner) : TForm(owner) {}
};

namespace {

using zeltest::Settle;

// Makes both class names known to the reader of descriptions. The initialiser of a function-local
// static runs once, so each streaming test can call this first, in whatever order or selection the
// tests run, and nothing is registered twice.
void RegisterTestClasses() {
    static const bool once = [] {
        Zelverlbl::Register();
        RegisterClass<TVertLabelForm>();
        return true;
    }();
    (void)once;
}

// Keeps the text calls in the order they were drawn and drops other operations such as FillRect.
// The tests read passes and characters from the position of a call in this list, so the order must
// stay as recorded.
std::vector<TCanvasCall> TextCalls(const std::vector<TCanvasCall> &calls) {
    std::vector<TCanvasCall> out;
    for (const TCanvasCall &c : calls)
        if (c.Op == QLatin1String("TextOut")) out.push_back(c);
    return out;
}

// A label on a shown form, with a recorder on its canvas and a second canvas that measures
// text in the label's font.
class VertLabel : public ::testing::Test {
protected:
    // The form is shown and exposed before the label exists, so what the tests look at comes from
    // real platform paints. The recorder goes on last, after a Settle, which leaves the paints
    // caused by this set-up out of it. The position 7, 5 is what the sizing tests expect to find
    // unchanged.
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(10, 10, 420, 640);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        label = new TZelVertLabel(form);
        label->SetParent(form);
        label->SetLeft(7);
        label->SetTop(5);
        label->Font()->SetName(QStringLiteral("Arial"));
        label->Font()->SetHeight(-20);
        label->Font()->SetColor(clBlack);
        label->SetCaption(QStringLiteral("ABC"));
        Settle(10);
        label->Canvas().SetRecorder(&rec);
    }
    // The label was created with the form as its owner, so deleting the form takes the label with
    // it and nothing else may delete it. The recorder comes off while the label still exists.
    void TearDown() override {
        label->Canvas().SetRecorder(nullptr);
        delete form;
    }

    // The canvas that measures, in the label's font as it is now.
    TCanvas &Meter() {
        // The font is copied at the call, not followed afterwards: a test that changes the label's
        // font has to call Meter() again before it measures. The reference returned is to the same
        // canvas each time, so an earlier one sees the new font too.
        meter.Font().Assign(*label->Font());
        return meter;
    }

    // One platform paint of the settled label, now; returns what it drew. The size the
    // paint set is applied afterwards.
    std::vector<TCanvasCall> PaintOnce() {
        // The order matters. The first Settle uses up paints and resizes still queued, so that
        // Clear leaves an empty list; repaint() then paints at once instead of queuing. The calls
        // are copied before the second Settle, because a size set by this paint can bring on
        // another paint, which would be recorded behind it.
        Settle(10);
        rec.Clear();
        label->Invalidate();
        label->Widget()->repaint();
        std::vector<TCanvasCall> calls = rec.Calls;
        Settle(10);
        return calls;
    }

    // Lets every queued paint and resize run; the label must come to rest.
    void SettleFully() {
        // Two rounds: the first lets changes work themselves out, the second must pass with no
        // paint and no change of bounds. As a paint sets the size and a new size asks for a paint,
        // a label that never agreed with itself would go round for ever, and this is where it
        // shows.
        Settle(20);
        const int paints = label->PaintCount();
        const TRect bounds = label->BoundsRect();
        Settle(20);
        EXPECT_EQ(label->PaintCount(), paints) << "the label keeps repainting itself";
        EXPECT_EQ(label->BoundsRect(), bounds) << "the label keeps changing its size";
    }

    TForm *form = nullptr;
    TZelVertLabel *label = nullptr;
    // Holds whatever the label's canvas draws, a setter's direct fill as well as a paint, and
    // grows until Clear is called. A test that reads it directly must clear it just before the
    // step it is about.
    TCanvasRecorder rec;
    // Separate from the label's own canvas, so measuring neither changes the font the label draws
    // with nor adds to the recorded calls.
    TCanvas meter;
};

} // namespace

// Life cycle and published properties ----------------------------------------------------------

TEST(VertLabelLifeCycle, NewLabelHasItsStartingValues) {
    // No owner, parent or form here, so the values seen are the constructor's own and nothing has
    // been taken from a parent.
    TZelVertLabel l(nullptr);
    EXPECT_TRUE(l.Transparent());
    EXPECT_TRUE(l.AutoSize());
    EXPECT_EQ(l.ZelDirection(), drForward);
    EXPECT_EQ(l.ZelSqueeze(), 2);
    EXPECT_FALSE(l.ZelShadow());
    EXPECT_EQ(l.ZelShadowOffset(), 3);
    EXPECT_EQ(l.ZelShadowColor(), clGray);
    EXPECT_EQ(l.Zel3DEffect(), efNormal);
    EXPECT_EQ(l.ZelShadowDirection(), sdRight);
    EXPECT_TRUE(l.About().isEmpty());
    EXPECT_EQ(l.Align(), alNone);
    EXPECT_EQ(l.DragMode(), dmManual);
    EXPECT_EQ(l.PaintCount(), 0) << "nothing is drawn before the label is shown";
}

// The tests elsewhere in this file compare enumerators by name and would pass after a reordering;
// the numbers themselves and the one-byte size are held here.
TEST(VertLabelLifeCycle, EnumerationsHaveTheirOrdinals) {
    EXPECT_EQ(int(drForward), 0);
    EXPECT_EQ(int(drBackward), 1);
    EXPECT_EQ(int(drUp), 2);
    EXPECT_EQ(int(drDown), 3);
    EXPECT_EQ(int(efNormal), 0);
    EXPECT_EQ(int(efRaised), 1);
    EXPECT_EQ(int(efLowered), 2);
    EXPECT_EQ(int(sdRight), 0);
    EXPECT_EQ(int(sdLeft), 1);
    static_assert(sizeof(TZelDirection) == 1 && sizeof(TZel3DEffect) == 1 && sizeof(TZelShadowDirection) == 1);
}

TEST(VertLabelLifeCycle, PublishesItsPropertiesInOrder) {
    // The spelling counts, not just the order: Autosize and Dragmode are published with a small
    // letter where the C++ accessors AutoSize and DragMode have a capital.
    const QStringList expected = {
        "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint",
        "Align", "Autosize", "Caption", "Color", "DragCursor", "Dragmode", "Enabled", "Font",
        "ParentColor", "ParentFont", "ParentShowHint", "Transparent", "ShowHint", "Visible",
        "WordWrap", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag",
        "OnMouseDown", "OnMouseMove", "OnMouseUp", "About", "ZelDirection", "ZelSqueeze",
        "ZelShadow", "ZelShadowOffset", "ZelShadowColor", "Zel3DEffect", "ZelShadowDirection"};
    const QMetaObject &mo = TZelVertLabel::staticMetaObject;
    QStringList names;
    // Qt numbers the properties of a base class before those of the class derived from it.
    // Starting at QObject's own count therefore leaves out objectName and gives the rest in order
    // of declaration, base classes first.
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo.propertyCount(); ++i)
        names << QString::fromLatin1(mo.property(i).name());
    EXPECT_EQ(names, expected);
}

// setProperty returns false for a name the class doesn't declare, and makes a dynamic property of
// it instead. Each EXPECT_TRUE thus checks that the name is published, and the getters below check
// that the value arrived in the label itself.
TEST(VertLabelLifeCycle, PropertiesAreSetByName) {
    TZelVertLabel l(nullptr);
    EXPECT_TRUE(l.setProperty("ZelDirection", QVariant::fromValue(drUp)));
    EXPECT_TRUE(l.setProperty("ZelSqueeze", -7));
    EXPECT_TRUE(l.setProperty("ZelShadowOffset", -32768));
    EXPECT_TRUE(l.setProperty("ZelShadowColor", QVariant::fromValue(clRed)));
    EXPECT_TRUE(l.setProperty("Zel3DEffect", QVariant::fromValue(efLowered)));
    EXPECT_TRUE(l.setProperty("ZelShadowDirection", QVariant::fromValue(sdLeft)));
    EXPECT_TRUE(l.setProperty("ZelShadow", true));
    EXPECT_TRUE(l.setProperty("Autosize", false));
    EXPECT_TRUE(l.setProperty("Dragmode", QVariant::fromValue(dmAutomatic)));
    EXPECT_EQ(l.ZelDirection(), drUp);
    EXPECT_EQ(l.ZelSqueeze(), -7) << "no setter limits its value";
    EXPECT_EQ(l.ZelShadowOffset(), -32768);
    EXPECT_EQ(l.ZelShadowColor(), clRed);
    EXPECT_EQ(l.Zel3DEffect(), efLowered);
    EXPECT_EQ(l.ZelShadowDirection(), sdLeft);
    EXPECT_TRUE(l.ZelShadow());
    EXPECT_FALSE(l.AutoSize());
    EXPECT_EQ(l.DragMode(), dmAutomatic);
}

// 300 characters go in and the first 255 remain, for About and for Caption alike. The tests of
// very tall and very wide labels depend on this limit, as no caption can be longer than 255.
TEST(VertLabelLifeCycle, AboutIsKeptAndCutTo255Characters) {
    TZelVertLabel l(nullptr);
    l.SetAbout(QString(300, QLatin1Char('x')));
    EXPECT_EQ(l.About(), QString(255, QLatin1Char('x')));
    l.SetCaption(QString(300, QLatin1Char('y')));
    EXPECT_EQ(l.Caption().size(), 255);
}

// Streaming ---------------------------------------------------------------------------------

TEST(VertLabelStreaming, NewLabelStoresOnlyWhatDiffersFromTheDeclaredDefaults) {
    RegisterTestClasses();
    TVertLabelForm form(nullptr);
    auto *l = new TZelVertLabel(&form);
    l->SetName(QStringLiteral("ZelVertLabel1"));
    l->SetParent(&form);
    const QString text = WriteComponent(&form);
    // The trailing space in "ZelShadow " is needed: without it the entry would also match
    // ZelShadowOffset, ZelShadowColor and ZelShadowDirection, and a failure would name the wrong
    // property. The search runs over the text of the whole form, so the form mustn't write any of
    // these names either.
    for (const char *name : {"Autosize", "Transparent", "ZelDirection", "ZelSqueeze", "ZelShadow ", "ZelShadowOffset", "ZelShadowColor",
                             "Zel3DEffect", "ZelShadowDirection", "Dragmode", "DragCursor", "Align",
                             "WordWrap", "Visible", "Enabled"})
        EXPECT_FALSE(text.contains(QLatin1String(name))) << name << " written:\n" << text.toStdString();
}

TEST(VertLabelStreaming, OwnPropertiesRoundTrip) {
    RegisterTestClasses();
    TVertLabelForm form(nullptr);
    auto *l = new TZelVertLabel(&form);
    l->SetName(QStringLiteral("ZelVertLabel1"));
    l->SetParent(&form);
    // The apostrophe is there on purpose: strings in a description stand between apostrophes, so
    // one inside the text has to be written in a way the reader can tell from the closing one.
    l->SetAbout(QStringLiteral("Vertical label, it's here"));
    // Each value from here on differs from the one a new label starts with. A value equal to its
    // default would be left out of the text, and reading it back would prove nothing. -32768 is
    // the lowest number sixteen bits can hold.
    l->SetZelDirection(drUp);
    l->SetZelSqueeze(-4);
    l->SetZelShadow(true);
    l->SetZelShadowOffset(-32768);
    l->SetZelShadowColor(TColor(0x123456));
    l->SetZel3DEffect(efRaised);
    l->SetZelShadowDirection(sdLeft);
    const QString text = WriteComponent(&form);

    // A second, empty form: the label found on it can only have come from the text. The first form
    // stays alive, since its label is still compared with below.
    TVertLabelForm again(nullptr);
    ReadComponent(text, &again);
    auto *r = qobject_cast<TZelVertLabel *>(again.FindComponent(QStringLiteral("ZelVertLabel1")));
    ASSERT_NE(r, nullptr) << text.toStdString();
    EXPECT_EQ(r->About(), l->About());
    EXPECT_EQ(r->ZelDirection(), drUp);
    EXPECT_EQ(r->ZelSqueeze(), -4);
    EXPECT_TRUE(r->ZelShadow());
    EXPECT_EQ(r->ZelShadowOffset(), -32768);
    EXPECT_EQ(r->ZelShadowColor(), TColor(0x123456));
    EXPECT_EQ(r->Zel3DEffect(), efRaised);
    EXPECT_EQ(r->ZelShadowDirection(), sdLeft);
}

TEST(VertLabelStreaming, AutosizeAndTransparentOffAreStoredAndReadBack) {
    // A new label has both on; switched off, they are stored and survive the round trip.
    RegisterTestClasses();
    TVertLabelForm form(nullptr);
    auto *l = new TZelVertLabel(&form);
    l->SetName(QStringLiteral("ZelVertLabel1"));
    // The label gets no SetParent here; that the form owns it is expected to be enough for it to
    // be written.
    l->SetAutoSize(false);
    l->SetTransparent(false);
    const QString text = WriteComponent(&form);
    EXPECT_TRUE(text.contains(QStringLiteral("Autosize = False"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Transparent = False"))) << text.toStdString();
    TVertLabelForm again(nullptr);
    ReadComponent(text, &again);
    auto *r = qobject_cast<TZelVertLabel *>(again.FindComponent(QStringLiteral("ZelVertLabel1")));
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->AutoSize());
    EXPECT_FALSE(r->Transparent());
}

TEST(VertLabelStreaming, FontAndColourTakenFromTheParentStayTakenFromIt) {
    RegisterTestClasses();
    TVertLabelForm form(nullptr);
    // Set before the label gets its parent, so that the label's -20 is a value taken over and not
    // one of its own. The two ASSERTs further down make sure of that before the text is looked at.
    form.Font()->SetHeight(-20);
    auto *l = new TZelVertLabel(&form);
    l->SetName(QStringLiteral("ZelVertLabel1"));
    l->SetParent(&form);
    ASSERT_TRUE(l->ParentFont());
    ASSERT_EQ(l->Font()->Height(), -20);
    const QString text = WriteComponent(&form);
    // The form comes first in the text, with font and colour lines of its own. Cutting at the
    // label's name leaves only the part in which such lines would mean that a borrowed value had
    // been stored as the label's own.
    const QString labelPart = text.mid(text.indexOf(QStringLiteral("ZelVertLabel1")));
    EXPECT_FALSE(labelPart.contains(QStringLiteral("Font."))) << text.toStdString();
    EXPECT_FALSE(labelPart.contains(QStringLiteral("Color ="))) << text.toStdString();

    TVertLabelForm again(nullptr);
    ReadComponent(text, &again);
    auto *r = qobject_cast<TZelVertLabel *>(again.FindComponent(QStringLiteral("ZelVertLabel1")));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->ParentFont());
    EXPECT_TRUE(r->ParentColor());
    EXPECT_EQ(r->Font()->Height(), -20);
    // Writing the form that was read must give the same text to the letter. A label that made the
    // font or colour its own while reading would add lines here, although its height of -20 still
    // looked right.
    EXPECT_EQ(WriteComponent(&again).toStdString(), text.toStdString());
}

// 32768 is one more than a signed sixteen-bit property can hold. It must be refused and not
// wrapped round to -32768, and the label begun before the error must be gone from the form
// afterwards, which is what the count of 0 checks.
TEST(VertLabelStreaming, OutOfRangeSixteenBitValueIsAReadError) {
    RegisterTestClasses();
    TVertLabelForm form(nullptr);
    EXPECT_THROW(ReadComponent(QStringLiteral("object F: TVertLabelForm\n"
                                              "  object L: TZelVertLabel\n"
                                              "    ZelSqueeze = 32768\n"
                                              "  end\n"
                                              "end\n"),
                               &form),
                 EReadError);
    EXPECT_EQ(form.ComponentCount(), 0);
}

// Layout of the caption ---------------------------------------------------------------------

struct LayoutRow {
    TZelDirection Direction;
    const char *Caption;
    const char *Expected; // the characters drawn, in drawing order
};
// googletest finds this function by the argument's type and uses it to name the row in its
// messages. Without it a row would be printed as raw bytes, with the caption as a mere pointer.
// The PrintTo functions further down serve the other row types in the same way.
void PrintTo(const LayoutRow &r, std::ostream *os) { *os << int(r.Direction) << " '" << r.Caption << "'"; }

// Deriving from the fixture as well as the parameter interface gives each row a form and a label
// of its own, so no setting carries over from one row to the next.
class VertLabelLayout : public VertLabel, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(VertLabelLayout, DrawsTheCaptionInItsDirection) {
    const LayoutRow row = GetParam();
    label->SetCaption(QString::fromUtf8(row.Caption));
    label->SetZelDirection(row.Direction);
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    const QString expected = QString::fromUtf8(row.Expected);
    TCanvas &m = Meter();
    // A horizontal caption goes out as one string, already reversed for drBackward. Only the
    // stacked directions draw character by character.
    if (row.Direction == drForward || row.Direction == drBackward) {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Text, expected);
        EXPECT_EQ(calls[0].Args, (std::vector<int>{1, 1})) << "one pixel in from the left and top edges";
        return;
    }
    // Stacked: one call per character, from the top, each centred on a "W"-wide column
    // at the left edge, each starting TextHeight - squeeze below the one before.
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(expected.size()));
    // Each half is cut to a whole number by itself. With a W 18 wide and a character 5 wide the x
    // is 9 - 2 = 7, whereas (18 - 5) / 2 would give 6, so the two divisions can't be merged.
    const int cw = m.TextWidth(QStringLiteral("W"));
    int y = 1;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString ch = expected.mid(i, 1);
        SCOPED_TRACE(ch.toStdString());
        EXPECT_EQ(calls[i].Text, ch);
        EXPECT_EQ(calls[i].Args[0], cw / 2 - m.TextWidth(ch) / 2);
        EXPECT_EQ(calls[i].Args[1], y);
        // The 2 is the squeeze a new label has, which this test leaves alone. With a line height
        // of 23 the characters start at y = 1, 22 and 43.
        y += m.TextHeight(ch) - 2;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, VertLabelLayout,
                         ::testing::Values(LayoutRow{drForward, "ABC", "ABC"}, LayoutRow{drBackward, "ABC", "CBA"},
                                           LayoutRow{drDown, "ABC", "ABC"}, LayoutRow{drUp, "ABC", "CBA"},
                                           // narrow and wide characters centre differently
                                           LayoutRow{drDown, "iWm.l", "iWm.l"},
                                           LayoutRow{drUp, "iWm.l", "l.mWi"}));

TEST_F(VertLabel, StackedCharacterIsCentredOnAWColumn) {
    // Characters of many widths, each at (W width div 2) - (own width div 2).
    const QString caption = QStringLiteral("W!iMjw1%");
    label->SetCaption(caption);
    label->SetZelDirection(drDown);
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(caption.size()));
    TCanvas &m = Meter();
    const int cw = m.TextWidth(QStringLiteral("W"));
    std::vector<int> widths;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const int w = m.TextWidth(caption.mid(i, 1));
        widths.push_back(w);
        EXPECT_EQ(calls[i].Args[0], cw / 2 - w / 2) << caption.mid(i, 1).toStdString();
    }
    // A stacked column has no left margin: the W lands at x = 0, while a horizontal caption starts
    // at x = 1. The top margin of 1 is common to both.
    EXPECT_EQ(calls[0].Args[0], cw / 2 - cw / 2) << "the W itself starts at the left edge";
    // Guards the test itself. In a font whose characters are all equally wide every x would be 0,
    // and the centring above would hold without showing anything.
    EXPECT_NE(*std::min_element(widths.begin(), widths.end()), *std::max_element(widths.begin(), widths.end()));
}

class VertLabelSqueeze : public VertLabel, public ::testing::WithParamInterface<int> {};

// With a line height of 23 the steps are 21 for a squeeze of 2, 25 for -2, 23 for 0 and -7 for 30,
// in which case each character starts above the one before. The label's height is 11 * 23 + 5 =
// 258 in all four cases.
TEST_P(VertLabelSqueeze, StepsBetweenStackedCharactersAreTheHeightLessTheSqueeze) {
    const int squeeze = GetParam();
    label->SetCaption(QStringLiteral("Zel Credits"));
    label->SetZelDirection(drDown);
    label->SetZelSqueeze(static_cast<std::int16_t>(squeeze));
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    // "Zel Credits" has eleven characters with its space; the space gets a call and a step of its
    // own like any other character.
    ASSERT_EQ(calls.size(), 11u);
    const int h = Meter().TextHeight(QStringLiteral("Z"));
    EXPECT_EQ(calls[0].Args[1], 1);
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].Args[1] - calls[i - 1].Args[1], h - squeeze);
    // The squeeze doesn't enter the size.
    EXPECT_EQ(label->Height(), 11 * Meter().TextHeight(label->Caption()) + 5);
}

INSTANTIATE_TEST_SUITE_P(Squeezes, VertLabelSqueeze, ::testing::Values(2, -2, 0, 30));

// A standard VCL label takes an ampersand as the mark of an accelerator key: it hides it and
// underlines the next letter. This label must do neither. The ampersand is drawn, adds to the
// width and, when stacked, gets a cell of its own.
TEST_F(VertLabel, AmpersandIsDrawnLiterally) {
    label->SetCaption(QStringLiteral("A&B"));
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, QStringLiteral("A&B"));
    EXPECT_FALSE(calls[0].FontStyle & fsUnderline);
    EXPECT_EQ(label->Width(), Trunc13(Meter().TextWidth(QStringLiteral("A&B"))))
        << "the ampersand takes its room";

    label->SetZelDirection(drDown);
    SettleFully();
    const std::vector<TCanvasCall> stacked = TextCalls(PaintOnce());
    ASSERT_EQ(stacked.size(), 3u);
    EXPECT_EQ(stacked[1].Text, QStringLiteral("&"));
}

TEST_F(VertLabel, CanvasTakesTheLabelsFont) {
    // The settings go to the label's Font, not to its canvas. Each recorded call holds the font
    // the canvas had at that moment, so the checks below show that the label's font reached the
    // canvas before the text was drawn.
    label->Font()->SetStyle(TFontStyles(fsBold) | fsItalic);
    label->Font()->SetColor(clBlue);
    label->Font()->SetHeight(-27);
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].FontName, QStringLiteral("Arial"));
    EXPECT_EQ(calls[0].FontHeight, -27);
    EXPECT_EQ(calls[0].FontStyle, TFontStyles(fsBold) | fsItalic);
    EXPECT_EQ(calls[0].FontColor, clBlue);
    EXPECT_EQ(calls[0].BrushStyle, bsClear) << "a transparent label draws glyphs only";
}

// Sizing ------------------------------------------------------------------------------------

struct SizeRow {
    TZelDirection Direction;
    const char *Caption;
    bool AutoSize;
};
// Names the row by direction, caption and the Autosize setting, the three things that vary.
void PrintTo(const SizeRow &r, std::ostream *os) {
    *os << int(r.Direction) << " '" << r.Caption << "' autosize " << r.AutoSize;
}

class VertLabelSizing : public VertLabel, public ::testing::WithParamInterface<SizeRow> {};

// The expected sizes don't ask for row.AutoSize: with it off the label sizes itself all the same.
// For a W 20 wide and a line height of 20, a stacked "Zel Credits" is 26 wide and 11 * 20 + 5 =
// 225 high. A horizontal caption 100 wide makes a label 130 wide and 26 high.
TEST_P(VertLabelSizing, SizesItselfFromTheMeasuredTextAtEveryPaint) {
    const SizeRow row = GetParam();
    label->SetAutoSize(row.AutoSize);
    const QString caption = QString::fromUtf8(row.Caption);
    label->SetCaption(caption);
    label->SetZelDirection(row.Direction);
    SettleFully();
    TCanvas &m = Meter();
    const bool stacked = row.Direction == drUp || row.Direction == drDown;
    if (stacked) {
        EXPECT_EQ(label->Width(), Trunc13(m.TextWidth(QStringLiteral("W"))));
        // Counted in user-perceived characters and not in QString's UTF-16 units, which come to
        // the same for these captions but not for emoji or combining marks.
        EXPECT_EQ(label->Height(), GraphemeCount(caption) * m.TextHeight(caption) + 5);
    } else {
        EXPECT_EQ(label->Width(), Trunc13(m.TextWidth(caption)));
        EXPECT_EQ(label->Height(), Trunc13(m.TextHeight(caption)));
    }
    EXPECT_EQ(label->Left(), 7) << "sizing keeps the position";
    EXPECT_EQ(label->Top(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, VertLabelSizing,
    ::testing::Values(SizeRow{drDown, "Zel Credits", true}, SizeRow{drUp, "Zel Credits", false},
                      SizeRow{drForward, "Zel Credits", true}, SizeRow{drBackward, "Zel Credits", false},
                      SizeRow{drDown, "Q", false}, SizeRow{drForward, "Quite a long caption", false}));

TEST_F(VertLabel, EmptyCaptionDrawsNothingAndStillSizes) {
    // Autosize off, so the platform label's own sizing of the empty text stays out of it.
    label->SetAutoSize(false);
    label->SetZelDirection(drDown);
    SettleFully();
    label->SetCaption(QString());
    // Cleared after the caption is emptied and before anything is painted, so the paints that
    // SettleFully lets through are just those of the empty caption.
    rec.Clear();
    SettleFully();
    EXPECT_TRUE(TextCalls(rec.Calls).empty());
    EXPECT_EQ(label->Width(), Trunc13(Meter().TextWidth(QStringLiteral("W"))));
    // No characters times the line height, plus the constant 5. The width still comes from the W
    // and not from the caption, so an empty stacked label keeps its column.
    EXPECT_EQ(label->Height(), 5);

    label->SetZelDirection(drForward);
    rec.Clear();
    SettleFully();
    // Either no text call or one with an empty string is accepted here; what counts is that
    // nothing of the old caption is drawn. The width falls to 0, while the height is that of a
    // line measured on an empty string.
    for (const TCanvasCall &c : TextCalls(rec.Calls)) EXPECT_TRUE(c.Text.isEmpty());
    EXPECT_EQ(label->Width(), 0);
    EXPECT_EQ(label->Height(), Trunc13(Meter().TextHeight(QString())));
}

TEST_F(VertLabel, SizeSettlesWhateverAutosizeHolds) {
    for (bool autoSize : {true, false}) {
        SCOPED_TRACE(autoSize);
        label->SetAutoSize(autoSize);
        // The order alternates stacked and horizontal, so each change of direction also turns the
        // label's shape round, the step into the second Autosize round included. The caption flips
        // between two texts so that it really changes in each of the eight rounds.
        for (TZelDirection d : {drDown, drForward, drUp, drBackward}) {
            label->SetZelDirection(d);
            SettleFully();
            // A caption change lets the platform label size itself for one line (with
            // Autosize on); the next paint puts the label's own size back, and stays there.
            label->SetCaption(label->Caption() == QLatin1String("ABC") ? QStringLiteral("Zel Credits")
                                                                       : QStringLiteral("ABC"));
            SettleFully();
            const bool stacked = d == drUp || d == drDown;
            TCanvas &m = Meter();
            const int w = stacked ? int(Trunc13(m.TextWidth(QStringLiteral("W"))))
                                  : int(Trunc13(m.TextWidth(label->Caption())));
            EXPECT_EQ(label->Width(), w);
        }
    }
}

TEST_F(VertLabel, StackedLabelWhoseCaptionEmptiesTakesItsEmptySizeAndGrowsAgain) {
    // With Autosize on, the platform label first sizes an empty caption to nothing; the
    // label still paints and takes its own size, and grows again with a new caption.
    label->SetAutoSize(true);
    // Qt sends no paint event to a widget without a size, and this label gets its size by
    // painting. An empty caption that shrank it to nothing could therefore leave it stuck there,
    // even after a new caption. The height of 5 and the later growth show that it isn't.
    label->SetZelDirection(drDown);
    SettleFully();
    label->SetCaption(QString());
    SettleFully();
    TCanvas &m = Meter();
    const int w = int(Trunc13(m.TextWidth(QStringLiteral("W"))));
    EXPECT_EQ(label->Width(), w);
    EXPECT_EQ(label->Height(), 5);
    label->SetCaption(QStringLiteral("AB"));
    SettleFully();
    EXPECT_EQ(label->Width(), w);
    EXPECT_EQ(label->Height(), 2 * m.TextHeight(QStringLiteral("AB")) + 5);
}

TEST_F(VertLabel, PaintOfTheSettledLabelKeepsItsSize) {
    label->SetZelDirection(drDown);
    SettleFully();
    const TRect before = label->BoundsRect();
    const int paints = label->PaintCount();
    // This forces exactly one paint. The paint sets the size the label already has, and that must
    // not ask for another paint, or the count would rise by more than one.
    PaintOnce();
    Settle(20);
    EXPECT_EQ(label->PaintCount(), paints + 1) << "the same size asks for no further paint";
    EXPECT_EQ(label->BoundsRect(), before);
}

// 255 characters, the longest caption there can be, are used with a font tall enough to take the
// label past 32767 in the direction in which the text runs.
struct CapRow {
    TZelDirection Direction;
    int FontHeight;
    int Characters;
};
void PrintTo(const CapRow &r, std::ostream *os) {
    *os << int(r.Direction) << ", font height " << r.FontHeight << ", " << r.Characters << " characters";
}

class VertLabelCap : public VertLabel, public ::testing::WithParamInterface<CapRow> {};

// With 255 characters a line height of 129 is enough: 255 * 129 + 5 = 32900 becomes 32767. Only
// the side that is too long is capped; the other keeps its normal size. The ASSERT_GT lines check
// that the font at hand really reaches past the limit, since otherwise the row would test nothing.
TEST_P(VertLabelCap, SizeBeyondSixteenBitsIsCappedAt32767) {
    const CapRow row = GetParam();
    label->SetAutoSize(false);
    label->Font()->SetHeight(row.FontHeight);
    label->SetCaption(QString(row.Characters, QLatin1Char('W')));
    label->SetZelDirection(row.Direction);
    SettleFully();
    TCanvas &m = Meter();
    if (row.Direction == drDown || row.Direction == drUp) {
        ASSERT_GT(std::int64_t(row.Characters) * m.TextHeight(label->Caption()) + 5, 32767) << "the case needs a taller caption";
        EXPECT_EQ(label->Height(), 32767);
        EXPECT_EQ(label->Width(), Trunc13(m.TextWidth(QStringLiteral("W"))));
    } else {
        ASSERT_GT(Trunc13(m.TextWidth(label->Caption())), 32767) << "the case needs a wider caption";
        EXPECT_EQ(label->Width(), 32767);
        EXPECT_EQ(label->Height(), Trunc13(m.TextHeight(label->Caption())));
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, VertLabelCap,
                         ::testing::Values(CapRow{drDown, -150, 255}, CapRow{drUp, -150, 255},
                                           CapRow{drForward, -150, 255}));

TEST_F(VertLabel, JustUnderTheCapKeepsTheExactHeight) {
    label->SetAutoSize(false);
    label->SetZelDirection(drDown);
    // The largest count of characters whose stacked height stays within 16 bits.
    label->Font()->SetHeight(-150);
    // Measured after the font height is set, because Meter() copies the font at the call. For a
    // line height of 170, n is 32762 / 170 = 192 and the height 192 * 170 + 5 = 32645; one
    // character more would give 32815 and be capped. The count has to stay within the 255
    // characters a caption keeps.
    const int h = Meter().TextHeight(QStringLiteral("W"));
    const int n = (32767 - 5) / h;
    label->SetCaption(QString(n, QLatin1Char('W')));
    SettleFully();
    EXPECT_EQ(label->Height(), n * h + 5);
}

// Characters ----------------------------------------------------------------------------------

// Stacked, reversed and counted by user-perceived characters, also a flag after an emoji
// (which a segmentation that splits it would stack as three cells in a label two high).
TEST_F(VertLabel, StackingAndReversingKeepEveryCharacterWhole) {
    // A QString holds this as two units and each flag as four. Code that went by units or by code
    // points would tear the accent from its letter, or swap the two halves of a flag when
    // reversing, so the captions here tell such code from code that keeps characters whole.
    const QString accented = QString::fromUtf8("e\xCC\x81");             // e + combining acute
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"); // two regional indicators
    const QString laptop = QString::fromUtf8("\U0001F4BB");
    const QString germany = QString::fromUtf8("\U0001F1E9\U0001F1EA");
    for (const QStringList &chars : {QStringList{accented, flag}, QStringList{laptop, germany}}) {
        SCOPED_TRACE(chars.join(QString()).toStdString());
        label->SetCaption(chars.join(QString()));
        struct Row {
            TZelDirection Direction;
            QStringList Expected;
        };
        // Stacked directions give one call per character, horizontal ones a single call with both.
        // Comparing the whole list checks the number of calls, their order and their texts
        // together.
        const Row rows[] = {{drDown, {chars[0], chars[1]}},
                            {drUp, {chars[1], chars[0]}},
                            {drForward, {chars[0] + chars[1]}},
                            {drBackward, {chars[1] + chars[0]}}};
        for (const Row &r : rows) {
            SCOPED_TRACE(int(r.Direction));
            label->SetZelDirection(r.Direction);
            SettleFully();
            const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
            QStringList drawn;
            for (const TCanvasCall &c : calls) drawn << c.Text;
            EXPECT_EQ(drawn, r.Expected);
            if (r.Direction == drDown || r.Direction == drUp) {
                EXPECT_EQ(label->Height(), 2 * Meter().TextHeight(label->Caption()) + 5) << "two characters high";
            }
        }
    }
}

// Shadow and 3-D passes -----------------------------------------------------------------------

struct ShadowRow {
    TZelShadowDirection Side;
    int Offset;
    int X, Y; // where the shadow's text cell starts on a horizontal label
};
void PrintTo(const ShadowRow &r, std::ostream *os) { *os << int(r.Side) << ", offset " << r.Offset; }

class VertLabelShadow : public VertLabel, public ::testing::WithParamInterface<ShadowRow> {};

// The shadow's y is 1 + offset on both sides; its x is 1 + offset for sdRight and 1 - offset for
// sdLeft. An offset of 3 to the left gives -2, 4, and one of -3 to the left gives 4, -2. The
// shadow is drawn first, so that the text lies on top of it.
TEST_P(VertLabelShadow, ShadowFallsDownAndToItsSide) {
    const ShadowRow row = GetParam();
    label->SetZelShadow(true);
    label->SetZelShadowColor(clRed);
    label->SetZelShadowDirection(row.Side);
    label->SetZelShadowOffset(static_cast<std::int16_t>(row.Offset));
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Args, (std::vector<int>{row.X, row.Y}));
    EXPECT_EQ(calls[0].FontColor, clRed);
    EXPECT_EQ(calls[1].Args, (std::vector<int>{1, 1}));
    EXPECT_EQ(calls[1].FontColor, clBlack) << "the text pass has the label's own colour";
    EXPECT_EQ(label->Width(), Trunc13(Meter().TextWidth(QStringLiteral("ABC")))) << "the offset doesn't enter the size";
}

// The last two rows go to the ends of the sixteen-bit range. For sdLeft and -32768 the x is 1 +
// 32768 = 32769; negated in sixteen bits, -32768 would come out as itself and throw the shadow to
// the wrong side. The sums must be made in a wider type.
INSTANTIATE_TEST_SUITE_P(Offsets, VertLabelShadow,
                         ::testing::Values(ShadowRow{sdRight, 3, 4, 4}, ShadowRow{sdLeft, 3, -2, 4},
                                           ShadowRow{sdRight, -3, -2, -2}, ShadowRow{sdLeft, -3, 4, -2},
                                           // mirrored without wrapping round
                                           ShadowRow{sdLeft, -32768, 32769, -32767},
                                           ShadowRow{sdRight, 32767, 32768, 32768}));

TEST_F(VertLabel, StackedShadowMovesEveryCharacter) {
    label->SetZelDirection(drDown);
    label->SetZelShadow(true);
    label->SetZelShadowDirection(sdLeft);
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    // Three characters in two passes: the whole caption as shadow, then the whole caption as text.
    // Call i and call i + 3 are therefore the same character, 3 pixels apart each way, 3 being the
    // starting offset. Drawn one character at a time, a shadow could fall over a letter already
    // finished.
    ASSERT_EQ(calls.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].Text, calls[i + 3].Text);
        EXPECT_EQ(calls[i].Args[0], calls[i + 3].Args[0] - 3);
        EXPECT_EQ(calls[i].Args[1], calls[i + 3].Args[1] + 3);
        EXPECT_EQ(calls[i].FontColor, clGray);
    }
}

struct EffectRow {
    TZel3DEffect Effect;
    TZelShadowDirection Side;
    // Where the dark and the light copy start; the text itself starts at 1, 1.
    int BlackX, BlackY, WhiteX, WhiteY;
};
void PrintTo(const EffectRow &r, std::ostream *os) { *os << int(r.Effect) << "/" << int(r.Side); }

class VertLabelEffect : public VertLabel, public ::testing::WithParamInterface<EffectRow> {};

// Raised puts the dark copy one pixel down and to the shadow's side and the light one opposite;
// lowered swaps the two. So raised with sdRight has black at 2, 2 and white at 0, 0, and sdLeft
// mirrors only the x. The shadow's direction counts here although ZelShadow is off.
TEST_P(VertLabelEffect, DarkAndLightCopiesLieOnOppositeSides) {
    const EffectRow row = GetParam();
    label->SetZel3DEffect(row.Effect);
    label->SetZelShadowDirection(row.Side);
    // Blue, because the fixture's black text couldn't be told from the dark copy by its colour.
    label->Font()->SetColor(clBlue);
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].FontColor, clBlack);
    EXPECT_EQ(calls[0].Args, (std::vector<int>{row.BlackX, row.BlackY}));
    EXPECT_EQ(calls[1].FontColor, clWhite);
    EXPECT_EQ(calls[1].Args, (std::vector<int>{row.WhiteX, row.WhiteY}));
    EXPECT_EQ(calls[2].FontColor, clBlue);
    EXPECT_EQ(calls[2].Args, (std::vector<int>{1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Looks, VertLabelEffect,
                         ::testing::Values(EffectRow{efRaised, sdRight, 2, 2, 0, 0},
                                           EffectRow{efLowered, sdRight, 0, 0, 2, 2},
                                           EffectRow{efRaised, sdLeft, 0, 2, 2, 0},
                                           EffectRow{efLowered, sdLeft, 2, 0, 0, 2}));

TEST_F(VertLabel, ShadowComesBeforeTheThreeDCopies) {
    label->SetZelShadow(true);
    label->SetZel3DEffect(efRaised);
    SettleFully();
    const std::vector<TCanvasCall> calls = TextCalls(PaintOnce());
    ASSERT_EQ(calls.size(), 4u);
    const std::vector<TColor> colours = {calls[0].FontColor, calls[1].FontColor, calls[2].FontColor, calls[3].FontColor};
    // Grey shadow, black and white copies, then the text in the fixture's black. The shadow has
    // its full offset of 3, so it starts at 4, 4, further out than the copies.
    EXPECT_EQ(colours, (std::vector<TColor>{clGray, clBlack, clWhite, clBlack}));
    EXPECT_EQ(calls[0].Args, (std::vector<int>{4, 4}));
}

struct FillRow {
    TZelDirection Direction;
    bool Shadow;
    TZel3DEffect Effect;
};
void PrintTo(const FillRow &r, std::ostream *os) {
    *os << int(r.Direction) << ", shadow " << r.Shadow << ", effect " << int(r.Effect);
}

class VertLabelOpaque : public VertLabel, public ::testing::WithParamInterface<FillRow> {};

// A later pass that filled its cells would wipe out the shadow or the copies drawn before it, so
// only the first may have a solid brush. Which pass comes first depends on the row: the shadow,
// the dark copy or, with neither, the text itself.
TEST_P(VertLabelOpaque, OnlyTheFirstPassFillsItsCells) {
    const FillRow row = GetParam();
    label->SetTransparent(false);
    label->SetColor(clYellow);
    label->SetZelDirection(row.Direction);
    label->SetZelShadow(row.Shadow);
    label->SetZel3DEffect(row.Effect);
    SettleFully();
    const std::vector<TCanvasCall> all = PaintOnce();
    for (const TCanvasCall &c : all) EXPECT_EQ(c.Op, QStringLiteral("TextOut")) << "Paint never fills the label's area";
    const std::vector<TCanvasCall> calls = TextCalls(all);
    const std::size_t perPass = (row.Direction == drDown || row.Direction == drUp) ? 3 : 1;
    // The shadow adds one pass and an effect two. Stacked "ABC" with both makes 3 * 4 = 12 calls,
    // of which the first 3 are filled and the other 9 drawn with a clear brush.
    const std::size_t passes = 1 + (row.Shadow ? 1 : 0) + (row.Effect != efNormal ? 2 : 0);
    ASSERT_EQ(calls.size(), perPass * passes);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < perPass) {
            EXPECT_EQ(calls[i].BrushStyle, bsSolid);
            EXPECT_EQ(calls[i].BrushColor, clYellow);
        } else {
            EXPECT_EQ(calls[i].BrushStyle, bsClear);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, VertLabelOpaque,
                         ::testing::Values(FillRow{drForward, false, efNormal}, FillRow{drForward, true, efNormal},
                                           FillRow{drForward, false, efLowered}, FillRow{drDown, true, efRaised},
                                           FillRow{drUp, false, efRaised}, FillRow{drDown, false, efNormal}));

TEST_F(VertLabel, OpaqueLabelShowsItsColourBehindTheText) {
    label->SetTransparent(false);
    label->SetColor(clYellow);
    label->SetCaption(QStringLiteral("W"));
    SettleFully();
    const QImage shot = CaptureControl(*label);
    ASSERT_FALSE(shot.isNull());
    // Inside the text cell: yellow (the cell is filled); beyond it the parent shows.
    TCanvas &m = Meter();
    // The cell starts at x = 1 and is as wide as the text, while the label is wider. With a W 20
    // wide the cell ends at 21 and the label at 26, which leaves a strip on the right. The
    // ASSERT_LT below checks that there is such a strip before its last column is sampled.
    const int cellRight = 1 + m.TextWidth(QStringLiteral("W"));
    // The mask drops the alpha byte, so only the colours are compared.
    EXPECT_EQ(shot.pixel(1, 1) & 0xFFFFFF, ColorToRgb(clYellow) & 0xFFFFFF);
    ASSERT_LT(cellRight + 1, shot.width());
    EXPECT_NE(shot.pixel(shot.width() - 1, shot.height() / 2) & 0xFFFFFF, ColorToRgb(clYellow) & 0xFFFFFF);
}

// A setter's fill on an opaque label stays under its repaints, as the screen kept it, and goes
// as soon as the parent is drawn again beneath the label: when it turns transparent or moves.
TEST_F(VertLabel, SetterFillStaysUntilTheParentShowsThroughAgain) {
    // White for the form and yellow for the label, so that one pixel tells whether the parent or
    // the fill is showing.
    form->SetColor(clWhite);
    label->SetTransparent(false);
    label->SetColor(clYellow);
    SettleFully();
    // Right of the text cell, inside the label: a horizontal label is 1.3 times its text wide.
    const auto beyondText = [&] {
        // Settling first lets queued repaints run, so the capture shows the label after the
        // setter's repaint and not only its direct fill.
        Settle(10);
        const QImage shot = CaptureControl(*label);
        return shot.pixel(shot.width() - 2, shot.height() / 2) & 0xFFFFFF;
    };
    const QRgb yellow = ColorToRgb(clYellow) & 0xFFFFFF, white = ColorToRgb(clWhite) & 0xFFFFFF;
    ASSERT_EQ(beyondText(), white) << "Paint fills only the character cells";

    const TRect before = label->BoundsRect();
    label->SetZelSqueeze(5); // fills the label's rectangle; a horizontal label keeps its size
    EXPECT_EQ(beyondText(), yellow);
    // If the size had changed, the sampled pixel would be at another place and its colour would no
    // longer speak for the fill.
    ASSERT_EQ(label->BoundsRect(), before);
    label->Invalidate();
    EXPECT_EQ(beyondText(), yellow) << "the fill lies under every later paint of the opaque label";

    label->SetTransparent(true);
    EXPECT_EQ(beyondText(), white) << "the old rectangle is still on screen";

    label->SetTransparent(false);
    // 6 and not 5 again: an equal value does nothing, so it would make no new fill.
    label->SetZelSqueeze(6);
    EXPECT_EQ(beyondText(), yellow);
    label->SetLeft(label->Left() + 1);
    EXPECT_EQ(beyondText(), white) << "the fill moved with the label";
}

// Setters -------------------------------------------------------------------------------------

struct SetterRow {
    const char *Property;
    QVariant NewValue;
    bool FillsFirst; // setter A (direction, squeeze) fills an opaque label before repainting
};
void PrintTo(const SetterRow &r, std::ostream *os) { *os << r.Property; }

class VertLabelSetter : public VertLabel, public ::testing::WithParamInterface<SetterRow> {};

// The property is given its own present value. The label is made opaque first because a
// transparent one isn't filled in any case, and a needless fill would then go unnoticed.
TEST_P(VertLabelSetter, EqualValueDoesNothing) {
    const SetterRow row = GetParam();
    label->SetTransparent(false);
    SettleFully();
    const int paints = label->PaintCount();
    rec.Clear();
    ASSERT_TRUE(label->setProperty(row.Property, label->property(row.Property)));
    Settle(20);
    EXPECT_TRUE(rec.Calls.empty()) << "no fill, no paint";
    EXPECT_EQ(label->PaintCount(), paints);
}

TEST_P(VertLabelSetter, NewValueOnOpaqueLabel) {
    const SetterRow row = GetParam();
    label->SetTransparent(false);
    label->SetColor(clAqua);
    SettleFully();
    const int paints = label->PaintCount();
    // Taken before the setter runs. A new direction makes the next paint resize the label, but the
    // fill has to cover the rectangle it still has at that moment.
    const TRect before = label->ClientRect();
    rec.Clear();
    ASSERT_TRUE(label->setProperty(row.Property, row.NewValue));
    EXPECT_NE(label->property(row.Property), QVariant()) << "stored";
    // The fill happens at once, outside any paint, over the label's present rectangle.
    EXPECT_EQ(label->PaintCount(), paints);
    if (row.FillsFirst) {
        ASSERT_EQ(rec.Calls.size(), 1u);
        EXPECT_EQ(rec.Calls[0].Op, QStringLiteral("FillRect"));
        EXPECT_EQ(rec.Calls[0].Args, (std::vector<int>{0, 0, before.Right, before.Bottom}));
        EXPECT_EQ(rec.Calls[0].BrushColor, clAqua);
        EXPECT_EQ(rec.Calls[0].BrushStyle, bsSolid);
    } else {
        EXPECT_TRUE(rec.Calls.empty());
    }
    Settle(10);
    EXPECT_GT(label->PaintCount(), paints) << "then it repaints";
}

// A new label is transparent, so nothing needs setting. Once painted, even the rows marked
// FillsFirst must show text calls only; a FillRect would cover the parent that should show
// through.
TEST_P(VertLabelSetter, NewValueOnTransparentLabelOnlyRepaints) {
    const SetterRow row = GetParam();
    SettleFully();
    const int paints = label->PaintCount();
    rec.Clear();
    ASSERT_TRUE(label->setProperty(row.Property, row.NewValue));
    EXPECT_TRUE(rec.Calls.empty());
    Settle(10);
    EXPECT_GT(label->PaintCount(), paints);
    for (const TCanvasCall &c : rec.Calls) EXPECT_EQ(c.Op, QStringLiteral("TextOut"));
}

// Seven rows for three tests make 21 cases. The sixteen-bit values are wrapped as std::int16_t and
// not as int. The last argument names each case after its property, which works because googletest
// wants names that are unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Properties, VertLabelSetter,
    ::testing::Values(SetterRow{"ZelDirection", QVariant::fromValue(drDown), true},
                      SetterRow{"ZelSqueeze", QVariant::fromValue(std::int16_t(-2)), true},
                      SetterRow{"ZelShadow", QVariant(true), false},
                      SetterRow{"ZelShadowOffset", QVariant::fromValue(std::int16_t(-5)), false},
                      SetterRow{"ZelShadowColor", QVariant::fromValue(clRed), false},
                      SetterRow{"Zel3DEffect", QVariant::fromValue(efLowered), false},
                      SetterRow{"ZelShadowDirection", QVariant::fromValue(sdLeft), false}),
    [](const ::testing::TestParamInfo<SetterRow> &info) { return std::string(info.param.Property); });

TEST_F(VertLabel, AboutChangesNothingOnScreen) {
    SettleFully();
    const int paints = label->PaintCount();
    rec.Clear();
    // About is stored and streamed but not drawn, so its setter must cause neither a fill nor a
    // repaint.
    label->SetAbout(QStringLiteral("by the author"));
    Settle(20);
    EXPECT_EQ(label->PaintCount(), paints);
    EXPECT_TRUE(rec.Calls.empty());
}

// A standard VCL label greys its text when disabled and breaks lines when wrapping. This one draws
// for itself and heeds neither. The shadow is on so that its calls are compared too, six in all.
TEST_F(VertLabel, DisabledOrWrappingLabelDrawsTheSame) {
    label->SetZelDirection(drDown);
    label->SetZelShadow(true);
    SettleFully();
    const std::vector<TCanvasCall> plain = TextCalls(PaintOnce());
    label->SetEnabled(false);
    label->SetWordWrap(true);
    SettleFully();
    const std::vector<TCanvasCall> changed = TextCalls(PaintOnce());
    ASSERT_EQ(plain.size(), changed.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].Text, changed[i].Text);
        EXPECT_EQ(plain[i].Args, changed[i].Args);
        EXPECT_EQ(plain[i].FontColor, changed[i].FontColor);
    }
}

// The demo's two labels, loaded from their description and looked at ---------------------------

namespace {

// Black text and a red shadow on a white form let the pixel tests below tell the parts apart by
// colour. The first label names no shadow direction and so keeps sdRight; neither names a squeeze
// or an offset, so 2 and 3 apply. The class names must be registered before this is read.
const char *const kDemoLabels = R"(object VertLabelForm: TVertLabelForm
  Left = 0
  Top = 0
  Width = 220
  Height = 420
  Color = clWhite
  object ZelVertLabel1: TZelVertLabel
    Left = -4
    Top = 4
    Width = 32
    Height = 357
    Autosize = True
    Caption = 'Zel Credits'
    Font.Color = clBlack
    Font.Height = -27
    Font.Name = 'Arial'
    Font.Style = [fsBold, fsItalic]
    ParentFont = False
    Transparent = True
    ZelDirection = drDown
    ZelShadow = True
    ZelShadowColor = clRed
  end
  object ZelVertLabel2: TZelVertLabel
    Left = 150
    Top = 4
    Width = 32
    Height = 357
    Autosize = True
    Caption = 'Zel Credits'
    Font.Color = clBlack
    Font.Height = -27
    Font.Name = 'Arial'
    Font.Style = [fsBold, fsItalic]
    ParentFont = False
    Transparent = True
    ZelDirection = drUp
    ZelShadow = True
    ZelShadowColor = clRed
    ZelShadowDirection = sdLeft
  end
end
)";

// The limits leave a gap between the two colours. A smoothed edge such as mid-grey 128, 128, 128
// or dark red 128, 0, 0 counts as neither, so only pixels of a clear colour enter the counts.
bool IsBlack(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }
bool IsRed(QRgb p) { return qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100; }

struct Cell {
    int Black = 0, Red = 0;
    // While Measure scans the image these hold sums of coordinates; they become averages only in
    // its last loop. In a cell without pixels of a colour they stay 0, so the count must be looked
    // at first.
    double BlackX = 0, BlackY = 0, RedX = 0, RedY = 0; // centroids
};

// The black (text) and red (shadow) pixels of a stacked caption's capture, per character
// cell; the characters start `step` pixels apart from row 1.
std::vector<Cell> Measure(const QImage &img, int step, int cells) {
    std::vector<Cell> out(static_cast<std::size_t>(cells));
    for (int y = 1; y < img.height(); ++y) {
        // For a step of 28, rows 1 to 28 belong to cell 0 and rows 29 to 56 to cell 1. Rows below
        // the last cell, such as the extra 5 in the label's height, are left out by the break.
        const int i = (y - 1) / step;
        if (i >= cells) break;
        Cell &c = out[static_cast<std::size_t>(i)];
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (IsBlack(p)) {
                ++c.Black;
                c.BlackX += x;
                c.BlackY += y;
            } else if (IsRed(p)) {
                ++c.Red;
                c.RedX += x;
                c.RedY += y;
            }
        }
    }
    for (Cell &c : out) {
        // The test of the count avoids dividing by zero in a cell such as the space's, which has
        // no ink.
        if (c.Black) c.BlackX /= c.Black, c.BlackY /= c.Black;
        if (c.Red) c.RedX /= c.Red, c.RedY /= c.Red;
    }
    return out;
}

// How far the shadow lies from the text, averaged over the cells that hold both.
std::pair<double, double> ShadowShift(const std::vector<Cell> &cells) {
    double dx = 0, dy = 0;
    int n = 0;
    for (const Cell &c : cells)
        if (c.Black > 10 && c.Red > 10) {
            dx += c.RedX - c.BlackX;
            dy += c.RedY - c.BlackY;
            ++n;
        }
    return n ? std::pair{dx / n, dy / n} : std::pair{0.0, 0.0};
}

} // namespace

TEST(VertLabelDemo, TheDemoLabelsReadDownAndUpWithTheirShadows) {
    RegisterTestClasses();
    TVertLabelForm form(nullptr);
    ReadComponent(QString::fromUtf8(kDemoLabels), &form);
    auto *down = qobject_cast<TZelVertLabel *>(form.FindComponent(QStringLiteral("ZelVertLabel1")));
    auto *up = qobject_cast<TZelVertLabel *>(form.FindComponent(QStringLiteral("ZelVertLabel2")));
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(down->ZelDirection(), drDown);
    EXPECT_EQ(up->ZelDirection(), drUp);
    EXPECT_EQ(up->ZelShadowDirection(), sdLeft);
    EXPECT_EQ(down->ZelShadowColor(), clRed);
    EXPECT_TRUE(down->ZelShadow());
    EXPECT_FALSE(down->ParentFont());
    EXPECT_EQ(down->Font()->Style(), TFontStyles(fsBold) | fsItalic);
    // Checked before the form is shown, as the first paint replaces the 357 by the measured
    // height.
    EXPECT_EQ(down->Height(), 357) << "the stored size stands until the first paint";

    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    Settle(30);

    // This test has no fixture, so it measures with a canvas of its own in the labels' font, which
    // is the same for both.
    TCanvas m;
    m.Font().Assign(*down->Font());
    const int h = m.TextHeight(QStringLiteral("Zel Credits"));
    for (TZelVertLabel *l : {down, up}) {
        EXPECT_EQ(l->Width(), Trunc13(m.TextWidth(QStringLiteral("W"))));
        EXPECT_EQ(l->Height(), 11 * h + 5);
        EXPECT_EQ(l->Top(), 4);
    }
    EXPECT_EQ(down->Left(), -4);
    EXPECT_EQ(up->Left(), 150);

    const QImage downShot = CaptureControl(*down);
    const QImage upShot = CaptureControl(*up);
    ASSERT_FALSE(downShot.isNull());
    ASSERT_FALSE(upShot.isNull());
    // The pictures are left in the temporary directory for someone to look at; no check depends on
    // whether saving worked.
    downShot.save(QDir::temp().filePath(QStringLiteral("zelverlbl_down.png")));
    upShot.save(QDir::temp().filePath(QStringLiteral("zelverlbl_up.png")));

    // The step is the line height less the squeeze of 2 that both labels have by default. With
    // another squeeze in the description the cells would no longer lie over the characters.
    const std::vector<Cell> d = Measure(downShot, h - 2, 11);
    const std::vector<Cell> u = Measure(upShot, h - 2, 11);

    // "Zel Credits" read downwards has its space fourth from the top; read upwards
    // ("stiderC leZ" from the top) it is eighth. Every other cell holds ink.
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const Cell &dc = d[static_cast<std::size_t>(i)], &uc = u[static_cast<std::size_t>(i)];
        // The space's cell must be empty of red as well, so this also checks that no neighbour's
        // shadow reaches into it.
        if (i == 3) EXPECT_EQ(dc.Black + dc.Red, 0);
        else EXPECT_GT(dc.Black, 10);
        if (i == 7) EXPECT_EQ(uc.Black + uc.Red, 0);
        else EXPECT_GT(uc.Black, 10);
    }
    // The same glyphs in the opposite order: each cell of one holds about as much text ink
    // as the mirrored cell of the other, and the glyphs differ enough for that to tell.
    std::vector<int> downInk, upInkReversed;
    for (int i = 0; i < 11; ++i) {
        downInk.push_back(d[static_cast<std::size_t>(i)].Black);
        upInkReversed.push_back(u[static_cast<std::size_t>(10 - i)].Black);
        // Ten per cent and 3 pixels more are allowed: a cell with 200 black pixels may differ from
        // its mirror cell by up to 23.
        EXPECT_NEAR(downInk.back(), upInkReversed.back(), 0.1 * downInk.back() + 3) << "cell " << i;
    }
    // Guards the comparison above. If the first and last characters held about the same ink,
    // captions in the same order could pass as mirrored.
    EXPECT_GT(std::abs(downInk[0] - downInk[10]), 0.2 * downInk[0]) << "Z and s hold different ink";

    // Shadows: down and to the right of the text for sdRight, down and to the left for sdLeft.
    const auto [downDx, downDy] = ShadowShift(d);
    const auto [upDx, upDy] = ShadowShift(u);
    // The offset is 3 each way, but the checks ask only for more than one pixel on the right side,
    // because the averages are not exact.
    EXPECT_GT(downDx, 1.0);
    EXPECT_GT(downDy, 1.0);
    EXPECT_LT(upDx, -1.0);
    EXPECT_GT(upDy, 1.0);
}

#include "test_vertlabel.moc"
