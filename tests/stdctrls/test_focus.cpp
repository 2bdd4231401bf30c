// Tab and the focus: the keyboard walks a window's controls in their tab order, passes over
// those without a tab stop, goes into containers, and enters a radio group at its checked
// button. Driven with real key presses on the real widgets.
#include "fixture.h"

#include "vcl/extctrls.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

#include <QImage>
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

// A windowed control that publishes no TabOrder, as a component's own panel may not: it
// holds a place in its parent's tab list all the same, and writes none.
class TBareWindow : public TWinControl {
    Q_OBJECT
public:
    explicit TBareWindow(TComponent *owner) : TWinControl(owner, new QWidget) {}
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
    // A control of kind T placed on a new form (made by the first call) at the given place.
    template <class T> T *Place(int left, int top, int width, int height) {
        if (!form) {
            form = new TForm(nullptr);
            form->SetBounds(10, 10, 400, 300);
        }
        auto *c = new T(form);
        c->SetParent(form);
        c->SetBounds(left, top, width, height);
        return c;
    }
    // A radio group of the lines of `items`, `checked` selected, at (8, 40).
    TRadioGroup *PlaceGroup(const char *items, int checked) {
        auto *group = Place<TRadioGroup>(8, 40, 150, 150);
        group->Items()->SetText(QString::fromLatin1(items));
        group->SetItemIndex(checked);
        return group;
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

TEST_F(Focusing, ControlsThatStoreNoTabOrderKeepTheirPlacesThroughWriteReadWrite) {
    RegisterClass<TBareWindow>();
    // Made in this order; the buttons store the places they hold among all four.
    const QString text = QStringLiteral(R"(object FocusForm: TFocusForm
  object Bare1: TBareWindow
  end
  object Btn1: TButton
    TabOrder = 1
  end
  object Bare2: TBareWindow
  end
  object Btn2: TButton
    TabOrder = 3
  end
  object Btn0: TButton
    TabOrder = 0
  end
end
)");
    form = new TFocusForm(nullptr);
    ReadComponent(text, form);
    // Each button takes the place it stores; the bare controls fill the places left free,
    // in the order they were read.
    const std::vector<const char *> order = {"Btn0", "Btn1", "Bare1", "Btn2", "Bare2"};
    auto places = [&] {
        QStringList names;
        for (const TWinControl *c : form->TabList()) names << c->Name();
        return names;
    };
    const QStringList expected = {"Btn0", "Btn1", "Bare1", "Btn2", "Bare2"};
    EXPECT_EQ(places(), expected);
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(Find<TWinControl>(order[i])->TabOrder(), static_cast<int>(i)) << order[i];

    const QString first = WriteComponent(form);
    EXPECT_EQ(first.count(QStringLiteral("TabOrder = ")), 3) << "the bare controls write no place";
    delete form;
    form = new TFocusForm(nullptr);
    ReadComponent(first, form);
    EXPECT_EQ(places(), expected);
    EXPECT_EQ(WriteComponent(form), first) << "write, read, write gives the same text";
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
    auto *before = Place<TButton>(8, 8, 75, 25);
    auto *group = PlaceGroup("Ellipse\nPie\nPolygon\nRandom\nRandom Shift", 4);
    auto *after = Place<TButton>(200, 8, 75, 25);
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

TEST_F(Focusing, AToggledRadioButtonSelectsItsItemAndTabFollowsIt) {
    auto *before = Place<TButton>(8, 8, 75, 25);
    auto *group = PlaceGroup("Ellipse\nPie\nPolygon", 0);
    int clicks = 0;
    group->OnClick = TNotifyEvent([&](TObject *) { ++clicks; });
    ShowForm();

    // Checked without a click, as a screen reader's Toggle does it.
    group->Button(2)->toggle();
    Settle();
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(Focus(before->Widget()));
    EXPECT_EQ(Press(Qt::Key_Tab), group->Button(2)) << "Tab lands on the button now checked";
    EXPECT_EQ(Press(Qt::Key_Up), group->Button(1));
    EXPECT_EQ(group->ItemIndex(), 1) << "the arrow keys go on checking the button they reach";
    EXPECT_EQ(clicks, 2);
}

namespace {
// How many pixels of `image` inside `inner` differ from the colour at its centre.
int OffFacePixels(const QImage &image, const QRect &inner) {
    const QRgb face = image.pixel(inner.center());
    int n = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) n += image.pixel(x, y) != face;
    return n;
}
} // namespace

TEST_F(Focusing, APanelThatActsOnAClickIsATabStopWithAFocusFrameAndSpaceAndEnterClickIt) {
    auto *before = Place<TButton>(8, 8, 75, 25);
    before->Widget()->setObjectName(QStringLiteral("Before"));
    Place<TPanel>(8, 40, 77, 21); // answers no click: no tab stop
    auto *panel = Place<TPanel>(8, 70, 77, 21);
    panel->Widget()->setObjectName(QStringLiteral("Swatch"));
    auto *after = Place<TButton>(8, 100, 75, 25);
    after->Widget()->setObjectName(QStringLiteral("After"));
    int clicks = 0;
    panel->SetOnClick(TNotifyEvent([&](TObject *) { ++clicks; }));
    EXPECT_FALSE(panel->TabStop()) << "the stored setting stays as it was";
    ShowForm();

    EXPECT_EQ(Walk(before->Widget(), 3), (QStringList{"Swatch", "After", "Before"}));
    const QRect inner(2, 2, 73, 17); // inside the bevel
    for (TColor face : {clRed, clBlack, clYellow}) {
        panel->SetColor(face);
        ASSERT_TRUE(Focus(before->Widget()));
        Settle();
        EXPECT_EQ(OffFacePixels(CaptureControl(*panel), inner), 0) << "no frame without the focus";
        EXPECT_EQ(Press(Qt::Key_Tab), panel->Widget());
        Settle();
        const int dots = OffFacePixels(CaptureControl(*panel), inner);
        // A dotted frame: about half the pixels of its outline.
        EXPECT_GT(dots, (73 + 17) / 2) << ColorToString(face).toStdString();
        EXPECT_LT(dots, 73 + 17 + 4) << ColorToString(face).toStdString();
    }

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        const int was = clicks;
        QTest::keyClick(panel->Widget(), key);
        Settle();
        EXPECT_EQ(clicks, was + 1) << key;
    }
    QTest::keyClick(panel->Widget(), Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(panel->Widget(), Qt::Key_A);
    Settle();
    EXPECT_EQ(clicks, 3) << "other keys and Ctrl+Space do not click";

    // Without a handler the panel is no button any more and Tab passes over it.
    panel->SetOnClick(TNotifyEvent());
    EXPECT_EQ(Walk(before->Widget(), 2), (QStringList{"After", "Before"}));
}

#include "test_focus.moc"
