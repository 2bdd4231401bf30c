// The demo's handlers, driven through the real controls: keystrokes, pastes and clicks into
// the shown form, and the real dialogs.
#include "demo_fixture.h"
#include "support/color_dialog.h"
#include "support/font_dialog.h"
#include "vcl/qt/colordialog.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelcredit;

namespace {

// Finds a radio button by its exact caption. A caption that no button carries gives nullptr, which
// Click reports as a failure.
QRadioButton *Button(vcl::TRadioGroup *g, const QString &text) {
    for (auto *b : g->Widget()->findChildren<QRadioButton *>())
        if (b->text() == text) return b;
    return nullptr;
}

// Clicks near the left edge at half height, where a check box or radio button has its indicator; a
// wide one may ignore a click on the blank space to the right of its caption. The assertion leaves
// just this function, so after a null widget the calling test runs on with a failure recorded.
void Click(QWidget *w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// Moves the keyboard focus away from every spin edit, as tabbing to another control does.
void LeaveField(DemoForm &d) {
    d.form->btnFont->Widget()->setFocus();
    DemoForm::Settle();
}

} // namespace

// The limit is the panel's own from-size of 20, not the 30 that speFromSize shows: 25 is below 30
// and would pass if the spin edit were asked, yet it becomes 20 - 1 = 19.
TEST(FontSizes, ToSizeAtOrAboveFromSizeIsPushedBelowIt) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    DemoForm::TypeInto(d.form->speToSize, QStringLiteral("25"));
    EXPECT_EQ(d.form->speToSize->Value(), 19);
    EXPECT_EQ(p->ZelToSize(), 19);
    EXPECT_EQ(d.form->speFromSize->Value(), 30) << "the other spin edit is left alone";
    EXPECT_EQ(p->ZelFromSize(), 20);

    // 20 is the boundary, since an equal size is pushed down too; 35 lies above both the panel's
    // 20 and the spin edit's 30.
    for (const char *typed : {"20", "35"}) {
        DemoForm::TypeInto(d.form->speToSize, QString::fromLatin1(typed));
        EXPECT_EQ(d.form->speToSize->Value(), 19) << typed;
        EXPECT_EQ(p->ZelToSize(), 19) << typed;
    }
}

// The mirror case: with the to-size at 8, both the equal 8 and the smaller 5 become 8 + 1 = 9.
// Single digits are used because typing goes key by key, and a longer number would pass through
// its first digit on the way.
TEST(FontSizes, FromSizeAtOrBelowToSizeIsPushedAboveIt) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    ASSERT_EQ(p->ZelToSize(), 8);
    for (const char *typed : {"8", "5"}) {
        DemoForm::TypeInto(d.form->speFromSize, QString::fromLatin1(typed));
        EXPECT_EQ(d.form->speFromSize->Value(), 9) << typed;
        EXPECT_EQ(p->ZelFromSize(), 9) << typed;
    }
}

// 40000 is above 32767, the largest signed 16-bit value. It is pasted and not typed, because
// typing would first send 4, 40, 400 and 4000 to the handler and could change the panel before the
// error. speToSize has no row here, as it answers large values differently.
TEST(RangeCheck, ValuesBeyondSixteenBitsShowTheErrorBoxAndLeaveThePanel) {
    struct Row {
        // One spin edit with the panel value it drives. The functions take the form and the panel
        // as arguments because each row runs on a form of its own; field just names the row in
        // failure messages.
        const char *field;
        std::function<vcl::TSpinEdit *(TForm1 *)> spin;
        std::function<int(TZelCredits *)> read;
    };
    const Row rows[] = {
        {"speNumber", [](TForm1 *f) { return f->speNumber; }, [](TZelCredits *p) { return p->ZelNumber(); }},
        {"speStay", [](TForm1 *f) { return f->speStay; }, [](TZelCredits *p) { return p->ZelShiftStay(); }},
        {"speGradBands", [](TForm1 *f) { return f->speGradBands; }, [](TZelCredits *p) { return p->ZelMaxGradBands(); }},
        {"speFromSize", [](TForm1 *f) { return f->speFromSize; }, [](TZelCredits *p) { return p->ZelFromSize(); }},
    };
    // The error box takes its caption from the application's title, which outlives the form, so it
    // is set to a known text here and emptied again after the loop.
    vcl::Application->SetTitle(QStringLiteral("zeldemo"));
    for (const Row &row : rows) {
        DemoForm d;
        const int before = row.read(d.form->ZelCredits);
        ErrorBoxWatch watch;
        DemoForm::PasteInto(row.spin(d.form), QStringLiteral("40000"));
        DemoForm::Settle();
        // Comparing whole lists also checks the count: one paste must bring exactly one box.
        EXPECT_EQ(watch.texts, QStringList{QStringLiteral("Range check error.")}) << row.field;
        EXPECT_EQ(watch.titles, QStringList{QStringLiteral("zeldemo")}) << row.field;
        // The flag starts out true and a box can just clear it, so it means something only
        // together with the check above that a box was shown.
        EXPECT_TRUE(watch.critical) << row.field;
        EXPECT_EQ(row.read(d.form->ZelCredits), before) << row.field;
    }
    vcl::Application->SetTitle(QString());
}

// The comparison with the from-size comes before the range check: 40000 is at least 20, so it is
// replaced by 19 and never reaches the check. -40000 is below 20, is not replaced, and fails as
// less than -32768.
TEST(RangeCheck, ToSizePushesLargeValuesDownButNegativeOnesRaise) {
    DemoForm d;
    {
        ErrorBoxWatch watch;
        DemoForm::PasteInto(d.form->speToSize, QStringLiteral("40000"));
        DemoForm::Settle();
        EXPECT_TRUE(watch.texts.isEmpty());
        EXPECT_EQ(d.form->ZelCredits->ZelToSize(), 19);
    }
    {
        // The field takes no minus sign from the user (its limits are 1..40), so the text
        // is pasted in vain; set from code, it reaches the handler's range check.
        ErrorBoxWatch watch;
        DemoForm::PasteInto(d.form->speToSize, QStringLiteral("-40000"));
        DemoForm::Settle();
        EXPECT_NE(d.form->speToSize->Text(), QStringLiteral("-40000"));
        EXPECT_TRUE(watch.texts.isEmpty());
        d.form->speToSize->SetText(QStringLiteral("-40000"));
        DemoForm::Settle();
        EXPECT_EQ(watch.texts, QStringList{QStringLiteral("Range check error.")});
        // Still the 19 left by the first block, as both blocks work on the same form.
        EXPECT_EQ(d.form->ZelCredits->ZelToSize(), 19);
    }
}

TEST(SpinEdits, RefusedNumberIsCorrectedWhenTheFieldIsLeft) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    // The panel starts at 5, the very number the field is corrected to. Moving it to 3 first makes
    // the last check prove that the correction reached the panel.
    p->SetZelNumber(3);
    DemoForm::TypeInto(d.form->speNumber, QStringLiteral("9"));
    EXPECT_EQ(d.form->speNumber->Value(), 9) << "while typing, the field reads what is typed";
    EXPECT_EQ(p->ZelNumber(), 3) << "the panel refuses 9";
    LeaveField(d);
    EXPECT_EQ(DemoForm::EditOf(d.form->speNumber)->text(), QStringLiteral("5"));
    EXPECT_EQ(p->ZelNumber(), 5) << "the correction fires the handler again";
}

// The list positions differ from the enumeration values, and the casts to int pin those values
// down. For example, gsUpDown is item 4 of the combo box but has the value 0.
TEST(Choices, ListIndexesMapToTheEnumerations) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    // Random Shift is the stored choice, and clicking a radio button that is already checked
    // changes nothing, so another shape is chosen first. Shrink comes before Normal below for the
    // same reason.
    Click(Button(d.form->grbStyle, QStringLiteral("Rectangle")));
    EXPECT_EQ(int(p->ZelShape()), 4);
    Click(Button(d.form->grbStyle, QStringLiteral("Random Shift")));
    EXPECT_EQ(int(p->ZelShape()), 6);
    Click(Button(d.form->grbStyle, QStringLiteral("Rounded Rect.")));
    EXPECT_EQ(int(p->ZelShape()), 3);

    Click(Button(d.form->rgbCreditStyle, QStringLiteral("Shrink")));
    EXPECT_EQ(int(p->ZelCreditStyle()), 0);
    Click(Button(d.form->rgbCreditStyle, QStringLiteral("Normal")));
    EXPECT_EQ(int(p->ZelCreditStyle()), 1);

    auto *combo = qobject_cast<QComboBox *>(d.form->cbxGradStyle->Widget());
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(combo->currentText(), QStringLiteral("gsVertMiddle"));
    EXPECT_EQ(int(p->ZelGradStyle()), 5);
    // Home goes to item 0, so four steps down reach item 4 whatever was selected before.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < 4; ++i) QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("gsUpDown"));
    EXPECT_EQ(int(p->ZelGradStyle()), 0);
}

TEST(Choices, CheckBoxSwitchesTheText) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    Click(d.form->cbxOn->Widget());
    EXPECT_FALSE(p->ZelCreditsOn());
    // Any value other than the panel's height would do; it makes the restart visible. The check
    // after the second click comes without a Settle, since a timer tick would move TextTop on by
    // one.
    p->TextTop = 17;
    Click(d.form->cbxOn->Widget());
    EXPECT_TRUE(p->ZelCreditsOn());
    EXPECT_EQ(p->TextTop, p->Height()) << "switching on restarts at the bottom edge";
}

TEST(Memo, EveryChangeRebuildsThePanelsList) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    auto *edit = qobject_cast<QPlainTextEdit *>(d.form->memCredits->Widget());
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(p->ZelCredits()->Count(), 0) << "clearing the memo empties the list";

    QTest::keyClicks(edit, QStringLiteral("Ab"));
    EXPECT_EQ(p->ZelCredits()->Lines(), QStringList{QStringLiteral("Ab")});
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(p->ZelCredits()->Count(), 1) << "a final empty line after a line break is not a line";

    // Pasted at the cursor, which Return left on the second line, so the text becomes string 1. Of
    // its 300 characters the list keeps the first 255.
    const QString longLine(300, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(longLine);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(p->ZelCredits()->Count(), 2);
    EXPECT_EQ(p->ZelCredits()->Strings(1), QString(255, QLatin1Char('x')));
}

TEST(Memo, ChangeSwitchesADisabledTimerOnWithAFreshInterval) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    p->SetZelActive(false);
    ASSERT_FALSE(PolyTimer->Timer->Armed());
    // Read after the timer is stopped, so the difference below counts just what the single
    // keystroke causes.
    const int arms = PolyTimer->Timer->ArmCount();
    auto *edit = qobject_cast<QPlainTextEdit *>(d.form->memCredits->Widget());
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("z"));
    EXPECT_TRUE(p->ZelActive());
    EXPECT_TRUE(PolyTimer->Timer->Armed());
    EXPECT_EQ(PolyTimer->Timer->ArmCount(), arms + 1) << "armed afresh, so a full interval passes";
}

TEST(Dialogs, AcceptedColourReachesSwatchAndPanelCancelledChangesNothing) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    // The box of the basic colours that holds red 0, green 128, blue 255.
    const auto &basic = vcl::qt::ColorDialogWidget::BasicColors();
    // The search compares whole QRgb values, so the high byte must be 0 in the table as well. The
    // index is the box's place among the basic colours.
    const int box = static_cast<int>(std::find(basic.begin(), basic.end(), QRgb(0x0080FF)) - basic.begin());
    const auto choose = [box](QDialog *dlg, const char *button) {
        QTest::mouseClick(zeltest::ColorBox(*dlg, "basic", box), Qt::LeftButton);
        QTest::mouseClick(zeltest::ColorButton(*dlg, button), Qt::LeftButton);
    };
    // The click does not return until the modal dialog closes, so the dialog is worked from
    // WithDialog's timer meanwhile. The result matters: had no dialog opened, the unchanged
    // colours below would prove nothing.
    const bool cancelled = WithDialog<QDialog>([&] { Click(d.form->pnlToColor->Widget()); },
                                               [&](QDialog *dlg) { choose(dlg, "cancel"); });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(p->ZelToColor(), vcl::clBlack);
    EXPECT_EQ(d.form->pnlToColor->Color(), vcl::clBlack);

    const bool accepted = WithDialog<QDialog>([&] { Click(d.form->pnlFromColor->Widget()); },
                                              [&](QDialog *dlg) { choose(dlg, "ok"); });
    EXPECT_TRUE(accepted);
    // TColor keeps red in the low byte and blue in the high one, the reverse of QRgb, so 0x0080FF
    // there is 0xFF8000 here.
    const vcl::TColor chosen(0xFF8000); // blue 255, green 128, red 0
    EXPECT_EQ(p->ZelFromColor(), chosen);
    EXPECT_EQ(d.form->pnlFromColor->Color(), chosen);
    EXPECT_EQ(d.form->cdgFromColor->Color(), chosen);
}

TEST(Dialogs, AcceptedFontReachesThePanelWithItsColourCancelledChangesNothing) {
    DemoForm d;
    auto *p = d.form->ZelCredits;
    const QString nameBefore = p->Font()->Name();
    zeltest::FontChoice c;
    c.family = QStringLiteral("Liberation Serif");
    c.points = 22;
    c.style = QStringLiteral("Bold");
    c.color = QStringLiteral("Lime");
    WithDialog<QDialog>([&] { Click(d.form->btnFont->Widget()); },
                        [&](QDialog *dlg) { zeltest::WorkFontDialog(*dlg, c, false); });
    EXPECT_EQ(p->Font()->Name(), nameBefore);
    EXPECT_EQ(p->Font()->Height(), -19);
    EXPECT_EQ(p->Font()->Color(), vcl::clAqua);

    QString openedColour;
    const bool accepted = WithDialog<QDialog>([&] { Click(d.form->btnFont->Widget()); }, [&](QDialog *dlg) {
        // Read before the dialog is worked. Aqua also shows that the Lime picked in the cancelled
        // round was not kept.
        openedColour = dlg->findChild<QComboBox *>(QStringLiteral("color"))->currentText();
        zeltest::WorkFontDialog(*dlg, c, true);
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(openedColour, QStringLiteral("Aqua")) << "the dialog opens on its stored font";
    EXPECT_EQ(p->Font()->Name(), QStringLiteral("Liberation Serif"));
    // At 96 pixels per inch, 22 points are 22 * 96 / 72 = 29.33, rounded to 29; the minus sign
    // marks a character height, without the internal leading.
    EXPECT_EQ(p->Font()->Height(), -29) << "22 points";
    EXPECT_EQ(p->Font()->Style(), vcl::TFontStyles(vcl::fsBold));
    EXPECT_EQ(p->Font()->Color(), vcl::clLime) << "the colour chosen in the dialog";

    // The credit lines are drawn in it (the gradient runs from red to black).
    auto limePixels = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor q = img.pixelColor(x, y);
                n += q.green() > 200 && q.red() < 60 && q.blue() < 60;
            }
        return n;
    };
    p->SetZelNumber(0); // no shapes, whose colours include green
    p->SetZelActive(false);
    // With the timer stopped the ticks come from here alone. Each moves the text up by one pixel,
    // so thirty cover a little more than the 29-pixel font height.
    for (int i = 0; i < 30; ++i) p->TimerFired();
    EXPECT_GT(limePixels(vcl::CaptureControl(*p)), 50);
}
