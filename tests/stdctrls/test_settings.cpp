// Stored settings that change what a user sees and does: a label's word wrap, the default and
// cancel buttons with their modal results, and the form's OnDestroy. Driven with real keys
// and clicks on the real widgets.
#include "fixture.h"

#include "vcl/spin.h"
#include "vcl/stdctrls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace vcl;
using stdtest::Focus;
using stdtest::Settle;

namespace {

// Rows of the image that hold a pixel darker than `limit` in every channel (the text).
std::vector<int> InkRows(const QImage &img, int limit = 96) {
    // A row is entered once, at its first dark pixel, so the list is ascending without repeats; an
    // image with no dark pixel gives an empty list.
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() < limit && c.green() < limit && c.blue() < limit) {
                rows.push_back(y);
                break;
            }
        }
    return rows;
}

bool AnyIn(const std::vector<int> &rows, int from, int to) {
    return std::any_of(rows.begin(), rows.end(), [&](int r) { return r >= from && r < to; });
}

} // namespace

using Settings = stdtest::ShownForm;

TEST_F(Settings, WordWrapDrawsTheCaptionOnLinesThatFitTheWidth) {
    auto *label = Make<TLabel>(8, 8, 90, 17);
    // InkRows counts only pixels below 96 in every channel, so the text has to be dark for its
    // rows to be found.
    label->Font()->SetColor(clBlack);
    label->SetCaption(QStringLiteral("alpha beta gamma delta epsilon"));
    Settle();
    // The line height is measured with the label's own font, so the expected heights hold whatever
    // font the machine supplies.
    TCanvas measure;
    measure.Font().Assign(*label->Font());
    const int pitch = measure.TextHeight(QStringLiteral("W"));
    EXPECT_EQ(label->Height(), pitch) << "one line without word wrap";
    EXPECT_GT(label->Width(), 90);

    // The label has just sized itself wider than 90. Automatic sizing is off while the width is
    // set back, and once it is on again under word wrap only the height follows the text.
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetWidth(90);
    label->SetAutoSize(true);
    Settle();
    EXPECT_EQ(label->Width(), 90) << "word wrap keeps the width";
    ASSERT_GE(label->Height(), 3 * pitch) << "five words in 90 pixels take three lines or more";
    // The height must be a whole number of lines, or the division below would drop a remainder and
    // the line count would be wrong.
    EXPECT_EQ(label->Height() % pitch, 0);
    const int lines = label->Height() / pitch;

    // Every line is drawn, each inside the width.
    const QImage shown = CaptureControl(*label);
    // Equal heights let a row of the image be compared directly with multiples of the pitch.
    ASSERT_EQ(shown.height(), label->Height());
    const std::vector<int> ink = InkRows(shown);
    for (int i = 0; i < lines; ++i) EXPECT_TRUE(AnyIn(ink, i * pitch, (i + 1) * pitch)) << "line " << i;

    // Line breaks in the caption start new lines; a word wider than the label has a line
    // of its own.
    label->SetCaption(QStringLiteral("one\r\ntwo"));
    Settle();
    // The carriage return and line feed count as one break together: two lines, not three.
    EXPECT_EQ(label->Height(), 2 * pitch);
    label->SetCaption(QStringLiteral("a extraordinarilylongwordthatcannotfit b"));
    Settle();
    // One line each for "a", the long word and "b"; the last third of the height must then hold
    // the ink of "b".
    EXPECT_EQ(label->Height(), 3 * pitch);
    EXPECT_TRUE(AnyIn(InkRows(CaptureControl(*label)), 2 * pitch, 3 * pitch)) << "the last line is drawn";

    label->SetWordWrap(false);
    Settle();
    EXPECT_EQ(label->Height(), pitch) << "one line again";
}

TEST_F(Settings, ComboBoxListRowsAreItemHeightTall) {
    auto *combo = Make<TComboBox>(8, 8, 140, 24);
    combo->SetStyle(csDropDownList);
    combo->Items()->SetText(QStringLiteral("gsDiag1Middle\ngsDiag2Middle\ngsHorizMiddle"));
    auto *box = static_cast<QComboBox *>(combo->Widget());
    // The heights go up and then down, so a row height left over from the previous opening would
    // be noticed.
    for (int h : {16, 30, 9}) {
        combo->SetItemHeight(h);
        QTest::mouseClick(box, Qt::LeftButton); // opens the list
        Settle();
        // The list may appear with a delay, so the test waits up to two seconds; the rows are
        // measured only once the view is visible.
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }, 2000)) << h;
        QAbstractItemView *view = box->view();
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(view->visualRect(view->model()->index(row, 0)).height(), h) << "row " << row;
        // Closes the list again, so that the click of the next pass finds it closed and opens it.
        QTest::keyClick(view, Qt::Key_Escape);
        Settle();
    }
    // Zero is not taken as a height: the 9 from the last pass of the loop stays.
    combo->SetItemHeight(0);
    EXPECT_EQ(combo->ItemHeight(), 9) << "refused";
}

namespace {

// A form with a spin edit, a memo, an OK button (default, mrOk) and a Cancel button (cancel,
// mrCancel), shown modally while `user` works it from a queued call.
class Buttons : public stdtest::ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        edit = Make<TSpinEdit>(8, 8, 60, 26);
        memo = Make<TMemo>(8, 40, 120, 60);
        ok = Make<TButton>(200, 8, 75, 25);
        ok->SetCaption(QStringLiteral("OK"));
        ok->SetDefault(true);
        ok->SetModalResult(mrOk);
        cancel = Make<TButton>(200, 40, 75, 25);
        cancel->SetCaption(QStringLiteral("Cancel"));
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
        // The handlers only record the click and set no result, so a modal run that a button ends
        // does so through that button's own ModalResult.
        ok->OnClick = TNotifyEvent([this](TObject *) { clicked << QStringLiteral("OK"); });
        cancel->OnClick = TNotifyEvent([this](TObject *) { clicked << QStringLiteral("Cancel"); });
    }
    // Runs the form modally; `user` runs once the form is up, and the form is closed from
    // outside if it is still open a few seconds later.
    int Modal(const std::function<void()> &user) {
        // ShowModal returns only when the run is over, so the user's steps are queued before it is
        // called and run from inside its event loop. The function is captured by value, and the
        // widget as context drops the call if the widget is destroyed first.
        QTimer::singleShot(0, form->Widget(), [this, user] {
            QApplication::setActiveWindow(form->Widget());
            (void)QTest::qWaitForWindowActive(form->Widget());
            user();
        });
        // No test expects -1, so a form that nothing closes shows up as a wrong result instead of
        // hanging the test run.
        QTimer::singleShot(5000, form->Widget(), [this] { form->SetModalResult(-1); });
        return form->ShowModal();
    }
    TSpinEdit *edit = nullptr;
    TMemo *memo = nullptr;
    TButton *ok = nullptr, *cancel = nullptr;
    // Captions in the order of the clicks. A test that runs the form several times has to clear it
    // between runs.
    QStringList clicked;
};

} // namespace

TEST_F(Buttons, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool onCancelButton; // the focus on the cancel button instead of the spin edit
        int result;
        // Caption of the one button whose OnClick must run, compared with the whole of clicked, so
        // a second press would fail too.
        const char *pressed;
    };
    const Row rows[] = {
        {Qt::Key_Return, Qt::NoModifier, false, mrOk, "OK"},
        {Qt::Key_Enter, Qt::KeypadModifier, false, mrOk, "OK"}, // the keypad's Enter
        {Qt::Key_Escape, Qt::NoModifier, false, mrCancel, "Cancel"},
        {Qt::Key_Return, Qt::NoModifier, true, mrCancel, "Cancel"}, // Enter on another button presses it
    };
    // The same form is shown modally again for each row, so the record of clicks starts empty each
    // time.
    for (const Row &r : rows) {
        clicked.clear();
        // The spin edit takes its keys in an inner editor, so focus and key go there and not to
        // the control's outer widget. The cast gives both branches the same pointer type.
        QWidget *target = r.onCancelButton ? cancel->Widget() : static_cast<QWidget *>(edit->Editor());
        EXPECT_EQ(Modal([&] {
                      Focus(target);
                      QTest::keyClick(target, r.key, r.mods);
                  }),
                  r.result)
            << r.pressed;
        EXPECT_EQ(clicked, QStringList{QString::fromLatin1(r.pressed)});
        EXPECT_FALSE(form->Widget()->isVisible()) << "a form that ends its modal run is hidden";
        EXPECT_EQ(form->ModalResult(), r.result);
    }
}

TEST_F(Buttons, EnterInTheMemoStartsANewLine) {
    // The form stays open until a click on OK.
    QString typed;
    // Enter on the default button would give mrOk as well, so the result alone can't show where
    // the key went. The text with its line break, read before the click on OK, does.
    EXPECT_EQ(Modal([&] {
                  Focus(memo->Widget());
                  QTest::keyClicks(memo->Widget(), QStringLiteral("a"));
                  QTest::keyClick(memo->Widget(), Qt::Key_Return);
                  QTest::keyClicks(memo->Widget(), QStringLiteral("b"));
                  Settle();
                  typed = memo->Text();
                  QTest::mouseClick(ok->Widget(), Qt::LeftButton);
              }),
              mrOk);
    EXPECT_EQ(typed, QStringLiteral("a\nb"));
    EXPECT_EQ(clicked, QStringList{QStringLiteral("OK")});
}

TEST_F(Buttons, ADisabledOrHiddenDefaultButtonIsNotPressed) {
    // One button is disabled and the other hidden, which covers both ways of being unavailable:
    // Enter would look for OK and Escape for Cancel.
    ok->SetEnabled(false);
    cancel->SetVisible(false);
    EXPECT_EQ(Modal([this] {
                  Focus(edit->Editor());
                  QTest::keyClick(edit->Editor(), Qt::Key_Return);
                  QTest::keyClick(edit->Editor(), Qt::Key_Escape);
                  Settle();
                  // Neither button carries mrAbort, so a run ended by one of the two keys could
                  // not give the expected result.
                  form->SetModalResult(mrAbort); // from code
              }),
              mrAbort);
    EXPECT_TRUE(clicked.isEmpty()) << clicked.join(QLatin1Char(' ')).toStdString();
}

TEST_F(Buttons, AButtonWithoutAModalResultLeavesTheFormOpenAndClosingItCancels) {
    ok->SetModalResult(mrNone);
    // A starting value that the test doesn't expect, so the mrCancel checked below must come from
    // ShowModal.
    int result = -2;
    bool openAfterClick = false;
    result = Modal([&] {
        QTest::mouseClick(ok->Widget(), Qt::LeftButton);
        Settle();
        // Visibility is noted inside the run, because the form is hidden once the run has ended.
        openAfterClick = form->Widget()->isVisible();
        form->Close(); // the close box
    });
    EXPECT_TRUE(openAfterClick);
    // The Cancel button also carries mrCancel; that only OK was clicked shows that the result
    // comes from closing the form.
    EXPECT_EQ(clicked, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(result, mrCancel);
}

TEST_F(Buttons, EnterAndEscapeWorkOnAFormThatIsNotModalToo) {
    ASSERT_TRUE(Focus(edit->Editor()));
    QTest::keyClick(edit->Editor(), Qt::Key_Return);
    QTest::keyClick(edit->Editor(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(clicked, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    // Outside a modal run the two buttons still run their handlers, but their modal results don't
    // close the form.
    EXPECT_TRUE(form->Widget()->isVisible());
}

// OnDestroy -------------------------------------------------------------------------------------

class TDestroyForm : public TForm {
    Q_OBJECT
public:
    explicit TDestroyForm(TComponent *owner) : TForm(owner) {}
    // Q_INVOKABLE enters the method in Qt's meta-object, where it can be found by the name that
    // the form text gives for OnDestroy. Looking up Btn from inside the handler shows whether the
    // form's components still exist at that moment.
    Q_INVOKABLE void FormDestroy(vcl::TObject *Sender) {
        (*log) << QStringLiteral("destroy %1, button %2")
                      .arg(Sender == this ? QStringLiteral("self") : QStringLiteral("other"),
                           FindComponent(QStringLiteral("Btn")) ? QStringLiteral("still there") : QStringLiteral("gone"));
    }
    // Not owned, and used by FormDestroy without a null check, so it must be set before a form
    // with that handler bound is destroyed.
    QStringList *log = nullptr;
};

namespace {

const char *const kDestroyForm = R"(object DestroyForm: TDestroyForm
  OnDestroy = FormDestroy
  object Btn: TButton
    Caption = 'x'
  end
end
)";

class FormEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Done once for the suite, before the first ReadComponent, since the form texts name
        // classes such as TButton.
        RegisterStandardClasses();
        RegisterClass<TDestroyForm>();
    }
    // Without an owner the caller has to free the form; with one, the owner deletes it. The log is
    // attached before the text is read, so it is in place as soon as the handler is bound.
    TDestroyForm *Make(TComponent *owner) {
        auto *f = new TDestroyForm(owner);
        f->log = &log;
        ReadComponent(QString::fromUtf8(kDestroyForm), f);
        return f;
    }
    QStringList log;
};

} // namespace

TEST_F(FormEvents, OnDestroyRunsOnceWhileTheFormStillHoldsItsComponents) {
    // The handler has run by the time Free returns, so the log can be compared at once; exactly
    // one entry means that it ran once.
    Make(nullptr)->Free();
    EXPECT_EQ(log, QStringList{QStringLiteral("destroy self, button still there")});

    // Freed by its owner, as the application frees its forms at the end of Run.
    log.clear();
    auto *owner = new TComponent(nullptr);
    Make(owner);
    Make(owner);
    // Creating and reading the forms must not run the handler; the two entries below come from
    // deleting the owner.
    EXPECT_TRUE(log.isEmpty());
    delete owner;
    EXPECT_EQ(log, (QStringList{QStringLiteral("destroy self, button still there"),
                                QStringLiteral("destroy self, button still there")}));
}

TEST_F(FormEvents, AnErrorInOnDestroyIsReportedAndTheFormStillGoes) {
    QStringList errors;
    // The handler refers to the local list, so it is taken off again before the test returns.
    Application->OnException = [&](TObject *, const Exception &e) { errors << e.Message(); };
    auto *f = new TForm(nullptr);
    // A QPointer becomes null when its object is destroyed, so the end of the form can be checked
    // without touching the freed pointer.
    QPointer<QObject> alive(f);
    f->OnDestroy = TNotifyEvent([](TObject *) { throw EInvalidOperation(QStringLiteral("refused")); });
    f->Free();
    Application->OnException = nullptr;
    EXPECT_EQ(errors, QStringList{QStringLiteral("refused")});
    EXPECT_TRUE(alive.isNull());
}

// Pixels per inch ------------------------------------------------------------------------------

namespace {

// A form designed at `ppi` pixels per inch: a button with a font of its own, a label that
// takes the form's font, and a group box with a control inside.
QString DesignedAt(int ppi) {
    // The stored numbers are the same for every ppi; only %1 changes. Btn keeps a font of its own
    // at -22, while Inner stores none, so scaled own fonts and inherited ones can be told apart.
    return QStringLiteral(R"(object DestroyForm: TDestroyForm
  Left = 30
  Top = 40
  Width = 408
  Height = 328
  Font.Height = -26
  PixelsPerInch = %1
  TextHeight = 32
  object Btn: TButton
    Left = 20
    Top = 40
    Width = 100
    Height = 50
    Font.Height = -22
    ParentFont = False
  end
  object Box: TGroupBox
    Left = 200
    Top = 10
    Width = 180
    Height = 120
    object Inner: TCheckBox
      Left = 16
      Top = 30
      Width = 120
      Height = 34
    end
  end
end
)")
        .arg(ppi);
}

} // namespace

// Pixels per inch that no screen of the old system reported are refused where they are read,
// before anything is scaled: the line is named and nothing of the form is kept.
TEST_F(FormEvents, PixelsPerInchOutsideWhatAScreenReportsIsRefused) {
    for (int design : {1, 0, -96, 71, 481, 9600}) {
        auto *f = new TDestroyForm(nullptr);
        try {
            ReadComponent(DesignedAt(design), f);
            ADD_FAILURE() << design << " was taken";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("PixelsPerInch must be 72 to 480, not %1").arg(design)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String("Line 7"))) << e.Message().toStdString();
        }
        EXPECT_EQ(f->ComponentCount(), 0) << design;
        delete f;
    }
    for (int design : {72, 480}) {
        auto *f = new TDestroyForm(nullptr);
        EXPECT_NO_THROW(ReadComponent(DesignedAt(design), f)) << design;
        EXPECT_EQ(f->PixelsPerInch(), TForm::ScreenPixelsPerInch());
        delete f;
    }
}

TEST_F(FormEvents, AFormDesignedAtOtherPixelsPerInchIsScaledToTheScreen) {
    const int screen = TForm::ScreenPixelsPerInch();
    // Covers a scale of 1, of one half and of two thirds. On a 96 pixel screen the designs are 96,
    // 192 and 144, and a width of 100 becomes 100, 50 and 67.
    for (int design : {screen, screen * 2, screen / 2 * 3}) {
        // This form's text binds no OnDestroy, so its log can stay null.
        auto *f = new TDestroyForm(nullptr);
        ReadComponent(DesignedAt(design), f);
        const auto s = [&](int v) { return MulDiv(v, screen, design); };
        EXPECT_EQ(f->PixelsPerInch(), screen) << design;
        EXPECT_EQ(f->Left(), 30) << "the form keeps its place";
        // The stored width and height include the frame, which is not scaled: borders and caption
        // bar come off first, and only the client area is converted.
        EXPECT_EQ(f->ClientWidth(), s(408 - 2 * TForm::FrameBorder)) << design;
        EXPECT_EQ(f->ClientHeight(), s(328 - 2 * TForm::FrameBorder - TForm::CaptionBar)) << design;
        EXPECT_EQ(f->Font()->Height(), s(-26)) << design;
        auto *btn = qobject_cast<TButton *>(f->FindComponent(QStringLiteral("Btn")));
        ASSERT_NE(btn, nullptr);
        // Position and size are rounded separately and then added. From 144 to 96, left 20 becomes
        // 13 and width 100 becomes 67, so the right edge is 80.
        EXPECT_EQ(btn->BoundsRect(), Rect(s(20), s(40), s(20) + s(100), s(40) + s(50))) << design;
        EXPECT_EQ(btn->Font()->Height(), s(-22)) << design;
        auto *inner = qobject_cast<TControl *>(f->FindComponent(QStringLiteral("Inner")));
        ASSERT_NE(inner, nullptr);
        // Positions count from the parent, so the group box's own offset plays no part here.
        EXPECT_EQ(inner->BoundsRect(), Rect(s(16), s(30), s(16) + s(120), s(30) + s(34))) << design;
        EXPECT_EQ(inner->Font()->Height(), s(-26)) << "it takes the group box's, the form's, font";
        EXPECT_EQ(f->TextHeight(), 32) << "kept as stored";
        delete f;
    }
}

#include "test_settings.moc"
