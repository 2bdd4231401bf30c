// What assistive technology is told about our controls, asked through Qt's own accessibility
// layer (QAccessible::queryAccessibleInterface, as the desktop bridge asks): the credits panel
// as an animation with its credit lines, the vertical label as static text in every direction,
// labels naming the controls they stand for, colour panels named with their colour, the demo
// form's controls, and changes announced once per burst, never per frame.
#include "Zelverlbl/Zelverlbl.h"
#include "demo/demo_fixture.h"
#include "support/settle.h"
#include "zelcredit/zelcredit.h"

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;
using zeltest::Settle;

namespace {

QAccessibleInterface *Face(const TControl &c) {
    return QAccessible::queryAccessibleInterface(c.Widget());
}
std::string Str(const QString &s) { return s.toStdString(); }

// A shown form that the controls of a test stand on.
struct Host {
    Host() {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        form->Show();
        (void)QTest::qWaitForWindowExposed(form->Widget());
    }
    // A control of kind T, owned by the form and standing on it.
    template <class T> T *Add() {
        auto *c = new T(form.get());
        c->SetParent(form.get());
        return c;
    }
    std::unique_ptr<TForm> form;
};

TEST(AccessibleColor, SpokenNames) {
    struct Row {
        TColor color;
        const char *spoken;
    } rows[] = {
        {clRed, "red"},
        {clBlack, "black"},
        {clAqua, "aqua"},
        {clNavy, "navy"},
        {clBtnFace, "silver"}, // a system colour, by how it shows
        {TColor(0x996633), "near teal: red 51, green 102, blue 153"},
        {TColor(0x0000FE), "near red: red 254, green 0, blue 0"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Str(ColorToSpokenText(r.color)), r.spoken)
            << ColorToString(r.color).toStdString();
}

class AccessiblePanel : public ::testing::Test {
protected:
    void SetUp() override {
        panel = new zelcredit::TZelCredits(host.form.get());
        panel->SetParent(host.form.get());
        panel->SetBounds(10, 10, 200, 100);
        Settle();
    }
    Host host;
    zelcredit::TZelCredits *panel = nullptr;
};

TEST_F(AccessiblePanel, AnAnimationNamedByItsFirstNonEmptyLineReadingAllLines) {
    panel->ZelCredits()->SetLines({QString(), QStringLiteral("   "),
                                   QStringLiteral("  First   line "), QStringLiteral("Second"),
                                   QString()});
    QAccessibleInterface *face = Face(*panel);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Animation);
    EXPECT_EQ(Str(face->text(QAccessible::Name)), "First line");
    EXPECT_EQ(Str(panel->AccessibleName()), "First line"); // the same, without Qt, for other faces
    const std::string all = "\n   \n  First   line \nSecond\n";
    EXPECT_EQ(Str(face->text(QAccessible::Description)), all);
    QAccessibleTextInterface *text = face->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Str(text->text(0, text->characterCount())), all);
    EXPECT_EQ(Str(text->text(4, 7)), all.substr(4, 3));
    EXPECT_EQ(Str(text->text(-5, 1000)), all); // offsets outside the text are brought inside it
    EXPECT_TRUE(face->state().readOnly);

    panel->ZelCredits()->Clear();
    panel->ZelCredits()->Add(QStringLiteral("Only"));
    EXPECT_EQ(Str(face->text(QAccessible::Name)), "Only");
    EXPECT_EQ(text->characterCount(), 4);
}

TEST_F(AccessiblePanel, AnimatedWhileItTicks) {
    QAccessibleInterface *face = Face(*panel);
    ASSERT_TRUE(panel->ZelActive());
    EXPECT_TRUE(face->state().animated);
    panel->SetZelActive(false);
    EXPECT_FALSE(face->state().animated);
    panel->SetZelActive(true);
    panel->SetZelInterval(0); // a timer of no interval never fires
    EXPECT_FALSE(face->state().animated);
    panel->SetZelInterval(20);
    EXPECT_TRUE(face->state().animated);
}

// Where the panel's text stands on the screen follows the frame shown: the lines drawn in it
// have their characters' rectangles inside the panel, in reading order, and a point on a
// character gives back its offset; lines outside the panel have none.
class AccessiblePanelText : public AccessiblePanel,
                            public ::testing::WithParamInterface<zelcredit::TZelCreditStyle> {};

TEST_P(AccessiblePanelText, TheVisibleLinesHaveTheirCharactersWhereTheyAreDrawn) {
    QStringList lines;
    for (int i = 0; i < 30; ++i) lines << (i % 4 == 3 ? QString() : QStringLiteral("Line %1 of the credits").arg(i));
    panel->ZelCredits()->SetLines(lines);
    panel->SetZelCreditStyle(GetParam());
    panel->SetZelCreditsOn(true);
    panel->SetZelActive(false);
    QAccessibleTextInterface *text = Face(*panel)->textInterface();
    ASSERT_NE(text, nullptr);
    const QRect inside(panel->Widget()->mapToGlobal(QPoint(0, 0)), QSize(panel->Width(), panel->Height()));
    for (int frames : {1, 60, 120}) {
        for (int f = 0; f < frames; ++f) panel->TimerFired();
        const QString all = text->text(0, -1);
        int offset = 0, shownLines = 0, lastTop = -1;
        for (const QString &line : lines) {
            QRect previous;
            int shown = 0;
            for (int k = 0; k < line.size(); ++k) {
                const QRect r = text->characterRect(offset + k);
                if (r.isEmpty()) continue;
                ++shown;
                EXPECT_TRUE(inside.contains(r)) << Str(line) << " at " << frames;
                if (!previous.isNull()) {
                    EXPECT_EQ(r.top(), previous.top()) << "one line, one row of cells";
                    EXPECT_GE(r.left(), previous.right()) << "left to right";
                }
                if (line[k] != QLatin1Char(' ')) {
                    EXPECT_EQ(text->offsetAtPoint(r.center()), offset + k) << Str(line) << " " << k;
                }
                previous = r;
            }
            if (shown > 0) {
                ++shownLines;
                EXPECT_GT(previous.top(), lastTop) << "each line below the one before";
                lastTop = previous.top();
            }
            EXPECT_TRUE(text->characterRect(offset + static_cast<int>(line.size())).isEmpty()) << "a line break";
            offset += static_cast<int>(line.size()) + 1;
        }
        EXPECT_EQ(offset - 1, all.size());
        // The panel shows a part of the block: some lines, never all of them.
        if (frames > 1) {
            EXPECT_GT(shownLines, 0) << frames;
            EXPECT_LT(shownLines, 20) << frames;
        }
        EXPECT_EQ(text->offsetAtPoint(inside.topLeft() - QPoint(5, 5)), -1) << "outside the panel";
    }
    // Without the text drawn there is nothing on the screen.
    panel->SetZelCreditsOn(false);
    panel->TimerFired();
    for (int k = 0; k < 40; ++k) EXPECT_TRUE(text->characterRect(k).isEmpty());
    EXPECT_EQ(text->offsetAtPoint(inside.center()), -1);
}

INSTANTIATE_TEST_SUITE_P(Styles, AccessiblePanelText, ::testing::Values(zelcredit::csNormal, zelcredit::csShrink));

class AccessibleVertLabel : public ::testing::TestWithParam<Zelverlbl::TZelDirection> {};

TEST_P(AccessibleVertLabel, StaticTextReadAsWordsWithTheBoundsItGaveItself) {
    Host host;
    auto *label = host.Add<Zelverlbl::TZelVertLabel>();
    label->SetLeft(20);
    label->SetTop(30);
    label->SetCaption(QStringLiteral("Zel  Credits"));
    label->Font()->SetHeight(-27);
    label->SetZelDirection(GetParam());
    Settle();
    QAccessibleInterface *face = Face(*label);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    EXPECT_EQ(Str(face->text(QAccessible::Name)), "Zel Credits");
    ASSERT_NE(face->textInterface(), nullptr);
    EXPECT_EQ(Str(face->textInterface()->text(0, -1)), "Zel  Credits"); // as written, never stacked
    const QRect r = face->rect();
    const QPoint origin = host.form->Widget()->mapToGlobal(QPoint(0, 0)) + QPoint(20, 30);
    EXPECT_EQ(r, QRect(origin, QSize(label->Width(), label->Height())));
    const bool stacked = GetParam() == Zelverlbl::drUp || GetParam() == Zelverlbl::drDown;
    EXPECT_EQ(r.height() > r.width(), stacked) << r.width() << "x" << r.height();
}

INSTANTIATE_TEST_SUITE_P(Directions, AccessibleVertLabel,
                         ::testing::Values(Zelverlbl::drForward, Zelverlbl::drBackward,
                                           Zelverlbl::drUp, Zelverlbl::drDown));

TEST(AccessibleLabels, ALabelNamesTheControlsItStandsForAndFollowsItsCaption) {
    Host host;
    auto *label = host.Add<TLabel>();
    label->SetCaption(QStringLiteral("&Number of:"));
    auto *spin = host.Add<TSpinEdit>();
    spin->SetAccessibleLabels({label});
    QLineEdit *edit = spin->Editor();

    QAccessibleInterface *labelFace = Face(*label);
    EXPECT_EQ(labelFace->role(), QAccessible::StaticText);
    EXPECT_EQ(Str(labelFace->text(QAccessible::Name)),
              "Number of:"); // the mnemonic mark is not read
    EXPECT_EQ(Str(edit->accessibleName()), "Number of:");
    EXPECT_EQ(Str(spin->Widget()->accessibleName()), "Number of:");
    const auto rels = labelFace->relations(QAccessible::Labelled);
    ASSERT_EQ(rels.size(), 1);
    EXPECT_EQ(rels[0].first->object(), spin->Widget());

    label->SetCaption(QStringLiteral("Count:"));
    EXPECT_EQ(Str(edit->accessibleName()), "Count:");
    spin->SetAccessibleName(QStringLiteral("Shapes shown")); // a given name wins
    EXPECT_EQ(Str(edit->accessibleName()), "Shapes shown");
    spin->SetAccessibleName(QString());
    EXPECT_EQ(Str(edit->accessibleName()), "Count:");
    delete label; // a label that goes takes its name with it
    EXPECT_EQ(Str(edit->accessibleName()), "");
    EXPECT_TRUE(spin->AccessibleLabels().empty());
}

TEST(AccessibleLabels, AColourPanelIsAButtonNamedByItsLabelAndItsColour) {
    Host host;
    auto *label = host.Add<TLabel>();
    label->SetCaption(QStringLiteral("Color From:"));
    auto *panel = host.Add<TPanel>();
    panel->SetColor(clRed);
    QAccessibleInterface *face = Face(*panel);
    EXPECT_EQ(face->role(), QAccessible::Pane); // nothing happens on a click yet
    EXPECT_EQ(Str(face->text(QAccessible::Name)), "red");
    int clicks = 0;
    panel->OnClick = [&](TObject *) { ++clicks; };
    panel->SetAccessibleLabels({label});
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(Str(face->text(QAccessible::Name)), "Color From: red");
    panel->SetColor(clBlack);
    EXPECT_EQ(Str(face->text(QAccessible::Name)), "Color From: black");
    ASSERT_NE(face->actionInterface(), nullptr);
    ASSERT_TRUE(
        face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press returns at once and the click follows from the event loop, so a click that
    // opens a modal dialog never holds the screen reader that asked for it.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 0);
    Settle();
    EXPECT_EQ(clicks, 1);
    panel->SetCaption(QStringLiteral("Pick")); // a panel with a caption is named by it
    EXPECT_EQ(Str(face->text(QAccessible::Name)), "Color From:");
}

TEST(AccessibleSpinEdit, TheFieldIsASpinButtonWithItsValueLimitsAndStep) {
    Host host;
    auto *spin = host.Add<TSpinEdit>();
    spin->SetMinValue(1);
    spin->SetMaxValue(40);
    spin->SetIncrement(2);
    spin->SetValue(30);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(spin->Editor());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::SpinBox);
    EXPECT_TRUE(face->state().focusable);
    EXPECT_TRUE(face->state().editable);
    QAccessibleValueInterface *value = face->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 30);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 40);
    EXPECT_EQ(value->minimumStepSize().toInt(), 2);
    EXPECT_EQ(Str(face->text(QAccessible::Value)), "30");
    QAccessibleTextInterface *text = face->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Str(text->text(0, -1)), "30");
    EXPECT_EQ(text->characterCount(), 2);
    const QRect first = text->characterRect(0), second = text->characterRect(1);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_LE(first.right(), second.left()) << "the digits stand side by side";
    EXPECT_TRUE(QRect(spin->Editor()->mapToGlobal(QPoint(0, 0)), spin->Editor()->size()).contains(first));
    EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
    EXPECT_TRUE(text->characterRect(2).isEmpty());

    // Written through the interface, the value is kept within the limits, as from code.
    value->setCurrentValue(99);
    EXPECT_EQ(spin->Value(), 40);
    // Without limits (equal ones) the whole 32-bit range is open.
    spin->SetMaxValue(1);
    EXPECT_EQ(value->minimumValue().toInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(value->maximumValue().toInt(), std::numeric_limits<std::int32_t>::max());
    // Editing through the interface is typing: the value follows.
    face->editableTextInterface()->replaceText(0, 2, QStringLiteral("17"));
    EXPECT_EQ(spin->Value(), 17);
}

TEST(AccessibleDemo, EveryControlHasTheNameOfTheTextsThatStandForIt) {
    DemoForm demo;
    TForm1 *f = demo.form;
    struct Row {
        TControl *control;
        const char *name;
    } rows[] = {
        {f->speNumber, "Number of:"},
        {f->speStay, "Time Between Random Shifts:"},
        {f->speFromSize, "Shrink From:"},
        {f->speToSize, "Shrink To:"},
        {f->speGradBands, "Max Grad Bands:"},
        {f->pnlFromColor, "Color From: red"},
        {f->pnlToColor, "To: black"},
        {f->memCredits, "Credits"},
        {f->grbStyle, "Shapes style"},
        {f->rgbCreditStyle, "Credits style"},
        {f->cbxOn, "On"},
        {f->btnFont, "Font"},
        {f->ZelCredits, "Zel Credits"},
        {f->ZelVertLabel1, "Zel Credits"},
        {f->ZelVertLabel2, "Zel Credits"},
        {f->Label1, "Number of:"},
        {f, "Form1"},
    };
    for (const Row &r : rows) {
        QAccessibleInterface *face = Face(*r.control);
        ASSERT_NE(face, nullptr) << r.name;
        EXPECT_EQ(Str(face->text(QAccessible::Name)), r.name) << Str(r.control->Name());
    }
    EXPECT_EQ(Face(*f)->role(), QAccessible::Window);
    EXPECT_EQ(Str(f->cbxGradStyle->Widget()->accessibleDescription()), "Gradient style");
    // The spin edits' fields, where the focus lands, carry the names too.
    EXPECT_EQ(Str(DemoForm::EditOf(f->speGradBands)->accessibleName()), "Max Grad Bands:");
}

} // namespace
