// The memo: its lines as the text holds them, OnChange for every change of the text (typed,
// cut, pasted, or written through Lines and Text), and Lines edits that keep the text whole.
#include "fixture.h"

#include "vcl/stdctrls.h"

#include <QPlainTextEdit>

using namespace vcl;
using stdtest::Settle;

namespace {

// The memo on a shown form, with a handler that writes down the text at each change. The record
// gives both how often OnChange fired and whether the new text was already in place when it did.
class Memo : public stdtest::ShownForm {
protected:
    void SetUp() override {
        // The base goes first, as the memo is placed on the form it sets up.
        ShownForm::SetUp();
        memo = Make<TMemo>(10, 10, 225, 120);
        // Text that a test writes as preparation is recorded too, so tests that count changes
        // clear the list after it.
        memo->OnChange = [this](TObject *sender) {
            EXPECT_EQ(sender, memo);
            texts << memo->Text();
        };
    }
    // The editor behind the memo, for sending real keys and for reading the settings that reached
    // Qt.
    QPlainTextEdit *Editor() const { return static_cast<QPlainTextEdit *>(memo->Widget()); }
    TMemo *memo = nullptr;
    QStringList texts; // the text as each OnChange saw it
};

} // namespace

TEST_F(Memo, EveryKeystrokeFiresOnChangeAndLinesFollowTheText) {
    ASSERT_TRUE(stdtest::Focus(Editor()));
    QTest::keyClicks(Editor(), QStringLiteral("ab"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QTest::keyClicks(Editor(), QStringLiteral("c"));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("ab\n"),
                                  QStringLiteral("ab\nc")}));
    EXPECT_EQ(memo->Lines()->Lines(), (QStringList{QStringLiteral("ab"), QStringLiteral("c")}));
    // The backspace takes the "c" away and leaves "ab\n": a fifth change, after which the text has
    // one line, closed by its break.
    QTest::keyClick(Editor(), Qt::Key_Backspace);
    EXPECT_EQ(texts.size(), 5);
    EXPECT_EQ(memo->Lines()->Lines(), QStringList{QStringLiteral("ab")}) << "the final empty line is no line";
}

TEST_F(Memo, CutAndPasteFireOnChange) {
    memo->SetText(QStringLiteral("one\ntwo"));
    // Setting the text above fired OnChange once; that entry is not part of what is tested.
    texts.clear();
    ASSERT_TRUE(stdtest::Focus(Editor()));
    QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(memo->Lines()->Count(), 0);
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    // One change for the cut and one for each paste. The second paste starts right after "two", so
    // the middle line becomes "twoone" and the count is three, not four.
    EXPECT_EQ(texts, (QStringList{QString(), QStringLiteral("one\ntwo"), QStringLiteral("one\ntwoone\ntwo")}));
    EXPECT_EQ(memo->Lines()->Count(), 3);
}

struct LinesCase {
    // The text as it is written to the memo, with its breaks, and the lines it should be read as.
    const char *text;
    QStringList lines;
};
// GoogleTest finds this by the argument's type and uses it to name the case. Percent-encoding
// keeps breaks visible on one line: "a\n" is printed as a%0A.
void PrintTo(const LinesCase &c, std::ostream *os) {
    *os << '"' << QString::fromLatin1(c.text).toUtf8().toPercentEncoding(" ").toStdString() << "\" has "
        << c.lines.size() << " lines";
}

class MemoLines : public Memo, public ::testing::WithParamInterface<LinesCase> {};

// A break ends a line rather than starting the next. So "\n" is one empty line, "a\n\n" is "a" and
// an empty line, and the empty text has none. A CR LF pair counts as one break, and a lone CR as
// one too.
TEST_P(MemoLines, AFinalEmptyLineAfterAClosingBreakIsNoLine) {
    memo->SetText(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(memo->Lines()->Count(), GetParam().lines.size());
    EXPECT_EQ(memo->Lines()->Lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MemoLines,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"a", {"a"}}, LinesCase{"a\n", {"a"}}, LinesCase{"a\nb", {"a", "b"}},
                      LinesCase{"a\n\n", {"a", ""}}, LinesCase{"\n", {""}}, LinesCase{"a\r\nb\r\n", {"a", "b"}},
                      LinesCase{"a\rb", {"a", "b"}}));

// The steps run in order on the same memo and each expected text builds on the one before, so a
// step can't be moved or taken out without changing those after it.
TEST_F(Memo, EditsThroughLinesChangeTheTextAndFireOnceEach) {
    struct Step {
        const char *what;
        std::function<void(TStrings &)> edit;
        const char *text;
    };
    const Step steps[] = {
        {"add to an empty memo", [](TStrings &l) { l.Add(QStringLiteral("one")); }, "one\n"},
        {"add", [](TStrings &l) { l.Add(QStringLiteral("three")); }, "one\nthree\n"},
        {"insert", [](TStrings &l) { l.Insert(1, QStringLiteral("two")); }, "one\ntwo\nthree\n"},
        {"put", [](TStrings &l) { l.Put(2, QStringLiteral("3")); }, "one\ntwo\n3\n"},
        {"delete the first", [](TStrings &l) { l.Delete(0); }, "two\n3\n"},
        {"delete the last", [](TStrings &l) { l.Delete(1); }, "two\n"},
        {"an empty line", [](TStrings &l) { l.Add(QString()); }, "two\n\n"},
        {"a line with a break", [](TStrings &l) { l.Put(1, QStringLiteral("x\r\ny")); }, "two\nx\ny\n"},
        {"clear", [](TStrings &l) { l.Clear(); }, ""},
    };
    for (const Step &s : steps) {
        // Cleared before each edit, so the list has to hold exactly one entry, the finished text.
        // An edit made in two visible steps would leave two.
        texts.clear();
        s.edit(*memo->Lines());
        EXPECT_EQ(memo->Text(), QString::fromLatin1(s.text)) << s.what;
        EXPECT_EQ(texts, QStringList{QString::fromLatin1(s.text)}) << s.what;
    }
}

TEST_F(Memo, LinesEditsKeepAnUnclosedLastLine) {
    // "b" has no break after it. Add has to close it before the new line goes in, or the result
    // would be "bc", and the added line gets a break of its own.
    memo->SetText(QStringLiteral("a\nb"));
    memo->Lines()->Add(QStringLiteral("c"));
    EXPECT_EQ(memo->Text(), QStringLiteral("a\nb\nc\n"));
    memo->SetText(QStringLiteral("a\nb"));
    // Deleting the unclosed last line takes the break before it as well, which leaves "a" and not
    // "a\n".
    memo->Lines()->Delete(1);
    EXPECT_EQ(memo->Text(), QStringLiteral("a"));
    memo->SetText(QStringLiteral("a\nb"));
    // Put changes the words of the line and leaves its ending as it was, so no break appears after
    // "z".
    memo->Lines()->Put(1, QStringLiteral("z"));
    EXPECT_EQ(memo->Text(), QStringLiteral("a\nz"));
}

TEST_F(Memo, IndexesOutsideTheLinesRaiseListError) {
    // Two lines, so 0 and 1 are the indexes in use. Insert is tried at 3, one beyond the position
    // just after the last line.
    memo->SetText(QStringLiteral("a\nb\n"));
    EXPECT_THROW(memo->Lines()->Strings(2), EListError);
    EXPECT_THROW(memo->Lines()->Put(-1, QString()), EListError);
    EXPECT_THROW(memo->Lines()->Delete(2), EListError);
    EXPECT_THROW(memo->Lines()->Insert(3, QString()), EListError);
    // The refused calls must leave the text untouched, not half edited.
    EXPECT_EQ(memo->Text(), QStringLiteral("a\nb\n"));
}

TEST_F(Memo, WritingTheSameTextFiresNothingAndAWholeListFiresPerLine) {
    memo->SetText(QStringLiteral("x"));
    memo->SetText(QStringLiteral("x"));
    EXPECT_EQ(texts.size(), 1);
    texts.clear();
    // Three lines make four changes. The empty last entry still counts as a line because its own
    // break closes it, as the closing "\n\n" shows.
    memo->Lines()->SetLines({QStringLiteral("Time "), QStringLiteral("Shifts:"), QString()});
    // Clear, then one line at a time, each a change of the text.
    EXPECT_EQ(texts, (QStringList{QString(), QStringLiteral("Time \n"), QStringLiteral("Time \nShifts:\n"),
                                  QStringLiteral("Time \nShifts:\n\n")}));
    EXPECT_EQ(memo->Lines()->Lines(), (QStringList{QStringLiteral("Time "), QStringLiteral("Shifts:"), QString()}));
}

TEST_F(Memo, LongLinesAreKeptWholeAndAStringListCutsThem) {
    const QString longLine(300, QLatin1Char('w'));
    memo->Lines()->Add(longLine);
    EXPECT_EQ(memo->Lines()->Strings(0), longLine);
    TStringList copy;
    // The memo hands out all 300 characters; the cut to 255 comes with the copy into the string
    // list.
    copy.Assign(*memo->Lines());
    EXPECT_EQ(copy.Strings(0), longLine.left(255));
}

// A run of more than 1024 characters without a space, however it arrives (through Lines, Text
// or a paste), has the editor wrap anywhere before it lays the text out; once no line holds
// one, it wraps at spaces again. The text itself is kept as given.
TEST_F(Memo, ALongRunWithoutSpacesIsWrappedAnywhereUntilItIsGone) {
    // The ordinary mode, which the checks below expect to come back once the long run is gone.
    ASSERT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QString run(65536, QLatin1Char('a'));
    memo->Lines()->Add(QStringLiteral("short words only"));
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The line is 2049 characters long, but its longest run is 1024, just at the limit. It is the
    // run that counts, not the length of the line.
    memo->Lines()->Add(QString(1024, QLatin1Char('b')) + QStringLiteral(" ") + QString(1024, QLatin1Char('b')));
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere) << "1024 is not long";
    memo->Lines()->Add(run);
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(memo->Lines()->Strings(2), run);
    // Gives the editor the chance to lay the long line out before it is deleted.
    Settle();
    memo->Lines()->Delete(2);
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->SetText(QStringLiteral("x ") + run);
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAnywhere);
    memo->SetText(QStringLiteral("calm again"));
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Typed and pasted text is looked at too.
    Editor()->moveCursor(QTextCursor::End);
    // This goes straight into the editor and not through the memo, as a paste would.
    Editor()->insertPlainText(QString(1025, QLatin1Char('c')));
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(memo->Text(), QStringLiteral("calm again") + QString(1025, QLatin1Char('c')));
    // Two runs of 600 that typing joins into one of 1200.
    memo->SetText(QString(600, QLatin1Char('d')) + QStringLiteral(" ") + QString(600, QLatin1Char('d')));
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextCursor cur(Editor()->document());
    // The runs take positions 0 to 599 and 601 to 1200, so 600 is the space between them. Neither
    // is over the limit by itself; only the joined text is.
    cur.setPosition(600);
    cur.deleteChar();
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAnywhere);
}

TEST_F(Memo, AppearanceSettingsReachTheEditor) {
    memo->SetScrollBars(ssBoth);
    EXPECT_EQ(Editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Editor()->lineWrapMode(), QPlainTextEdit::NoWrap) << "a horizontal bar turns wrapping off";
    memo->SetScrollBars(ssVertical);
    EXPECT_EQ(Editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Without the horizontal bar the memo wraps again by itself, as its own word wrap setting was
    // not changed.
    EXPECT_EQ(Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    memo->SetWordWrap(false);
    EXPECT_EQ(Editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    memo->SetBorderStyle(bsNone);
    EXPECT_EQ(Editor()->frameShape(), QFrame::NoFrame);
    memo->SetColor(clBtnFace);
    // The memo's colour is the editor's background, which Qt takes from the palette's Base, while
    // the font's colour goes to Text.
    EXPECT_EQ(Editor()->palette().color(QPalette::Base).rgb(), ColorToRgb(clBtnFace));
    memo->Font()->SetColor(clRed);
    EXPECT_EQ(Editor()->palette().color(QPalette::Text).rgb(), ColorToRgb(clRed));

    memo->SetReadOnly(true);
    ASSERT_TRUE(stdtest::Focus(Editor()));
    QTest::keyClicks(Editor(), QStringLiteral("no"));
    EXPECT_TRUE(memo->Text().isEmpty());
    // The list has not been cleared in this test, so it also shows that none of the settings
    // changed above fired OnChange.
    EXPECT_TRUE(texts.isEmpty());
}

TEST_F(Memo, AnErrorInOnChangeReachesTheErrorReport) {
    // Replaces the recording handler of the fixture, so this test reads the errors the form
    // collected instead of the texts.
    memo->OnChange = [](TObject *) { throw ERangeError(); };
    ASSERT_TRUE(stdtest::Focus(Editor()));
    QTest::keyClicks(Editor(), QStringLiteral("k"));
    memo->Lines()->Add(QStringLiteral("m"));
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Range check error"), QStringLiteral("Range check error")}))
        << "typed or from code, the handler's error is reported";
    // The change itself stays although the handler threw. Adding "m" also closed the line that was
    // typed.
    EXPECT_EQ(memo->Text(), QStringLiteral("k\nm\n"));
}
