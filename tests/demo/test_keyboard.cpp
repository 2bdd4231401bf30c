// The demo worked from the keyboard: Tab walks its controls in their stored tab order and
// enters each radio group at its checked button.
#include "demo_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Key events go to QApplication::focusWidget(), which is null while no window of the application
// is active, so a test calls this before its first PressTab.
void Activate(vcl::TForm *form) {
    QApplication::setActiveWindow(form->Widget());
    (void)QTest::qWaitForWindowActive(form->Widget());
}

// Sends the key to whatever holds the focus now and returns what holds it afterwards, so repeated
// calls walk on from stop to stop. Some widget must have the focus before the first call.
QWidget *PressTab(Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
    DemoForm::Settle(2);
    return QApplication::focusWidget();
}

} // namespace

TEST(Keyboard, TabWalksTheDemoInItsTabOrder) {
    DemoForm d;
    Activate(d.form);
    TForm1 *f = d.form;
    auto *tabs = static_cast<QTabWidget *>(f->TabbedNotebook1->Widget());
    // The colour panels act on a click, so Tab stops at them in their stored places (their
    // stored TabStop is False); the radio groups stop at their checked buttons.
    const std::vector<std::pair<QWidget *, const char *>> expected = {
        {f->grbStyle->Button(4), "grbStyle: Random Shift"},
        {f->Memo1->Widget(), "Memo1"},
        {DemoForm::EditOf(f->speStay), "speStay"},
        {f->cbxOn->Widget(), "cbxOn"},
        {f->memCredits->Widget(), "memCredits"},
        {f->rgbCreditStyle->Button(0), "rgbCreditStyle: Normal"},
        {DemoForm::EditOf(f->speFromSize), "speFromSize"},
        {DemoForm::EditOf(f->speToSize), "speToSize"},
        {f->btnFont->Widget(), "btnFont"},
        {f->pnlFromColor->Widget(), "pnlFromColor"},
        {f->pnlToColor->Widget(), "pnlToColor"},
        {DemoForm::EditOf(f->speGradBands), "speGradBands"},
        {f->cbxGradStyle->Widget(), "cbxGradStyle"},
        {tabs->tabBar(), "the notebook's tabs"},
        {DemoForm::EditOf(f->speNumber), "speNumber"},
    };
    DemoForm::EditOf(f->speNumber)->setFocus(Qt::TabFocusReason);
    DemoForm::Settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return DemoForm::EditOf(f->speNumber)->hasFocus(); }, 2000));
    for (const auto &[widget, name] : expected) EXPECT_EQ(PressTab(), widget) << "Tab to " << name;
    // And back again with Shift+Tab.
    for (auto it = expected.rbegin() + 1; it != expected.rend(); ++it)
        EXPECT_EQ(PressTab(Qt::ShiftModifier), it->first) << "Shift+Tab to " << it->second;
}

TEST(Keyboard, TabIntoTheShapesLandsOnTheCheckedShapeAndSpaceKeepsIt) {
    DemoForm d;
    Activate(d.form);
    TForm1 *f = d.form;
    DemoForm::EditOf(f->speNumber)->setFocus(Qt::TabFocusReason);
    DemoForm::Settle();
    EXPECT_EQ(PressTab(), f->grbStyle->Button(4)) << "\"Random Shift\", not \"Ellipse\"";
    // Space presses the focused button. Had Tab landed on another shape, this would check that one
    // and change both the index and the panel's shape.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    DemoForm::Settle();
    EXPECT_EQ(f->grbStyle->ItemIndex(), 4);
    EXPECT_EQ(f->ZelCredits->ZelShape(), zelcredit::shRandomShift);
    EXPECT_EQ(PressTab(Qt::ShiftModifier), DemoForm::EditOf(f->speNumber));
}

namespace {

// The widget with the focus, after `key` pressed there.
QWidget *Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
    DemoForm::Settle(2);
    return QApplication::focusWidget();
}

// Presses `key` on the focused control, which opens a modal dialog of type D; `work` then
// works the dialog with keys alone. True when the dialog came and was closed.
template <class D> bool KeyToDialog(int key, const std::function<void(D *)> &work) {
    QWidget *from = QApplication::focusWidget();
    bool closed = false;
    const bool seen = WithDialog<D>([&] { Key(key); }, [&](D *dialog) {
        QApplication::setActiveWindow(dialog);
        (void)QTest::qWaitForWindowActive(dialog);
        work(dialog);
        DemoForm::Settle(2);
        closed = !dialog->isVisible();
    });
    // The window system gives the window back its activation once the dialog has gone.
    if (from) {
        QApplication::setActiveWindow(from->window());
        (void)QTest::qWaitForWindowActive(from->window());
        DemoForm::Settle(2);
    }
    return seen && closed;
}

// Replaces the text of the field that has the focus by `text`, by keys.
void TypeOver(const QString &text) {
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    DemoForm::Settle(2);
}

} // namespace

TEST(Keyboard, EveryHandlerRunsAndEveryDialogOpensAndClosesFromTheKeyboardAlone) {
    DemoForm d;
    Activate(d.form);
    TForm1 *f = d.form;
    zelcredit::TZelCredits *p = f->ZelCredits;
    // From wherever the window put the focus, Tab to the first control.
    QWidget *first = DemoForm::EditOf(f->speNumber);
    for (int i = 0; i < 20 && QApplication::focusWidget() != first; ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), first);

    Key(Qt::Key_Down);
    EXPECT_EQ(p->ZelNumber(), 4) << "shape count";

    ASSERT_EQ(Key(Qt::Key_Tab), f->grbStyle->Button(4));
    Key(Qt::Key_Up);
    EXPECT_EQ(p->ZelShape(), zelcredit::shRandom) << "shape style";

    ASSERT_EQ(Key(Qt::Key_Tab), f->Memo1->Widget());
    ASSERT_EQ(Key(Qt::Key_Tab), DemoForm::EditOf(f->speStay));
    Key(Qt::Key_Up);
    EXPECT_EQ(p->ZelShiftStay(), 76) << "shift time";

    ASSERT_EQ(Key(Qt::Key_Tab), f->cbxOn->Widget());
    Key(Qt::Key_Space);
    EXPECT_FALSE(p->ZelCreditsOn()) << "credits off";
    Key(Qt::Key_Space);
    EXPECT_TRUE(p->ZelCreditsOn()) << "credits on";

    ASSERT_EQ(Key(Qt::Key_Tab), f->memCredits->Widget());
    const int lines = p->ZelCredits()->Count();
    Key(Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hi"));
    Key(Qt::Key_Return);
    EXPECT_EQ(p->ZelCredits()->Count(), lines + 1) << "memo";
    EXPECT_EQ(p->ZelCredits()->Strings(0), QStringLiteral("Hi"));

    ASSERT_EQ(Key(Qt::Key_Tab), f->rgbCreditStyle->Button(0));
    Key(Qt::Key_Down);
    EXPECT_EQ(p->ZelCreditStyle(), zelcredit::csShrink) << "credit style";

    ASSERT_EQ(Key(Qt::Key_Tab), DemoForm::EditOf(f->speFromSize));
    Key(Qt::Key_Down);
    EXPECT_EQ(p->ZelFromSize(), 29) << "shrink from";
    ASSERT_EQ(Key(Qt::Key_Tab), DemoForm::EditOf(f->speToSize));
    Key(Qt::Key_Up);
    EXPECT_EQ(p->ZelToSize(), 9) << "shrink to";

    ASSERT_EQ(Key(Qt::Key_Tab), f->btnFont->Widget());
    EXPECT_TRUE(KeyToDialog<QDialog>(Qt::Key_Space, [](QDialog *) { Key(Qt::Key_Escape); })) << "font dialog, cancelled";
    EXPECT_EQ(p->Font()->Height(), -19);
    EXPECT_TRUE(KeyToDialog<QDialog>(Qt::Key_Space, [](QDialog *) {
        Key(Qt::Key_S, Qt::AltModifier); // the size field, by its label's mnemonic
        TypeOver(QStringLiteral("22"));
        Key(Qt::Key_Return);
    })) << "font dialog, accepted";
    EXPECT_EQ(p->Font()->Height(), -29) << "font: 22 points";

    struct Swatch {
        vcl::TPanel *panel;
        const char *how;
        std::function<void()> choose;
        vcl::TColor chosen;
        std::function<vcl::TColor()> shown;
    } swatches[] = {
        // From red, a row down and two boxes right in the basic colours.
        {f->pnlFromColor, "arrows", [] {
             Key(Qt::Key_Down);
             Key(Qt::Key_Right);
             Key(Qt::Key_Right);
         }, vcl::clLime,
         [p] { return p->ZelFromColor(); }},
        // Red, green and blue typed into the fields that "Define Custom Colors" shows, each
        // reached by its label's mnemonic.
        {f->pnlToColor, "fields",
         [] {
             Key(Qt::Key_D, Qt::AltModifier); // the button, pressed a moment later
             (void)QTest::qWaitFor([] { return QApplication::focusWidget()->objectName() == QLatin1String("spectrum"); });
             const std::pair<Qt::Key, const char *> fields[] = {{Qt::Key_R, "0"}, {Qt::Key_G, "0"}, {Qt::Key_U, "255"}};
             for (auto [letter, value] : fields) {
                 Key(letter, Qt::AltModifier);
                 TypeOver(QString::fromLatin1(value));
             }
         },
         vcl::clBlue, [p] { return p->ZelToColor(); }},
    };
    for (const Swatch &s : swatches) {
        ASSERT_EQ(Key(Qt::Key_Tab), s.panel->Widget());
        const vcl::TColor before = s.panel->Color();
        EXPECT_TRUE(KeyToDialog<QDialog>(Qt::Key_Space, [](QDialog *) {
            Key(Qt::Key_Right);
            Key(Qt::Key_Escape);
        })) << "colour dialog, cancelled";
        EXPECT_EQ(s.panel->Color(), before);
        EXPECT_TRUE(KeyToDialog<QDialog>(Qt::Key_Return, [&](QDialog *) {
            s.choose();
            Key(Qt::Key_Return);
        })) << "colour dialog, accepted";
        EXPECT_EQ(s.panel->Color(), s.chosen) << s.how;
        EXPECT_EQ(s.shown(), s.chosen) << s.how;
        ASSERT_EQ(QApplication::focusWidget(), s.panel->Widget()) << "the focus comes back to the panel";
    }

    ASSERT_EQ(Key(Qt::Key_Tab), DemoForm::EditOf(f->speGradBands));
    Key(Qt::Key_Up);
    EXPECT_EQ(p->ZelMaxGradBands(), 21) << "bands";

    ASSERT_EQ(Key(Qt::Key_Tab), f->cbxGradStyle->Widget());
    Key(Qt::Key_Down);
    EXPECT_EQ(p->ZelGradStyle(), zelcredit::gsUpLeftDownRight) << "gradient style";
}

TEST(Keyboard, TheMemosShowTheirCaretAtTheStartWhenTheyTakeTheFocus) {
    DemoForm d;
    Activate(d.form);
    for (vcl::TMemo *memo : {d.form->Memo1, d.form->memCredits}) {
        auto *e = static_cast<QPlainTextEdit *>(memo->Widget());
        e->setFocus(Qt::TabFocusReason);
        DemoForm::Settle();
        EXPECT_EQ(e->textCursor().position(), 0) << memo->Name().toStdString();
        EXPECT_TRUE(e->viewport()->rect().contains(e->cursorRect())) << memo->Name().toStdString() << ": the caret in view";
    }
}
