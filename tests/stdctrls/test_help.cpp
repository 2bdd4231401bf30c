// F1 asks the application's OnHelp for the help context of the focused control, or of the
// nearest control around it that has one. Driven with real key presses on the real widgets.
#include "fixture.h"

#include "vcl/stdctrls.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace vcl;
using stdtest::Focus;
using stdtest::Settle;

namespace {

// Presses F1 on a focused widget and logs each OnHelp call as its command, data and CallHelp. The
// fixture offers three situations: a button with a context of its own, a check box that only has
// one on the group box around it, and a memo with none. F1On empties the log before each press, so
// its result belongs to that press alone. TearDown removes the handler before the form goes, since
// the handler captures the fixture.
class Help : public stdtest::ShownForm {
protected:
    void SetUp() override {
        stdtest::ShownForm::SetUp();
        button = Make<TButton>(8, 8, 80, 25);
        button->SetHelpContext(42);
        box = Make<TGroupBox>(8, 50, 200, 80);
        box->SetHelpContext(7);
        check = new TCheckBox(form);
        check->SetParent(box);
        check->SetBounds(10, 20, 120, 20);
        memo = Make<TMemo>(250, 8, 150, 60);
        Settle();
        Application->OnHelp = [this](std::uint16_t command, std::int32_t data, bool &callHelp) {
            // Logged before callHelp is cleared, so the closing 1 in "42 1" is the value that was
            // passed in.
            asked << QStringLiteral("%1 %2 %3").arg(command).arg(data).arg(callHelp);
            callHelp = false;
            return true;
        };
    }
    void TearDown() override {
        Application->OnHelp = nullptr;
        stdtest::ShownForm::TearDown();
    }
    QStringList F1On(QWidget *w) {
        asked.clear();
        // The marker keeps a failed focus apart from an empty list, which is a valid result
        // meaning no help was asked for.
        if (!Focus(w)) return {QStringLiteral("<no focus>")};
        QTest::keyClick(w, Qt::Key_F1);
        Settle();
        return asked;
    }

    TButton *button = nullptr;
    TGroupBox *box = nullptr;
    TCheckBox *check = nullptr;
    TMemo *memo = nullptr;
    QStringList asked;
};

} // namespace

TEST_F(Help, F1AsksOnHelpForTheFocusedControlsContext) {
    const QString ctx = QString::number(TApplication::HELP_CONTEXT);
    EXPECT_EQ(F1On(button->Widget()), QStringList{ctx + " 42 1"}) << "its own context, CallHelp offered";
    EXPECT_EQ(F1On(check->Widget()), QStringList{ctx + " 7 1"}) << "no context of its own: the group box's";
    EXPECT_EQ(F1On(memo->Widget()), QStringList{}) << "no context on it or around it: no help";
    // Set only after the memo was tried without any context, because from here on the form answers
    // for it.
    form->SetHelpContext(3);
    EXPECT_EQ(F1On(memo->Widget()), QStringList{ctx + " 3 1"}) << "the form's";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Help, HelpContextAndHelpCommandReturnWhatOnHelpReturns) {
    EXPECT_TRUE(Application->HelpContext(5));
    EXPECT_TRUE(Application->HelpCommand(2, 9));
    EXPECT_EQ(asked, (QStringList{QString::number(TApplication::HELP_CONTEXT) + " 5 1", "2 9 1"}));
    Application->OnHelp = nullptr;
    EXPECT_FALSE(Application->HelpContext(5)) << "no handler: no help given";
}
