// Tab and the focus: the keyboard walks a window's controls in their tab order, passes over
// those without a tab stop, goes into containers, and enters a radio group at its checked
// button. Driven with real key presses on the real widgets.
#include "fixture.h"

#include "vcl/spin.h"
#include "vcl/stdctrls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vcl;
using stdtest::Focus;
using stdtest::Settle;

class TFocusForm : public TForm {
    Q_OBJECT
public:
    explicit TFocusForm(TComponent *owner) : TForm(owner) {}
};

namespace {

// The widget that has the focus after pressing `key` on the one that has it now.
QWidget *Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget *now = QApplication::focusWidget();
    if (!now) return nullptr;
    QTest::keyClick(now, key, mods);
    Settle();
    return QApplication::focusWidget();
}

// The controls Tab reaches from `start`, one press each, `presses` times.
QStringList Walk(QWidget *start, int presses, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QStringList names;
    if (!Focus(start)) return {QStringLiteral("<no focus>")};
    for (int i = 0; i < presses; ++i) {
        QWidget *w = Press(Qt::Key_Tab, mods);
        // The control a widget belongs to is named on the widget or one of its parents.
        while (w && w->objectName().isEmpty()) w = w->parentWidget();
        names << (w ? w->objectName() : QStringLiteral("<none>"));
    }
    return names;
}

// Three controls made A, B, C; their tab order C, A, B; B without a tab stop. Inside a group
// box, which Tab goes into, two buttons made D, E in the order E, D, and a combo box with an
// edit field.
const char *const kForm = R"(object FocusForm: TFocusForm
  Left = 10
  Top = 10
  Width = 400
  Height = 300
  object A: TButton
    Left = 8
    Top = 8
    Caption = 'A'
    TabOrder = 1
  end
  object B: TSpinEdit
    Left = 8
    Top = 40
    TabOrder = 2
    TabStop = False
  end
  object C: TMemo
    Left = 8
    Top = 72
    Width = 100
    Height = 40
    TabOrder = 0
  end
  object Box: TGroupBox
    Left = 150
    Top = 8
    Width = 200
    Height = 100
    Caption = 'Box'
    TabOrder = 3
    object D: TButton
      Left = 8
      Top = 20
      Caption = 'D'
      TabOrder = 1
    end
    object E: TButton
      Left = 8
      Top = 50
      Caption = 'E'
      TabOrder = 0
    end
    object F: TComboBox
      Left = 100
      Top = 20
      TabOrder = 2
    end
  end
end
)";

class Focusing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterStandardClasses();
        RegisterClass<TFocusForm>();
    }
    void TearDown() override {
        delete form;
        Settle();
    }
    void ShowForm() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        QApplication::setActiveWindow(form->Widget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }
    template <class T> T *Find(const char *name) const {
        return qobject_cast<T *>(form->FindComponent(QString::fromLatin1(name)));
    }
    // Names each control's widgets after it, so the walk can tell where the focus is.
    void NameWidgets() {
        for (const char *name : {"A", "B", "C", "D", "E", "F"})
            if (auto *c = Find<TWinControl>(name)) c->Widget()->setObjectName(QString::fromLatin1(name));
    }
    TForm *form = nullptr;
};

} // namespace

TEST_F(Focusing, TabFollowsTheStoredTabOrderAndPassesOverControlsWithoutATabStop) {
    form = new TFocusForm(nullptr);
    ReadComponent(QString::fromUtf8(kForm), form);
    NameWidgets();
    ShowForm();
    auto *c = Find<TMemo>("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Walk(c->Widget(), 6), (QStringList{"A", "E", "D", "F", "C", "A"}))
        << "C, A, then into the box (E before D); B has no tab stop";
    EXPECT_EQ(Walk(c->Widget(), 5, Qt::ShiftModifier), (QStringList{"F", "D", "E", "A", "C"})) << "Shift+Tab walks back";

    // The places read back as stored, and a control without a tab stop still takes a click.
    EXPECT_EQ(Find<TWinControl>("C")->TabOrder(), 0);
    EXPECT_EQ(Find<TWinControl>("A")->TabOrder(), 1);
    EXPECT_EQ(Find<TWinControl>("B")->TabOrder(), 2);
    EXPECT_EQ(Find<TWinControl>("E")->TabOrder(), 0);
    auto *b = Find<TSpinEdit>("B");
    QTest::mouseClick(b->Editor(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(b->Editor()->hasFocus()) << "a click focuses a control without a tab stop";
}

TEST_F(Focusing, AWrittenFormKeepsItsTabOrder) {
    form = new TFocusForm(nullptr);
    ReadComponent(QString::fromUtf8(kForm), form);
    const QString written = WriteComponent(form);
    delete form;
    form = new TFocusForm(nullptr);
    ReadComponent(written, form);
    NameWidgets();
    ShowForm();
    EXPECT_EQ(Walk(Find<TMemo>("C")->Widget(), 5), (QStringList{"A", "E", "D", "F", "C"}));
}

TEST_F(Focusing, TabOrderAndTabStopSetFromCodeDriveTab) {
    form = new TForm(nullptr);
    form->SetBounds(10, 10, 400, 300);
    auto make = [this](const char *name, int top) {
        auto *b = new TButton(form);
        b->SetName(QString::fromLatin1(name));
        b->SetParent(form);
        b->SetBounds(8, top, 75, 25);
        b->Widget()->setObjectName(QString::fromLatin1(name));
        return b;
    };
    TButton *a = make("A", 8), *b = make("B", 40), *c = make("C", 72);
    ShowForm();
    EXPECT_EQ(Walk(a->Widget(), 3), (QStringList{"B", "C", "A"})) << "made in this order";

    c->SetTabOrder(0);
    b->SetTabStop(false);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 2);
    EXPECT_EQ(Walk(c->Widget(), 3), (QStringList{"A", "C", "A"}));

    b->SetTabStop(true);
    b->SetTabOrder(99); // beyond the last: last
    a->SetTabOrder(1);
    EXPECT_EQ(b->TabOrder(), 2);
    EXPECT_EQ(Walk(c->Widget(), 3), (QStringList{"A", "B", "C"}));

    // A control taken away leaves the others in their order.
    delete a;
    Settle();
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    EXPECT_EQ(Walk(c->Widget(), 2), (QStringList{"B", "C"}));
}

TEST_F(Focusing, TabEntersARadioGroupAtItsCheckedButton) {
    form = new TForm(nullptr);
    form->SetBounds(10, 10, 400, 300);
    auto *before = new TButton(form);
    before->SetParent(form);
    before->SetBounds(8, 8, 75, 25);
    auto *group = new TRadioGroup(form);
    group->SetParent(form);
    group->SetBounds(8, 40, 150, 150);
    group->Items()->SetText(QStringLiteral("Ellipse\nPie\nPolygon\nRandom\nRandom Shift"));
    group->SetItemIndex(4);
    auto *after = new TButton(form);
    after->SetParent(form);
    after->SetBounds(200, 8, 75, 25);
    int clicks = 0;
    group->OnClick = TNotifyEvent([&](TObject *) { ++clicks; });
    ShowForm();

    ASSERT_TRUE(Focus(before->Widget()));
    EXPECT_EQ(Press(Qt::Key_Tab), group->Button(4)) << "the checked button, not the first";
    EXPECT_EQ(Press(Qt::Key_Tab), after->Widget()) << "Tab leaves the group at once";
    EXPECT_EQ(Press(Qt::Key_Backtab), group->Button(4));

    // Space on the checked button changes nothing; the arrow keys move and check.
    QTest::keyClick(group->Button(4), Qt::Key_Space);
    Settle();
    EXPECT_EQ(group->ItemIndex(), 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Press(Qt::Key_Up), group->Button(3));
    EXPECT_EQ(group->ItemIndex(), 3);
    EXPECT_EQ(clicks, 1);

    // Tab comes back to the button now checked, also after a change from code.
    ASSERT_TRUE(Focus(before->Widget()));
    EXPECT_EQ(Press(Qt::Key_Tab), group->Button(3));
    group->SetItemIndex(1);
    ASSERT_TRUE(Focus(before->Widget()));
    EXPECT_EQ(Press(Qt::Key_Tab), group->Button(1));

    // With nothing checked Tab stops at the first button.
    group->SetItemIndex(-1);
    ASSERT_TRUE(Focus(before->Widget()));
    EXPECT_EQ(Press(Qt::Key_Tab), group->Button(0));
    EXPECT_EQ(group->ItemIndex(), -1) << "reaching a button by Tab checks nothing";
}

#include "test_focus.moc"
