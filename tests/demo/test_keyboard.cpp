// The demo worked from the keyboard: Tab walks its controls in their stored tab order and
// enters each radio group at its checked button.
#include "demo_fixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

void Activate(vcl::TForm *form) {
    QApplication::setActiveWindow(form->Widget());
    (void)QTest::qWaitForWindowActive(form->Widget());
}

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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    DemoForm::Settle();
    EXPECT_EQ(f->grbStyle->ItemIndex(), 4);
    EXPECT_EQ(f->ZelCredits->ZelShape(), zelcredit::shRandomShift);
    EXPECT_EQ(PressTab(Qt::ShiftModifier), DemoForm::EditOf(f->speNumber));
}
