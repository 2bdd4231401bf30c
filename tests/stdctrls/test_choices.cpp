// Controls that hold a choice, under real mouse and keyboard input: the radio group, the
// combo box, the check box and the button.
#include "fixture.h"

#include "vcl/stdctrls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

using namespace vcl;
using stdtest::Settle;

namespace {

// On the indicator: only the indicator and the text take a click.
QPoint OnIndicator(const QWidget *w) { return QPoint(6, w->height() / 2); }

// A radio group of four items, made afresh for each test. The tests drive its buttons with real
// input or set it from code, then compare three views of the result: ItemIndex, the checked
// buttons and the record of events.
class RadioGroup : public stdtest::ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        group = Make<TRadioGroup>(10, 10, 150, 160);
        group->SetCaption(QStringLiteral("Style"));
        group->Items()->SetLines({QStringLiteral("Ellipse"), QStringLiteral("Pie"), QStringLiteral("Polygon"),
                                  QStringLiteral("Random")});
        // ItemIndex is read inside the event, so a recorded value shows that the selection had
        // already changed when the handler ran.
        group->OnClick = [this](TObject *sender) {
            EXPECT_EQ(sender, group);
            clicks.push_back(group->ItemIndex());
        };
        Settle();
    }
    // Which buttons show as checked.
    std::vector<int> Checked() const {
        std::vector<int> out;
        // The loop ends at the first null button, so it relies on Button(i) giving null just past
        // the last item. Returning all the checked indexes lets a test catch two buttons checked
        // at once.
        for (int i = 0; group->Button(i); ++i)
            if (group->Button(i)->isChecked()) out.push_back(i);
        return out;
    }
    TRadioGroup *group = nullptr;
    std::vector<int> clicks; // ItemIndex as each OnClick saw it
};

} // namespace

TEST_F(RadioGroup, NothingIsSelectedAtFirst) {
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_TRUE(Checked().empty());
    // Asserted rather than expected, because the next line dereferences the button.
    ASSERT_NE(group->Button(3), nullptr);
    EXPECT_EQ(group->Button(3)->text(), QStringLiteral("Random"));
    EXPECT_EQ(group->Button(4), nullptr);
}

TEST_F(RadioGroup, AUserClickSelectsAndFiresOnClickWhenTheSelectionChanges) {
    QTest::mouseClick(group->Button(2), Qt::LeftButton, {}, OnIndicator(group->Button(2)));
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(Checked(), std::vector<int>{2});
    // This second click must add nothing to `clicks`: the record checked below is {2, 0}, not {2,
    // 2, 0}.
    QTest::mouseClick(group->Button(2), Qt::LeftButton, {}, OnIndicator(group->Button(2)));
    EXPECT_EQ(group->ItemIndex(), 2) << "the selected button stays selected";
    QTest::mouseClick(group->Button(0), Qt::LeftButton, {}, OnIndicator(group->Button(0)));
    EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
    EXPECT_EQ(Checked(), std::vector<int>{0});

    // The arrow keys move the selection too.
    ASSERT_TRUE(stdtest::Focus(group->Button(0)));
    // Down moves from button 0 to button 1 and selects it in the same step, so one more OnClick is
    // recorded, with index 1.
    QTest::keyClick(group->Button(0), Qt::Key_Down);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(clicks, (std::vector<int>{2, 0, 1}));
}

TEST_F(RadioGroup, ItemIndexFromCodeFiresOnClickWhenItChanges) {
    // The rows run in order on one group, each starting from the index the previous row left.
    // After {2, 2, true}, writing 4 is outside 0 to 3 and reads back as -1; that is a change from
    // 2, so it fires. Writing -7 next also reads as -1, which is no change, so it does not.
    struct Row {
        int written, read;
        bool fires;
    };
    const Row rows[] = {{1, 1, true}, {1, 1, false}, {3, 3, true}, {-1, -1, true},
                        {-1, -1, false}, {2, 2, true}, {4, -1, true}, {-7, -1, false}};
    for (const Row &r : rows) {
        // Taken anew for each row, so the last check counts just the events of this one write: one
        // or none.
        const auto before = clicks.size();
        group->SetItemIndex(r.written);
        EXPECT_EQ(group->ItemIndex(), r.read) << "written " << r.written;
        EXPECT_EQ(Checked(), r.read < 0 ? std::vector<int>{} : std::vector<int>{r.read}) << "written " << r.written;
        EXPECT_EQ(clicks.size(), before + (r.fires ? 1 : 0)) << "written " << r.written;
    }
}

TEST_F(RadioGroup, NewItemsKeepTheSelectionWhileItsIndexExists) {
    group->SetItemIndex(2);
    // Selecting from code fires OnClick as well, so the record is emptied here; what it holds at
    // the end can then come just from the changes of Items.
    clicks.clear();
    group->Items()->Put(0, QStringLiteral("Circle"));
    EXPECT_EQ(group->Button(0)->text(), QStringLiteral("Circle"));
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(Checked(), std::vector<int>{2});
    // Two items leave the indexes 0 and 1, so the selected 2 is gone and the selection falls to -1
    // instead of moving to a neighbour.
    group->Items()->SetLines({QStringLiteral("Normal"), QStringLiteral("Shrink")});
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_TRUE(Checked().empty());
    EXPECT_EQ(group->Button(2), nullptr);
    EXPECT_TRUE(clicks.empty()) << "a change of Items fires no OnClick";
}

TEST_F(RadioGroup, ColumnsAreFilledOneAfterTheOther) {
    group->SetColumns(2);
    // Four items in two columns: 0 and 1 on the left, 2 and 3 on the right.
    EXPECT_EQ(group->Button(0)->x(), group->Button(1)->x());
    EXPECT_EQ(group->Button(2)->x(), group->Button(3)->x());
    EXPECT_LT(group->Button(0)->x(), group->Button(2)->x());
    // Items 0 and 2 head their columns and share a row, while item 1 stands below item 0.
    EXPECT_EQ(group->Button(0)->y(), group->Button(2)->y());
    EXPECT_LT(group->Button(0)->y(), group->Button(1)->y());
    // Every button stands below the caption band and inside the frame.
    const TRect area = group->AlignRect();
    for (int i = 0; i < 4; ++i) {
        const QRect g = group->Button(i)->geometry();
        EXPECT_GE(g.top(), area.Top);
        // QRect's bottom and right are the last pixels covered (top + height - 1, left + width -
        // 1), not the ones after them.
        EXPECT_LE(g.bottom(), area.Bottom);
        EXPECT_LE(g.right(), area.Right);
    }
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 2) << "refused";
}

TEST_F(RadioGroup, AnErrorInOnClickReachesTheErrorReport) {
    // Replaces the recording handler. The exception must not come out of mouseClick; the fixture's
    // OnException handler collects its message in `errors`. The selection checked afterwards is 1,
    // so a failing handler does not undo the click.
    group->OnClick = [](TObject *) { throw EListError(); };
    QTest::mouseClick(group->Button(1), Qt::LeftButton, {}, OnIndicator(group->Button(1)));
    EXPECT_EQ(errors, QStringList{QStringLiteral("List index out of bounds")});
    EXPECT_EQ(group->ItemIndex(), 1);
}

// Combo box --------------------------------------------------------------------------------------

namespace {

// A combo box with five names in the csDropDownList style, where the text cannot be edited. The
// one test that types switches it to csDropDown first.
class ComboBox : public stdtest::ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        combo = Make<TComboBox>(10, 10, 160, 24);
        combo->SetStyle(csDropDownList);
        combo->Items()->SetLines({QStringLiteral("gsDiag1Middle"), QStringLiteral("gsDiag2Middle"),
                                  QStringLiteral("gsHorizMiddle"), QStringLiteral("gsRightLeft"),
                                  QStringLiteral("gsUpDown")});
        combo->OnChange = [this](TObject *sender) {
            EXPECT_EQ(sender, combo);
            changes.push_back(combo->ItemIndex());
        };
    }
    // The cast is not checked at run time: it holds as long as the control's widget is a
    // QComboBox. The tests use it to send input and to read what Qt itself shows.
    QComboBox *Box() const { return static_cast<QComboBox *>(combo->Widget()); }
    TComboBox *combo = nullptr;
    std::vector<int> changes; // ItemIndex as each OnChange saw it
};

} // namespace

TEST_F(ComboBox, NothingIsSelectedUntilChosen) {
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), QString());
    EXPECT_EQ(Box()->count(), 5);
}

TEST_F(ComboBox, ItemIndexFromCodeFiresNothing) {
    // Four writes follow, and the one check of `changes` at the end covers them all. The indexes
    // run from 0 to 4, so 9 clears the selection. Writing a text selects the item that equals it,
    // here number 3, and a text that matches none clears the selection again.
    combo->SetItemIndex(4);
    EXPECT_EQ(combo->ItemIndex(), 4);
    EXPECT_EQ(combo->Text(), QStringLiteral("gsUpDown"));
    combo->SetItemIndex(9);
    EXPECT_EQ(combo->ItemIndex(), -1) << "outside the items: none";
    combo->SetText(QStringLiteral("gsRightLeft"));
    EXPECT_EQ(combo->ItemIndex(), 3);
    combo->SetText(QStringLiteral("nothing like it"));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBox, AUserPickFiresOnChange) {
    // Starting on the last item from code leaves `changes` empty, so the Up key's move from 4 to 3
    // is the first entry.
    combo->SetItemIndex(4);
    ASSERT_TRUE(stdtest::Focus(Box()));
    QTest::keyClick(Box(), Qt::Key_Up);
    EXPECT_EQ(changes, std::vector<int>{3});

    // From the drop-down list.
    Box()->showPopup();
    QAbstractItemView *view = Box()->view();
    // The list opens in a window of its own; the item's place is asked for after that window is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // visualRect answers in the viewport's coordinates, so the click goes to the viewport and not
    // to the view.
    const QRect item = view->visualRect(Box()->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    Settle();
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, (std::vector<int>{3, 1}));
}

TEST_F(ComboBox, NewItemsKeepTheSelectionWhileItsIndexExists) {
    combo->SetItemIndex(1);
    combo->Items()->Add(QStringLiteral("gsVertMiddle"));
    EXPECT_EQ(combo->ItemIndex(), 1);
    // Deleting 4, 3 and 2 from the top down keeps the lower indexes from shifting. It leaves
    // gsDiag1Middle, gsDiag2Middle and gsVertMiddle. Deleting 1 then moves gsVertMiddle into index
    // 1, so the index stays while the text changes. Deleting 0 leaves a single item, and index 1
    // is gone.
    combo->Items()->Delete(4);
    combo->Items()->Delete(3);
    combo->Items()->Delete(2);
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->Items()->Delete(1);
    EXPECT_EQ(combo->ItemIndex(), 1) << "index 1 still exists";
    EXPECT_EQ(combo->Text(), QStringLiteral("gsVertMiddle"));
    combo->Items()->Delete(0);
    EXPECT_EQ(combo->ItemIndex(), -1) << "index 1 is gone";
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBox, TypingInAnEditFieldFiresOnChange) {
    combo->SetStyle(csDropDown);
    combo->SetText(QStringLiteral("gs"));
    EXPECT_TRUE(changes.empty());
    ASSERT_TRUE(stdtest::Focus(Box()));
    // Focus arrives with the tab reason, on which a Qt line edit selects its text. End drops that
    // selection, so the letters are added after "gs" instead of replacing it.
    QTest::keyClick(Box(), Qt::Key_End);
    QTest::keyClicks(Box(), QStringLiteral("Up"));
    // One event for each letter typed. The text is checked by its start, since an editable
    // QComboBox may complete it to a listed name.
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(combo->Text().startsWith(QStringLiteral("gsUp")));
}

TEST_F(ComboBox, AClosedListShowsTheWholeOfANameWiderThanItsField) {
    // The demo's list: 109 pixels wide, a bold 13-pixel font, and a name that needs more.
    combo->Font()->SetName(QStringLiteral("Arial"));
    combo->Font()->SetHeight(-13);
    combo->Font()->SetStyle(fsBold);
    combo->Font()->SetColor(clBlack);
    combo->Items()->Add(QStringLiteral("gsUpLeftDownRight"));
    combo->SetItemIndex(5);
    const QString name = QStringLiteral("gsUpLeftDownRight");
    // Without this the test would prove nothing: at its natural width the name must not fit even
    // the whole 109 pixels.
    ASSERT_GT(QFontMetrics(Box()->font()).horizontalAdvance(name), 109);
    // The strokes of the text: runs of dark pixels along each row of the field, left of the
    // arrow; the row crossing most of them counts them all.
    auto strokes = [this](int width) {
        combo->SetWidth(width);
        Settle();
        const QImage shot = Box()->grab().toImage();
        int most = 0;
        // Three rows are left out at the top and bottom to keep the frame out of the count.
        for (int y = 3; y < shot.height() - 3; ++y) {
            int runs = 0;
            bool in = false;
            // Stops 24 pixels short of the right edge, before the arrow: at a width of 109 the
            // columns 0 to 84 are read.
            for (int x = 0; x < width - 24; ++x) {
                const bool dark = qGray(shot.pixel(x, y)) < 128;
                // Counts a run where light turns to dark, so dark, dark, light, dark makes two
                // runs.
                runs += dark && !in;
                in = dark;
            }
            most = std::max(most, runs);
        }
        return most;
    };
    // At 260 pixels the name has room at its natural width, which gives the count to measure the
    // narrow field against.
    const int wide = strokes(260);
    const int narrow = strokes(109);
    // The margin allows for strokes that run together when narrowed; letters cut off would cost
    // more. The division rounds down, so 20 strokes ask for at least 17.
    EXPECT_GE(narrow, wide * 85 / 100) << "every letter is there, only narrower";

    // The open list is as wide as its longest name.
    EXPECT_GE(Box()->view()->minimumWidth(), QFontMetrics(Box()->font()).horizontalAdvance(name));
}

// Check box --------------------------------------------------------------------------------------

namespace {

class CheckBox : public stdtest::ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        box = Make<TCheckBox>(10, 10, 80, 20);
        box->SetCaption(QStringLiteral("On"));
        // Records State and not Checked, which tells grayed from unchecked.
        box->OnClick = [this](TObject *sender) {
            EXPECT_EQ(sender, box);
            states.push_back(box->State());
        };
    }
    // A point on the mark, halfway down the 20-pixel box.
    void Click() { QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(8, 10)); }
    TCheckBox *box = nullptr;
    std::vector<TCheckBoxState> states; // State as each OnClick saw it
};

} // namespace

TEST_F(CheckBox, StandsOnItsParentsColourWithNoBoxOfAnotherColourBehindIt) {
    // On a group box of button face, as the demo's "On": everything outside the mark and the
    // caption's glyphs is the group box's colour.
    auto *group = Make<TGroupBox>(10, 40, 120, 60);
    // Built by hand because Make would place it on the form: the form is the owner, but the group
    // box is the parent whose colour must show through.
    auto *on = new TCheckBox(form);
    on->SetParent(group);
    on->SetBounds(8, 20, 41, 17);
    on->SetCaption(QStringLiteral("On"));
    on->SetChecked(true);
    Settle();
    const QImage shot = on->Widget()->grab().toImage();
    // The mask drops the alpha byte, so just red, green and blue are compared, here and below.
    const QRgb face = ColorToRgb(clBtnFace) & 0xFFFFFF;
    // The box is 41 by 17 pixels, so column 40 and row 16 are its last ones. The points lie at the
    // right-hand corners, right of the caption, and above and below it.
    for (const QPoint p : {QPoint(40, 0), QPoint(40, 16), QPoint(38, 8), QPoint(20, 0), QPoint(20, 16)})
        EXPECT_EQ(shot.pixel(p) & 0xFFFFFF, face) << p.x() << ", " << p.y();
    on->SetColor(clYellow);
    Settle();
    EXPECT_EQ(on->Widget()->grab().toImage().pixel(40, 8) & 0xFFFFFF, ColorToRgb(clYellow) & 0xFFFFFF)
        << "a colour of its own fills its background";
}

TEST_F(CheckBox, UserClicksToggleAndFireOnClick) {
    EXPECT_EQ(static_cast<QCheckBox *>(box->Widget())->text(), QStringLiteral("On"));
    EXPECT_FALSE(box->Checked());
    Click();
    EXPECT_TRUE(box->Checked());
    Click();
    ASSERT_TRUE(stdtest::Focus(box->Widget()));
    // The third toggle: two clicks went to checked and back, so Space must end on checked.
    QTest::keyClick(box->Widget(), Qt::Key_Space);
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked}));
}

TEST_F(CheckBox, ChangesFromCodeFireOnClickWhenTheStateChanges) {
    // Of these four writes three are recorded. The second SetChecked(true) changes nothing. Grayed
    // reads as not checked, yet SetChecked(false) from there still changes the state to unchecked
    // and fires.
    box->SetChecked(true);
    box->SetChecked(true);
    box->SetState(cbGrayed);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(static_cast<QCheckBox *>(box->Widget())->checkState(), Qt::PartiallyChecked);
    box->SetChecked(false);
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbChecked, cbGrayed, cbUnchecked}));
}

TEST_F(CheckBox, ClicksCycleThroughGrayedOnlyWhenAllowed) {
    // Each row sets its own starting state, so the rows do not depend on each other. With grayed
    // allowed, clicks go unchecked, grayed, checked, unchecked; without it a click on a grayed box
    // leads to checked.
    struct Row {
        bool allowGrayed;
        TCheckBoxState from, to;
    };
    const Row rows[] = {{false, cbUnchecked, cbChecked}, {false, cbChecked, cbUnchecked}, {false, cbGrayed, cbChecked},
                        {true, cbUnchecked, cbGrayed},   {true, cbGrayed, cbChecked},     {true, cbChecked, cbUnchecked}};
    for (const Row &r : rows) {
        box->SetAllowGrayed(r.allowGrayed);
        box->SetState(r.from);
        Click();
        EXPECT_EQ(box->State(), r.to) << "from " << int(r.from) << (r.allowGrayed ? " with" : " without") << " grayed";
    }
}

// Button -----------------------------------------------------------------------------------------

using Button = stdtest::ShownForm;

TEST_F(Button, FiresOnClickOnMouseKeysMnemonicAndFromCode) {
    auto *button = Make<TButton>(10, 40, 75, 25);
    button->SetCaption(QStringLiteral("&Font"));
    EXPECT_EQ(static_cast<QPushButton *>(button->Widget())->text(), QStringLiteral("&Font"));
    int clicks = 0;
    button->OnClick = [&](TObject *sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    // With no point given, QTest clicks the middle of the widget.
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(stdtest::Focus(button->Widget()));
    QTest::keyClick(button->Widget(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    button->Click();
    EXPECT_EQ(clicks, 3);
    // The mnemonic presses the button visibly, and the click comes when it pops up again.
    QTest::keyClick(form->Widget()->windowHandle(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 4; }, 5000));

    // The counting handler is replaced by one that throws; the message must arrive in `errors` by
    // way of the fixture's OnException.
    button->OnClick = [](TObject *) { throw ERangeError(); };
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Range check error")});
}
