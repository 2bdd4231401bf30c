// Standard controls read from and written to form descriptions: a notebook with an unnamed
// page, group boxes with their own coordinates, and every control's stored values; handlers
// bound by name run only for changes after loading.
#include "fixture.h"

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/tabnotbk.h"

#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

using namespace vcl;
using stdtest::Settle;

// Loads forms from text descriptions and checks the live controls they become. The first four
// tests share kForm: they check its stored values, the handlers that run, the text written back,
// and what a broken value leaves. TTestForm's handlers log to calls, which lets a test tell a
// silent load from a real change. ExpectStoredValues serves both the form read from kForm and the
// one read from its written text, so the two are held to the same list. The last test fills
// kFocusForm for each case and waits for the window and the focus.
class TTestForm : public TForm {
    Q_OBJECT
public:
    explicit TTestForm(TComponent *owner) : TForm(owner) {}
    // Q_INVOKABLE puts the method in Qt's meta-object, where it can be found by its name as text.
    // The descriptions say "OnChange = Changed" and "OnClick = Clicked", so renaming a handler
    // here means changing kForm too.
    Q_INVOKABLE void Changed(vcl::TObject *Sender) { calls << QStringLiteral("Changed ") + Sender->objectName(); }
    Q_INVOKABLE void Clicked(vcl::TObject *Sender) { calls << QStringLiteral("Clicked ") + Sender->objectName(); }
    // Entries are appended in the order the handlers run and are not cleared, so a test that
    // compares the whole list also checks the order and that nothing extra ran.
    QStringList calls; // the handlers that ran, with their sender
};

namespace {

// The values here are repeated in ExpectStoredValues, and the broken-value test searches this text
// for exact pieces such as "State = cbChecked", so change them together. The order of lines
// matters as well: grb has its ItemIndex before its Items, which makes the loader keep an index
// that no item matches yet.
const char *const kForm = R"(object TestForm: TTestForm
  Left = 10
  Top = 10
  Width = 645
  Height = 469
  Caption = 'Test'
  object Book: TTabbedNotebook
    Left = 28
    Top = 0
    Width = 581
    Height = 441
    TabFont.Color = clBtnText
    TabFont.Height = -11
    TabFont.Name = 'MS Sans Serif'
    TabFont.Style = []
    Font.Color = clBlack
    Font.Height = -16
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    TabOrder = 0
    object TTabPage
      Left = 5
      Top = 26
      Caption = '&Demo Area'
      object Box1: TGroupBox
        Left = 8
        Top = 0
        Width = 553
        Height = 225
        Caption = 'Demo Area:'
        TabOrder = 0
        object Filler: TPanel
          Left = 2
          Top = 21
          Width = 549
          Height = 202
          Align = alClient
        end
      end
      object Box2: TGroupBox
        Left = 0
        Top = 228
        Width = 241
        Height = 181
        Caption = 'Shapes'
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 1
        object Label1: TLabel
          Left = 128
          Top = 16
          Width = 33
          Height = 16
          Caption = 'Number of:'
        end
        object spe: TSpinEdit
          Left = 128
          Top = 36
          Width = 41
          Height = 26
          MaxValue = 5
          MinValue = 0
          TabOrder = 0
          Value = 5
          OnChange = Changed
        end
        object grb: TRadioGroup
          Left = 4
          Top = 16
          Width = 117
          Height = 161
          Caption = 'Style'
          ItemIndex = 4
          Items.Strings = (
            'Ellipse'
            'Pie'
            'Polygon'
            'Random'
            'Random Shift'
            'Rectangle'
            'Rounded Rect.')
          TabOrder = 1
          OnClick = Clicked
        end
        object Memo1: TMemo
          Left = 128
          Top = 76
          Width = 65
          Height = 69
          BorderStyle = bsNone
          Color = clBtnFace
          Ctl3D = False
          Lines.Strings = (
            'Time '
            'Between '
            'Random '
            'Shifts:'
            '')
          ParentCtl3D = False
          ScrollBars = ssBoth
          TabOrder = 2
          OnChange = Changed
        end
        object chk: TCheckBox
          Left = 8
          Top = 108
          Width = 41
          Height = 17
          Caption = 'On'
          State = cbChecked
          TabOrder = 3
          OnClick = Clicked
        end
        object btn: TButton
          Left = 8
          Top = 136
          Width = 45
          Height = 33
          Caption = 'Font'
          TabOrder = 4
          OnClick = Clicked
        end
        object cbx: TComboBox
          Left = 124
          Top = 152
          Width = 109
          Height = 24
          Style = csDropDownList
          ItemHeight = 16
          Items.Strings = (
            'gsDiag1Middle'
            'gsDiag2Middle'
            'gsUpDown')
          TabOrder = 5
          OnChange = Changed
        end
      end
    end
  end
  object fdg: TFontDialog
    Font.Color = clAqua
    Font.Height = -19
    Font.Name = 'Arial'
    Font.Style = [fsItalic]
    MinFontSize = 0
    MaxFontSize = 0
  end
  object cdgFrom: TColorDialog
    Color = clRed
  end
  object cdgTo: TColorDialog
  end
end
)";

// The cast gives null both for an unknown name and for a component of another class. EXPECT_NE
// reports that but does not stop, so callers that go on to use the pointer check it again with
// ASSERT_NE.
template <class T> T *Find(const TComponent &root, const char *name) {
    auto *c = qobject_cast<T *>(root.FindComponent(QString::fromLatin1(name)));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class Forms : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The descriptions name their classes as text,
    // so the classes have to be registered before a form is read.
    static void SetUpTestSuite() {
        RegisterStandardClasses();
        RegisterClass<TTestForm>();
    }
};

// Every stored value of kForm, as the loaded form holds it.
void ExpectStoredValues(const TTestForm &form) {
    auto *book = Find<TTabbedNotebook>(form, "Book");
    // A failed ASSERT returns from this helper only. The calling test goes on with its next line,
    // so code after the call cannot rely on these checks having passed.
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->PageCount(), 1);
    TTabPage *page = book->Page(0);
    EXPECT_TRUE(page->Name().isEmpty());
    EXPECT_EQ(page->Parent(), book);
    EXPECT_EQ(page->Caption(), QStringLiteral("&Demo Area"));
    // The cast is unchecked, so it relies on the notebook's widget being a QTabWidget.
    auto *tabs = static_cast<QTabWidget *>(book->Widget());
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("&Demo Area"));
    // TabFont.Height is -11: a negative height gives the size of the characters in pixels, hence a
    // pixel size of 11. The notebook's own Font is -16, so a mix-up of the two fonts would show
    // here.
    EXPECT_EQ(tabs->tabBar()->font().pixelSize(), 11) << "the tabs are drawn in TabFont";
    EXPECT_EQ(book->TabFont()->Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(book->TabFont()->Color(), clBtnText);
    EXPECT_EQ(book->Font()->Height(), -16);
    EXPECT_EQ(page->Font()->Height(), -16) << "the page takes the notebook's font";

    auto *box1 = Find<TGroupBox>(form, "Box1");
    auto *box2 = Find<TGroupBox>(form, "Box2");
    ASSERT_TRUE(box1 && box2);
    EXPECT_EQ(box1->Parent(), page);
    // Parent() is the component's parent and parentWidget() is Qt's. Both are checked because the
    // two trees are separate and a control could be right in one and wrong in the other.
    EXPECT_EQ(box1->Widget()->parentWidget(), page->Widget());
    EXPECT_EQ(box1->Caption(), QStringLiteral("Demo Area:"));
    EXPECT_EQ(box1->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(box1->Font()->Style().testFlag(fsBold));
    EXPECT_EQ(box2->Font()->Height(), -13);
    EXPECT_FALSE(box2->ParentFont());

    // The aligned panel fills the group box inside its frame and below its caption band.
    auto *filler = Find<TPanel>(form, "Filler");
    ASSERT_NE(filler, nullptr);
    TCanvas measure;
    measure.Font().Assign(*box1->Font());
    // The caption band depends on the fonts of the machine, so it is measured in the box's font
    // and not taken from the stored Top = 21. With a text height of 19 the band is 19 + 2 = 21,
    // and the panel is 225 - 2 - 21 = 202 high, as stored.
    const int band = measure.TextHeight(QStringLiteral("0")) + 2;
    // Rect takes left, top, right and bottom, while QRect on the next line takes left, top, width
    // and height. The right edge 553 - 2 = 551 is therefore the same as a width of 549 from left
    // 2.
    EXPECT_EQ(filler->BoundsRect(), Rect(2, band, 553 - 2, 225 - 2));
    EXPECT_EQ(filler->Widget()->geometry(), QRect(2, band, 549, 225 - 2 - band));

    // Controls in a group box stand at their stored place from its top-left corner.
    auto *label = Find<TLabel>(form, "Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Widget()->parentWidget(), box2->Widget());
    EXPECT_EQ(label->Widget()->pos(), QPoint(128, 16));
    // Label1 stores no font. Box2 has -13 and the notebook further out has -16, so -13 shows that
    // the nearest parent's font is taken.
    EXPECT_EQ(label->Font()->Height(), -13) << "the group box's font";
    // A loaded label keeps the size it was stored with, even one narrower than its text (the
    // designer's way of showing only its first word); a later change of its text fits it.
    EXPECT_EQ(label->BoundsRect(), Rect(128, 16, 128 + 33, 16 + 16));
    EXPECT_EQ(label->Widget()->size(), QSize(33, 16));
    // This changes the form, which no longer matches kForm from here on. Checks of the stored
    // label must stand above this line, and a form to be written out should be written before it
    // comes through this function.
    label->SetCaption(QStringLiteral("Number:"));
    // The canvas still holds box1's font, of height -16, so it has to be given the label's font
    // before measuring.
    measure.Font().Assign(*label->Font());
    EXPECT_EQ(label->Width(), measure.TextWidth(QStringLiteral("Number:"))) << "a changed caption fits its label";
    EXPECT_EQ(label->Height(), measure.TextHeight(QStringLiteral("Number:")));

    auto *spe = Find<TSpinEdit>(form, "spe");
    ASSERT_NE(spe, nullptr);
    EXPECT_EQ(spe->MinValue(), 0);
    EXPECT_EQ(spe->MaxValue(), 5);
    EXPECT_EQ(spe->Value(), 5);
    EXPECT_EQ(spe->Text(), QStringLiteral("5"));
    EXPECT_EQ(spe->Widget()->geometry(), QRect(128, 36, 41, 26));

    auto *grb = Find<TRadioGroup>(form, "grb");
    ASSERT_NE(grb, nullptr);
    EXPECT_EQ(grb->Items()->Count(), 7);
    EXPECT_EQ(grb->ItemIndex(), 4) << "stored before its items, and kept";
    ASSERT_NE(grb->Button(4), nullptr);
    EXPECT_TRUE(grb->Button(4)->isChecked());
    EXPECT_EQ(grb->Button(4)->text(), QStringLiteral("Random Shift"));

    auto *memo = Find<TMemo>(form, "Memo1");
    ASSERT_NE(memo, nullptr);
    // The fifth line is empty and is stored as '' at the end of the list. Comparing the whole list
    // shows that loading and writing do not drop a trailing blank line.
    EXPECT_EQ(memo->Lines()->Lines(), (QStringList{QStringLiteral("Time "), QStringLiteral("Between "),
                                                   QStringLiteral("Random "), QStringLiteral("Shifts:"), QString()}));
    EXPECT_EQ(memo->BorderStyle(), bsNone);
    EXPECT_EQ(memo->Color(), clBtnFace);
    EXPECT_FALSE(memo->Ctl3D());
    EXPECT_FALSE(memo->ParentCtl3D());
    EXPECT_EQ(memo->ScrollBars(), ssBoth);

    auto *chk = Find<TCheckBox>(form, "chk");
    ASSERT_NE(chk, nullptr);
    EXPECT_EQ(chk->State(), cbChecked);
    EXPECT_TRUE(chk->Checked());

    auto *btn = Find<TButton>(form, "btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->Caption(), QStringLiteral("Font"));

    auto *cbx = Find<TComboBox>(form, "cbx");
    ASSERT_NE(cbx, nullptr);
    EXPECT_EQ(cbx->Style(), csDropDownList);
    EXPECT_EQ(cbx->ItemHeight(), 16);
    EXPECT_EQ(cbx->Items()->Count(), 3);
    EXPECT_EQ(cbx->ItemIndex(), -1) << "no item selected";

    auto *fdg = Find<TFontDialog>(form, "fdg");
    ASSERT_NE(fdg, nullptr);
    EXPECT_EQ(fdg->Font()->Color(), clAqua);
    EXPECT_EQ(fdg->Font()->Height(), -19);
    EXPECT_EQ(fdg->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(fdg->Font()->Style(), TFontStyles(fsItalic));
    EXPECT_EQ(fdg->MinFontSize(), 0);
    EXPECT_EQ(fdg->MaxFontSize(), 0);
    EXPECT_EQ(Find<TColorDialog>(form, "cdgFrom")->Color(), clRed);
    // cdgTo stores no Color, so black is the value a dialog has when its description says nothing.
    EXPECT_EQ(Find<TColorDialog>(form, "cdgTo")->Color(), clBlack);
}

} // namespace

TEST_F(Forms, EveryStoredValueIsReadAndNoHandlerRunsWhileLoading) {
    TTestForm form(nullptr);
    ReadComponent(QString::fromUtf8(kForm), &form);
    ExpectStoredValues(form);
    // Value, ItemIndex, State and Lines are all stored on controls that also name a handler, so a
    // load that fired events would leave entries here. On failure the message lists them.
    EXPECT_TRUE(form.calls.isEmpty()) << form.calls.join(QStringLiteral(", ")).toStdString();
}

TEST_F(Forms, BoundHandlersRunForChangesAfterLoading) {
    TTestForm form(nullptr);
    ReadComponent(QString::fromUtf8(kForm), &form);
    // Each step has to be a real change from the loaded state: the value goes from 5 to 3, the
    // index from 4 to 1, and the check box from checked to unchecked.
    Find<TSpinEdit>(form, "spe")->SetValue(3);
    Find<TRadioGroup>(form, "grb")->SetItemIndex(1);
    Find<TMemo>(form, "Memo1")->Lines()->Add(QStringLiteral("x"));
    Find<TCheckBox>(form, "chk")->SetChecked(false);
    Find<TButton>(form, "btn")->Click();
    Find<TComboBox>(form, "cbx")->SetItemIndex(2); // from code: no change event
    EXPECT_EQ(form.calls, (QStringList{QStringLiteral("Changed spe"), QStringLiteral("Clicked grb"),
                                       QStringLiteral("Changed Memo1"), QStringLiteral("Clicked chk"),
                                       QStringLiteral("Clicked btn")}));
}

TEST_F(Forms, WrittenFormReadsBackWithTheSameValues) {
    TTestForm form(nullptr);
    ReadComponent(QString::fromUtf8(kForm), &form);
    const QString written = WriteComponent(&form);
    // The four spaces are the page's depth, two for each level under the form and the notebook.
    // The line break right after the class name rules out a name or a colon.
    EXPECT_TRUE(written.contains(QStringLiteral("\n    object TTabPage\n"))) << "the page is written without a name";
    EXPECT_FALSE(written.contains(QStringLiteral("Pages"))) << "the pages stand as objects, not as a list";
    EXPECT_TRUE(written.contains(QStringLiteral("ItemIndex = 4")));

    TTestForm again(nullptr);
    ReadComponent(written, &again);
    ExpectStoredValues(again);
}

TEST_F(Forms, ABrokenValueIsAReadErrorAndLeavesNothingBehind) {
    const struct {
        const char *from, *to;
    } breaks[] = {{"Value = 5", "Value = 'five'"}, {"ItemIndex = 4", "ItemIndex = [fsBold]"},
                  {"State = cbChecked", "State = cbMaybe"}, {"ScrollBars = ssBoth", "ScrollBars = 3.5"}};
    for (const auto &b : breaks) {
        QString text = QString::fromUtf8(kForm);
        // replace changes every occurrence, so "Value = 5" also alters the line "MaxValue = 5",
        // which stands earlier in the text.
        text.replace(QString::fromLatin1(b.from), QString::fromLatin1(b.to));
        TTestForm form(nullptr);
        EXPECT_THROW(ReadComponent(text, &form), EReadError) << b.to;
        // The form itself outlives the failed read, so it can be asked what it still owns. With
        // the broken State, for example, Book, Box2, spe and Memo1 all stand earlier in the text,
        // yet none of them may remain.
        EXPECT_EQ(form.ComponentCount(), 0) << b.to;
    }
}

namespace {

// A form whose controls were made in another order than Tab takes them.
const char *const kFocusForm = R"(object FocusForm: TForm
  Left = 20
  Top = 20
  Width = 300
  Height = 200
  %1
  object First: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'First'
    TabOrder = 1
  end
  object Second: TCheckBox
    Left = 8
    Top = 40
    Width = 97
    Height = 17
    Caption = 'Second'
    TabOrder = 0
  end
  object Third: TButton
    Left = 8
    Top = 64
    Width = 75
    Height = 25
    Caption = 'Third'
    Enabled = %2
    TabOrder = 2
  end
end
)";

// One row of the test below: what is filled into kFocusForm and the control expected to get the
// focus. activeControl must not be null, since the test reads its first character.
struct StartFocusCase {
    const char *activeControl; // "" for none
    bool thirdEnabled;
    const char *focused;
};

} // namespace

TEST_F(Forms, AFormOpensActiveWithTheFocusOnActiveControlOrElseItsFirstTabStop) {
    const StartFocusCase cases[] = {
        {"", true, "Second"},             // the first in tab order, not the first made
        {"Third", true, "Third"},         // the one the description names
        {"Third", false, "Second"},       // one that cannot take the focus gives way to the first
        {"First", true, "First"},
    };
    for (const StartFocusCase &c : cases) {
        const QString line = *c.activeControl ? QStringLiteral("ActiveControl = %1").arg(QLatin1String(c.activeControl)) : QString();
        auto form = std::make_unique<TForm>(nullptr);
        // The two-string form of arg fills %1 and %2 in one pass. When no control is named, %1
        // becomes empty and leaves a blank line in the description, which the reader has to
        // accept.
        ReadComponent(QString::fromLatin1(kFocusForm).arg(line, c.thirdEnabled ? QStringLiteral("True") : QStringLiteral("False")),
                      form.get());
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->Widget())) << "the form activates itself when shown";
        auto *want = qobject_cast<TWinControl *>(form->FindComponent(QLatin1String(c.focused)));
        ASSERT_NE(want, nullptr);
        // The focus may arrive only after further window events, so the test polls for up to 2000
        // ms and goes on as soon as it is there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == want->Widget(); }, 2000))
            << "ActiveControl " << c.activeControl << ": " << c.focused << " has the focus";
        const QString written = WriteComponent(form.get());
        // In the case with Third disabled the focus went to Second, yet "ActiveControl = Third"
        // must still be written: giving way does not overwrite the stored choice. With no control
        // named, line is empty and this check passes for any text, so the next one looks for the
        // word itself.
        EXPECT_EQ(written.contains(line), true) << written.toStdString();
        if (!*c.activeControl) {
            EXPECT_FALSE(written.contains(QStringLiteral("ActiveControl")));
        }
    }

    // A description that shows the form opens it once it has all been read: the focus goes
    // to the first in tab order among all its controls, not among those read by then.
    {
        auto shown = std::make_unique<TForm>(nullptr);
        // Visible takes the place of %1, ahead of the three controls, so it is read before any of
        // them exists. There is no call to Show here; opening too early would miss Second, which
        // is first in tab order but second in the text.
        ReadComponent(QString::fromLatin1(kFocusForm).arg(QStringLiteral("Visible = True"), QStringLiteral("True")),
                      shown.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown->Widget()));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == qobject_cast<TWinControl *>(shown->FindComponent(QStringLiteral("Second")))->Widget(); },
            2000));
    }

    // Set while the form is shown, it takes the focus there and then.
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponent(QString::fromLatin1(kFocusForm).arg(QString(), QStringLiteral("True")), form.get());
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    auto *third = qobject_cast<TWinControl *>(form->FindComponent(QStringLiteral("Third")));
    // No ActiveControl was stored, so the form opened with Second as its first tab stop, and
    // moving to Third is a real change. The property is expected to read back at once, while the
    // focus itself is waited for.
    form->SetActiveControl(third);
    EXPECT_EQ(form->ActiveControl(), third);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == third->Widget(); }, 2000));
}

#include "test_forms.moc"
