// The credit text of the credits panel: the rising block (csNormal), the shrinking block
// (csShrink) and the step that chooses between them.
//
// The painters are called directly on a panel whose bitmap is sized by hand; a recorder on
// the bitmap's canvas logs every TextOut with the font it used. Expected positions are
// measured through the same canvas, never typed in.

#include "zelcredit/zelcredit.h"

#include "vcl/graphics.h"
#include "vcl/system.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using zelcredit::TZelCredits;

// Fixture shared by the tests for both painters. A test sets the lines and TextTop, paints one
// frame, then compares the recorded calls and the new TextTop with values measured on the same
// canvas. Measuring changes the canvas font and leaves it changed, so each painter has to set its
// own font, and a test that wants to see the font a painter left behind must read it before it
// measures anything else.
class CreditsText : public ::testing::Test {
protected:
    void SetUp() override {
        panel_ = std::make_unique<TZelCredits>(nullptr);
        // The tests step the frames themselves, by calling a painter or TimerFired.
        panel_->SetZelActive(false);
        panel_->Font()->SetName(QStringLiteral("Arial"));
        panel_->Font()->SetSize(16);
        panel_->Font()->SetColor(vcl::clYellow);
        Resize(549, 202);
        // The recorder is attached once. Tests that call Resize later still read rec_, so they
        // rely on the bitmap keeping the same canvas and recorder when its width or height
        // changes.
        Canvas().SetRecorder(&rec_);
    }

    // Sets the panel and its bitmap to the same size. Expected restart positions come from the
    // panel's Height, while drawing and measuring go through the bitmap, so the two must agree.
    void Resize(int width, int height) {
        panel_->SetBounds(0, 0, width, height);
        panel_->FrameBitmap->SetWidth(width);
        panel_->FrameBitmap->SetHeight(height);
    }
    void Lines(const QStringList &lines) { panel_->ZelCredits()->SetLines(lines); }
    vcl::TCanvas &Canvas() { return panel_->FrameBitmap->Canvas(); }

    // The TextOut calls recorded since the last Clear.
    std::vector<vcl::TCanvasCall> TextOuts() const {
        // The matching calls are copied, so a result stays usable after rec_ is cleared or another
        // frame is painted.
        std::vector<vcl::TCanvasCall> out;
        for (const auto &call : rec_.Calls)
            if (call.Op == QLatin1String("TextOut")) out.push_back(call);
        return out;
    }

    // Measurements through the bitmap's own canvas, in the panel font's name.
    void UseSize(int points) {
        // The name is set together with the size because the canvas may still hold another font
        // from an earlier frame or measurement.
        Canvas().Font().SetName(panel_->Font()->Name());
        Canvas().Font().SetSize(points);
    }
    // Takes a font height as a recorded call holds it, so the measurement uses exactly the font
    // that was drawn with and needs no conversion back to points.
    void UseHeight(int pixels) {
        Canvas().Font().SetName(panel_->Font()->Name());
        Canvas().Font().SetHeight(pixels);
    }
    // Leaves the canvas at the given size. Call it only after reading a font that a painter left
    // there.
    int HeightAt(int points, const QString &s) {
        UseSize(points);
        return Canvas().TextHeight(s);
    }
    int WidthAt(int points, const QString &s) {
        UseSize(points);
        return Canvas().TextWidth(s);
    }
    // What the canvas measures for `s` in the font that a recorded call used.
    int HeightOf(const vcl::TCanvasCall &call, const QString &s) {
        UseHeight(call.FontHeight);
        return Canvas().TextHeight(s);
    }
    int WidthOf(const vcl::TCanvasCall &call, const QString &s) {
        UseHeight(call.FontHeight);
        return Canvas().TextWidth(s);
    }
    // The font height a size in points asks for.
    static int HeightForSize(int points) {
        // A separate font object does the conversion from points to height, so the canvas font
        // under test is not disturbed.
        vcl::TFont f;
        f.SetSize(points);
        return f.Height();
    }

    int NormalSize() const { return panel_->Font()->Size(); }
    int PanelHeight() const { return panel_->Height(); }

    std::unique_ptr<TZelCredits> panel_;
    vcl::TCanvasRecorder rec_;
};

// Rising text ------------------------------------------------------------------------------

using NormalText = CreditsText;

struct CentreRow {
    int panelWidth;
    int middle; // the panel's middle column, its width halved and truncated
};

class NormalCentre : public CreditsText, public ::testing::WithParamInterface<CentreRow> {};

// The expected column is the panel's middle minus half the line's width, each half truncated on
// its own. Halving the difference once would not do: for a panel of 548 and a line of 101 the two
// truncations give 274 - 50 = 224, but (548 - 101) / 2 gives 223.
TEST_P(NormalCentre, CentresEachLineOnTheMiddleColumnDroppingHalfPixels) {
    Resize(GetParam().panelWidth, 202);
    const QStringList lines = {QStringLiteral("A"),        QStringLiteral("Il"),       QStringLiteral("x"),
                               QStringLiteral("."),        QStringLiteral("Ab"),       QStringLiteral("Credit"),
                               QStringLiteral("Credits"),  QStringLiteral("Music by"), QStringLiteral("Programming by"),
                               QStringLiteral("W"),        QStringLiteral("iii"),      QStringLiteral("Thanks!"),
                               QStringLiteral("A long line of credit text, wide indeed")};
    bool sawOddWidth = false, sawEvenWidth = false;
    for (const QString &s : lines) {
        const int w = WidthAt(NormalSize(), s);
        SCOPED_TRACE(s.toStdString() + " " + std::to_string(w));
        (w % 2 != 0 ? sawOddWidth : sawEvenWidth) = true;
        Lines({s});
        panel_->TextTop = 50;
        rec_.Clear();
        panel_->PaintCreditsNormal();
        const auto outs = TextOuts();
        ASSERT_EQ(outs.size(), 1u);
        EXPECT_EQ(outs[0].Text, s);
        // Compares the whole argument list, so column and row must both match and nothing may
        // follow them. The column may be negative: on the panel 21 wide, a line of 60 pixels would
        // start at 10 - 30 = -20.
        EXPECT_EQ(outs[0].Args, (std::vector<int>{GetParam().middle - w / 2, 50}));
    }
    EXPECT_TRUE(sawOddWidth && sawEvenWidth) << "the table should hold lines of odd and even widths";
}

// Odd and even panel widths; the narrow one puts wide lines partly left of column 0.
INSTANTIATE_TEST_SUITE_P(Widths, NormalCentre,
                         ::testing::Values(CentreRow{549, 274}, CentreRow{548, 274}, CentreRow{100, 50},
                                           CentreRow{21, 10}));

// Checks the centring against a fixed number: 549 / 2 truncates to 274, 101 / 2 to 50, and 274 -
// 50 = 224.
TEST_F(NormalText, LineOf101PixelsStandsAtColumn224OnA549PixelPanel) {
    // Build a line whose advance is 101 pixels by measuring candidates.
    QString found;
    // Mixes up to 19 wide and 39 thin letters and stops at the first line that measures 101
    // pixels. Which mix that is depends on the font, so the text itself is not fixed.
    for (int wide = 0; wide < 20 && found.isEmpty(); ++wide)
        for (int thin = 0; thin < 40 && found.isEmpty(); ++thin) {
            const QString s = QString(wide, QLatin1Char('W')) + QString(thin, QLatin1Char('i'));
            if (!s.isEmpty() && WidthAt(NormalSize(), s) == 101) found = s;
        }
    ASSERT_FALSE(found.isEmpty()) << "no candidate line measured 101 pixels";
    Lines({found});
    panel_->TextTop = 10;
    panel_->PaintCreditsNormal();
    const auto outs = TextOuts();
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].Args, (std::vector<int>{224, 10}));
}

struct TopEdgeRow {
    int above; // TextTop = -(h - 1) - this
    bool drawn;
    bool restarts;
};

class NormalTopEdge : public CreditsText, public ::testing::WithParamInterface<TopEdgeRow> {};

// With a single line the end of the block is also TextTop + h - 1, because a line advances by its
// height less one. The frame that no longer draws the line is therefore the frame that restarts
// the block.
TEST_P(NormalTopEdge, DrawsALineWhileItsBottomRowIsOnScreen) {
    const QString s = QStringLiteral("Top edge");
    const int h = HeightAt(NormalSize(), s);
    const int top = -(h - 1) - GetParam().above;
    Lines({s});
    panel_->TextTop = top;
    panel_->PaintCreditsNormal();
    const auto outs = TextOuts();
    if (GetParam().drawn) {
        ASSERT_EQ(outs.size(), 1u);
        EXPECT_EQ(outs[0].Args[1], top);
    } else {
        EXPECT_TRUE(outs.empty());
    }
    // A restart sets TextTop to Height itself, without the step of one pixel that an ordinary
    // frame takes.
    EXPECT_EQ(panel_->TextTop, GetParam().restarts ? PanelHeight() : top - 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, NormalTopEdge,
                         ::testing::Values(TopEdgeRow{-1, true, false}, // bottom row at 1
                                           TopEdgeRow{0, true, false},  // bottom row at 0
                                           TopEdgeRow{1, false, true})); // bottom row at -1

// Places a block of several lines around its restart point; beyond counts the rows by which the
// end of the block has passed row 0.
struct RestartRow {
    int beyond; // TextTop = -(sum of pitches) - this
    bool lastDrawn;
    bool restarts;
};

class NormalRestart : public CreditsText, public ::testing::WithParamInterface<RestartRow> {};

TEST_P(NormalRestart, BlockRestartsAtTheBottomOnceItsLastRowHasLeftTheTop) {
    const QStringList lines = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
    int block = 0;
    // Neighbouring lines share one pixel row, so each line adds its height less one.
    for (const QString &s : lines) block += HeightAt(NormalSize(), s) - 1;
    const int top = -block - GetParam().beyond;
    Lines(lines);
    panel_->TextTop = top;
    panel_->PaintCreditsNormal();
    const auto outs = TextOuts();
    if (GetParam().lastDrawn) {
        ASSERT_EQ(outs.size(), 1u);
        EXPECT_EQ(outs[0].Text, lines[2]);
    } else {
        EXPECT_TRUE(outs.empty());
    }
    EXPECT_EQ(panel_->TextTop, GetParam().restarts ? PanelHeight() : top - 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, NormalRestart,
                         ::testing::Values(RestartRow{0, true, false}, RestartRow{1, false, true}));

// Without lines the end of the block is TextTop itself. Row 0 still counts as on screen, so the
// frame that starts at 0 moves on to -1 and only the next one restarts.
TEST_F(NormalText, EmptyListCountsDownToMinusOneThenRestarts) {
    Lines({});
    panel_->TextTop = PanelHeight();
    // Each pass is one frame, and expected is the value after it. On a panel 202 high this runs
    // from 201 down to -1, which is 203 frames.
    for (int expected = PanelHeight() - 1; expected >= -1; --expected) {
        panel_->PaintCreditsNormal();
        ASSERT_EQ(panel_->TextTop, expected);
    }
    panel_->PaintCreditsNormal(); // the frame that starts at -1
    EXPECT_EQ(panel_->TextTop, PanelHeight());
    EXPECT_TRUE(TextOuts().empty());
}

struct BottomRow {
    // Counted in line pitches, not pixels: the test multiplies it by the measured pitch.
    int raisedBy; // TextTop = Height - this
    std::size_t drawn;
};

class NormalBottom : public CreditsText, public ::testing::WithParamInterface<BottomRow> {};

// A line is still drawn when its top equals Height; the first line with a greater top ends the
// frame. With a pitch of 19 and a height of 202, raisedBy 2 gives TextTop = 164, so lines stand at
// 164, 183 and 202, and the fourth, at 221, is left out.
TEST_P(NormalBottom, StopsAtTheFirstLineThatStartsBelowTheBottomEdge) {
    const QStringList lines = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
                               QStringLiteral("Four"), QStringLiteral("Five")};
    const int pitch = HeightAt(NormalSize(), lines[0]) - 1;
    // With a pitch of 0 the lines would not move down and the expected counts would mean nothing.
    ASSERT_GE(pitch, 1);
    // TextTop is worked out from the first line's pitch alone, so the other lines must share it
    // for one of them to land exactly on Height.
    for (const QString &s : lines) ASSERT_EQ(HeightAt(NormalSize(), s) - 1, pitch) << s.toStdString();
    const int top = PanelHeight() - GetParam().raisedBy * pitch;
    Lines(lines);
    panel_->TextTop = top;
    panel_->PaintCreditsNormal();
    const auto outs = TextOuts();
    ASSERT_EQ(outs.size(), GetParam().drawn);
    for (std::size_t i = 0; i < outs.size(); ++i) {
        EXPECT_EQ(outs[i].Text, lines[static_cast<int>(i)]);
        EXPECT_EQ(outs[i].Args[1], top + static_cast<int>(i) * pitch);
    }
    // Stopping early at the bottom edge still counts as an ordinary frame: the block moves up by
    // one and does not restart.
    EXPECT_EQ(panel_->TextTop, top - 1);
}

// At Height only the first line; one pitch higher, the second lands on Height and is the last.
INSTANTIATE_TEST_SUITE_P(Rows, NormalBottom,
                         ::testing::Values(BottomRow{0, 1}, BottomRow{1, 2}, BottomRow{2, 3}));

// An empty line is still passed to TextOut, so three calls are expected. Its advance is that of a
// capital H, which keeps the gap in the block. If both heights were 20, the lines would stand at
// 20, 39 and 58.
TEST_F(NormalText, EmptyLineAdvancesByTheHeightOfCapitalHLessOne) {
    const QStringList lines = {QStringLiteral("gjpqy"), QString(), QStringLiteral("Below")};
    Lines(lines);
    const int top = 20;
    panel_->TextTop = top;
    const int first = HeightAt(NormalSize(), lines[0]);
    const int empty = HeightAt(NormalSize(), QStringLiteral("H"));
    rec_.Clear();
    panel_->PaintCreditsNormal();
    const auto outs = TextOuts();
    ASSERT_EQ(outs.size(), 3u);
    EXPECT_EQ(outs[1].Text, QString());
    EXPECT_EQ(outs[1].Args[1], top + first - 1);
    EXPECT_EQ(outs[2].Text, lines[2]);
    EXPECT_EQ(outs[2].Args[1], top + first - 1 + empty - 1);
}

// Both painters ----------------------------------------------------------------------------

struct StyleRow {
    zelcredit::TZelCreditStyle creditStyle;
    vcl::TFontStyles fontStyle;
};

class CreditsFont : public CreditsText, public ::testing::WithParamInterface<StyleRow> {};

// Name and colour are taken from the panel's font, but its bold, italic and underline are dropped.
// The values differ from those of SetUp, so a font kept from earlier would be noticed. The size is
// checked for csNormal only, since the shrinking painter works out its size from the line's
// position.
TEST_P(CreditsFont, DrawsUprightRegularInTheFontsColourAndName) {
    panel_->Font()->SetStyle(GetParam().fontStyle);
    panel_->Font()->SetColor(vcl::clAqua);
    panel_->Font()->SetName(QStringLiteral("DejaVu Serif"));
    panel_->Font()->SetSize(14);
    panel_->SetZelCreditStyle(GetParam().creditStyle);
    Lines({QStringLiteral("Styled")});
    // Row 150 lies on the panel and well below the vanishing line, so both painters draw the line
    // there.
    panel_->TextTop = 150;
    panel_->PaintCredits();
    const auto outs = TextOuts();
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].FontStyle, vcl::TFontStyles{});
    EXPECT_EQ(outs[0].FontColor, vcl::clAqua);
    EXPECT_EQ(outs[0].FontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(outs[0].BrushStyle, vcl::bsClear);
    if (GetParam().creditStyle == zelcredit::csNormal) {
        EXPECT_EQ(outs[0].FontSize, 14);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CreditsFont,
    ::testing::Values(StyleRow{zelcredit::csNormal, vcl::fsBold}, StyleRow{zelcredit::csNormal, vcl::fsItalic},
                      StyleRow{zelcredit::csNormal, vcl::fsBold | vcl::fsItalic | vcl::fsUnderline},
                      StyleRow{zelcredit::csShrink, vcl::fsBold}, StyleRow{zelcredit::csShrink, vcl::fsItalic}));

// TextTop is shared by both painters, and the style setter must leave it alone. The four frames
// start at 120, 119, 118 and 117 although the style changes before each one.
TEST_F(CreditsText, SwitchingStyleWhileRisingKeepsTheBlockWhereItIs) {
    const QStringList lines = {QStringLiteral("Upper"), QStringLiteral("Lower")};
    Lines(lines);
    panel_->TextTop = 120;
    const zelcredit::TZelCreditStyle styles[] = {zelcredit::csNormal, zelcredit::csShrink, zelcredit::csNormal,
                                                 zelcredit::csShrink};
    int top = 120;
    for (const auto style : styles) {
        SCOPED_TRACE(static_cast<int>(style));
        panel_->SetZelCreditStyle(style);
        // Checked before painting, so a setter that moved the block could not be hidden by the
        // frame's own step.
        EXPECT_EQ(panel_->TextTop, top);
        rec_.Clear();
        panel_->PaintCredits();
        const auto outs = TextOuts();
        ASSERT_EQ(outs.size(), 2u);
        EXPECT_EQ(outs[0].Args[1], top);
        // The rising block shares a row between lines; the shrinking one does not.
        const int upper = HeightOf(outs[0], lines[0]);
        const int pitch = style == zelcredit::csNormal ? upper - 1 : upper;
        EXPECT_EQ(outs[1].Args[1], top + pitch);
        if (style == zelcredit::csNormal) {
            EXPECT_EQ(outs[0].FontSize, NormalSize());
        }
        EXPECT_EQ(panel_->TextTop, top - 1);
        --top;
    }
}

// Turning the text on always starts a new pass: TextTop goes from 202 to 197 in five timer ticks,
// stays at 197 while off, and returns to 202 rather than going on from 197. The first tick after
// that still draws the line, because a line standing exactly at Height counts as visible.
TEST_F(CreditsText, SwitchingTheTextOffAndOnRestartsItAtTheBottomEdge) {
    Lines({QStringLiteral("Cycle")});
    panel_->SetZelNumber(0);
    panel_->SetZelCreditsOn(true);
    EXPECT_EQ(panel_->TextTop, PanelHeight());
    for (int i = 0; i < 5; ++i) panel_->TimerFired();
    EXPECT_EQ(panel_->TextTop, PanelHeight() - 5);

    panel_->SetZelCreditsOn(false);
    // Drops the calls of the five visible frames, so the later check for no text covers only the
    // ticks while it was off.
    rec_.Clear();
    for (int i = 0; i < 3; ++i) panel_->TimerFired();
    EXPECT_EQ(panel_->TextTop, PanelHeight() - 5); // frozen while off
    EXPECT_TRUE(TextOuts().empty());

    panel_->SetZelCreditsOn(true);
    EXPECT_EQ(panel_->TextTop, PanelHeight());
    rec_.Clear();
    panel_->TimerFired();
    const auto outs = TextOuts();
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].Args[1], PanelHeight());
    EXPECT_EQ(panel_->TextTop, PanelHeight() - 1);
}

class CreditsPixels : public CreditsText, public ::testing::WithParamInterface<zelcredit::TZelCreditStyle> {};

// Looks at the picture itself instead of the recorded calls. The bitmap is first filled with
// black; the text's cell must then hold pixels in the font colour as well as untouched black ones,
// which a filled background box would have covered.
TEST_P(CreditsPixels, TextAppearsInTheFontColourWithoutABackgroundBox) {
    Canvas().Brush().SetColor(vcl::clBlack);
    Canvas().FillRect(vcl::Rect(0, 0, 549, 202));
    rec_.Clear();
    panel_->Font()->SetColor(vcl::clLime);
    panel_->Font()->SetSize(24);
    panel_->SetZelCreditStyle(GetParam());
    Lines({QStringLiteral("WWWW HHHH")});
    panel_->TextTop = 120;
    panel_->PaintCredits();
    const auto outs = TextOuts();
    ASSERT_EQ(outs.size(), 1u);
    const int x = outs[0].Args[0], y = outs[0].Args[1];
    const int w = WidthOf(outs[0], outs[0].Text), h = HeightOf(outs[0], outs[0].Text);
    ASSERT_GT(w, 0);
    const QImage &img = panel_->FrameBitmap->Image();
    int lime = 0, black = 0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            // The measured cell may reach past the bitmap, and pixelColor needs a position inside
            // it.
            if (!img.valid(px, py)) continue;
            const QColor c = img.pixelColor(px, py);
            // The limits leave room for smoothed glyph edges, which mix the font colour with the
            // black behind them.
            if (c.green() >= 200 && c.red() <= 60 && c.blue() <= 60) ++lime;
            if (c.green() == 0 && c.red() == 0 && c.blue() == 0) ++black;
        }
    EXPECT_GT(lime, 0) << "no glyph pixel in the font colour";
    EXPECT_GT(black, 0) << "the text cell was filled";
    // Outside the cell the picture is untouched.
    EXPECT_EQ(img.pixelColor(x - 2, y + h / 2), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(Styles, CreditsPixels, ::testing::Values(zelcredit::csNormal, zelcredit::csShrink));

// Shrinking text ---------------------------------------------------------------------------

class ShrinkText : public CreditsText {
protected:
    void SetUp() override {
        // The base SetUp has to run first because it creates the panel.
        CreditsText::SetUp();
        panel_->SetZelCreditStyle(zelcredit::csShrink);
    }
    // Sets the panel height and the range of sizes in points: from applies at the bottom edge, to
    // at the vanishing line, which is Height / 5 truncated. Setting the smaller size to -1000
    // first leaves room for the new larger one. The sizes are read back, because a value that a
    // setter turned down would make the expected numbers wrong.
    void Shrink(int height, int from, int to) {
        Resize(549, height);
        // Set the sizes in an order that each setter accepts.
        panel_->SetZelToSize(-1000);
        panel_->SetZelFromSize(from);
        panel_->SetZelToSize(to);
        ASSERT_EQ(panel_->ZelFromSize(), from);
        ASSERT_EQ(panel_->ZelToSize(), to);
    }
};

struct SizeRow {
    int height, from, to;
    int top;
    // Expected size in points, rounded to a whole number. With height 200 and sizes 20 to 5, row
    // 150 gives 5 + 110 / 10.67 = 15.3, so 15, and row -50 gives 5 - 90 / 10.67 = -3.4, so -3.
    // Exact halves go to the even neighbour: 12.5 becomes 12 and -2.5 becomes -2. The size is
    // given for lines that are not drawn too.
    int size;
    bool drawn;
};

class ShrinkSizes : public ShrinkText, public ::testing::WithParamInterface<SizeRow> {};

// Whether a line is drawn depends on its position, not on its size: a line at 110 on a panel 549
// high is drawn at size -4, just below the vanishing line at 109. The size follows from the same
// position, so each row checks both.
TEST_P(ShrinkSizes, SizesEachLineByWhereItStands) {
    const SizeRow row = GetParam();
    Shrink(row.height, row.from, row.to);
    const QString s = QStringLiteral("Credit");
    Lines({s});
    panel_->TextTop = row.top;
    panel_->PaintCreditsShrink();
    const auto outs = TextOuts();
    if (row.drawn) {
        ASSERT_EQ(outs.size(), 1u);
        EXPECT_EQ(outs[0].FontSize, row.size);
        EXPECT_EQ(outs[0].FontHeight, HeightForSize(row.size));
        EXPECT_EQ(outs[0].Args, (std::vector<int>{274 - WidthAt(row.size, s) / 2, row.top}));
    } else {
        // Reads the font before any helper measures, as a helper would replace the size that the
        // painter left.
        EXPECT_TRUE(outs.empty());
        // The line was still sized: the canvas keeps the last size it was given.
        EXPECT_EQ(Canvas().Font().Height(), HeightForSize(row.size));
    }
}

// Height 200, sizes 20 to 5: vanishing line 40, 160 / 15 pixels per point, stored a little
// above 32/3. The exact sizes at 88, 56 and -8 are 9.5, 6.5 and 0.5; the stored scale pulls
// them below the half under the vanishing line and above it over the line.
INSTANTIATE_TEST_SUITE_P(WorkedExample, ShrinkSizes,
                         ::testing::Values(SizeRow{200, 20, 5, 200, 20, true}, SizeRow{200, 20, 5, 150, 15, true},
                                           SizeRow{200, 20, 5, 100, 11, true}, SizeRow{200, 20, 5, 88, 9, true},
                                           SizeRow{200, 20, 5, 56, 6, true}, SizeRow{200, 20, 5, 41, 5, true},
                                           SizeRow{200, 20, 5, 40, 5, false}, SizeRow{200, 20, 5, 0, 1, false},
                                           SizeRow{200, 20, 5, -8, 1, false}, SizeRow{200, 20, 5, -13, 0, false},
                                           SizeRow{200, 20, 5, -50, -3, false}));

// Just under the vanishing line a line is drawn at the smallest size; on it, not at all.
INSTANTIATE_TEST_SUITE_P(VanishingLine, ShrinkSizes,
                         ::testing::Values(SizeRow{202, 20, 5, 41, 5, true}, SizeRow{202, 20, 5, 40, 5, false},
                                           SizeRow{100, 30, 8, 21, 8, true}, SizeRow{100, 30, 8, 20, 8, false},
                                           SizeRow{60, 12, 2, 13, 2, true}, SizeRow{60, 12, 2, 12, 2, false},
                                           SizeRow{549, 40, -4, 110, -4, true}));

// Heights 1 to 4 have the vanishing line at row 0 and a scale of Height / 15 for sizes 20
// to 5. Exact sizes: 5 + 15 y / Height, so 12.5 at (2, 1) and (4, 2) and -2.5 at (2, -1).
INSTANTIATE_TEST_SUITE_P(LowPanels, ShrinkSizes,
                         ::testing::Values(SizeRow{1, 20, 5, 1, 20, true}, SizeRow{1, 20, 5, 0, 5, false},
                                           SizeRow{1, 20, 5, -1, -10, false}, SizeRow{2, 20, 5, 2, 20, true},
                                           SizeRow{2, 20, 5, 1, 12, true}, SizeRow{2, 20, 5, -1, -2, false},
                                           SizeRow{3, 20, 5, 1, 10, true}, SizeRow{3, 20, 5, 2, 15, true},
                                           SizeRow{4, 20, 5, 1, 9, true}, SizeRow{4, 20, 5, 2, 12, true},
                                           SizeRow{4, 20, 5, 4, 20, true}, SizeRow{4, 20, 5, 0, 5, false}));

class ShrinkCycle : public ShrinkText, public ::testing::WithParamInterface<int> {};

TEST_P(ShrinkCycle, SingleLineRestartsOnceTheRowBelowItPassesTheVanishingLine) {
    Shrink(GetParam(), 20, 5);
    const int height = PanelHeight(), limit = height / 5;
    const QString s = QStringLiteral("Receding");
    Lines({s});
    panel_->TextTop = height;
    int restarts = 0;
    // The frame count is capped so that a block which failed to restart would end in a failed
    // check and not in an endless loop.
    for (int frame = 0; frame < 10 * (height + 50) && restarts < 2; ++frame) {
        const int top = panel_->TextTop;
        rec_.Clear();
        panel_->PaintCreditsShrink();
        // The canvas holds this frame's size of the line: measure the row below it there.
        const int below = top + Canvas().TextHeight(s);
        const bool restart = below < limit;
        ASSERT_EQ(panel_->TextTop, restart ? height : top - 1) << "top " << top;
        ASSERT_EQ(TextOuts().size(), top > limit ? 1u : 0u) << "top " << top;
        if (restart) {
            ++restarts;
            EXPECT_LE(top, limit);
        }
    }
    EXPECT_EQ(restarts, 2);
}

INSTANTIATE_TEST_SUITE_P(Heights, ShrinkCycle, ::testing::Values(202, 200, 60, 30));

// The end of an empty block is TextTop itself, compared with the vanishing line at 202 / 5 = 40.
// The frame that starts at 40 still moves to 39, and the one that starts at 39 restarts.
TEST_F(ShrinkText, EmptyListCountsDownToBelowTheVanishingLineThenRestarts) {
    Shrink(202, 20, 5);
    const int limit = PanelHeight() / 5;
    Lines({});
    panel_->TextTop = PanelHeight();
    for (int expected = PanelHeight() - 1; expected >= limit - 1; --expected) {
        panel_->PaintCreditsShrink();
        ASSERT_EQ(panel_->TextTop, expected);
    }
    panel_->PaintCreditsShrink(); // the frame that starts at limit - 1
    EXPECT_EQ(panel_->TextTop, PanelHeight());
    EXPECT_TRUE(TextOuts().empty());
}

// Each line is sized by its own row before it is measured, so the empty line's advance must come
// from a capital H at the empty line's size, not at the size of the line above. At row 60 the
// first line gets 5 + 20 / 4.57 = 9.4, so 9 points.
TEST_F(ShrinkText, EmptyLineAdvancesByCapitalHAtItsOwnSize) {
    Shrink(200, 40, 5);
    const QStringList lines = {QStringLiteral("Top line"), QString(), QStringLiteral("Bottom line")};
    Lines(lines);
    const int top = 60;
    panel_->TextTop = top;
    panel_->PaintCreditsShrink();
    const auto outs = TextOuts();
    ASSERT_EQ(outs.size(), 3u);
    // If both lines had the same size, the test could not tell which one was used for the empty
    // line.
    ASSERT_NE(outs[0].FontHeight, outs[1].FontHeight) << "the lines should stand at different sizes";
    EXPECT_EQ(outs[0].Args[1], top);
    EXPECT_EQ(outs[1].Text, QString());
    EXPECT_EQ(outs[1].Args[1], top + HeightOf(outs[0], lines[0]));
    EXPECT_EQ(outs[2].Args[1], outs[1].Args[1] + HeightOf(outs[1], QStringLiteral("H")));
    // Lines below stand larger.
    EXPECT_LT(outs[0].FontSize, outs[1].FontSize);
    EXPECT_LT(outs[1].FontSize, outs[2].FontSize);
}

class ShrinkStraddle : public ShrinkText, public ::testing::WithParamInterface<int> {};

// A line above the vanishing line is not drawn but still takes up its height, so the line below
// keeps its place. Equal texts make sure that a difference in height can only come from the size.
TEST_P(ShrinkStraddle, UpperOfTwoEqualLinesPlacesTheLowerButOnlyTheLowerIsDrawn) {
    // A steep size range (under 3 pixels per point) gives the two lines different sizes.
    Shrink(200, 60, 5);
    const int limit = 40;
    const QString s = QStringLiteral("Same text");
    Lines({s, s});
    const int top = limit - GetParam();
    panel_->TextTop = top;
    panel_->PaintCreditsShrink();
    const auto outs = TextOuts();
    // Where the lower line stands follows from the upper line's height at the upper's size;
    // the lower one's size (its recorded font) then fixes that size by its own position.
    ASSERT_EQ(outs.size(), 1u);
    const int lowerTop = outs[0].Args[1];
    ASSERT_GT(lowerTop, limit);
    // Re-run with the upper line alone: the canvas then holds the upper line's size.
    Lines({s});
    // The first frame moved TextTop, so it is set back to put the upper line on the same row and
    // give it the same size again.
    panel_->TextTop = top;
    panel_->PaintCreditsShrink();
    // Measured in the font that the painter left. This and the size check below must come before
    // WidthOf, which changes the canvas font.
    const int upperHeight = Canvas().TextHeight(s);
    EXPECT_EQ(lowerTop, top + upperHeight);
    EXPECT_LT(Canvas().Font().Size(), outs[0].FontSize);
    EXPECT_EQ(outs[0].Args[0], 274 - WidthOf(outs[0], s) / 2);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShrinkStraddle, ::testing::Values(0, 1, 3));

// The pair holds TextTop before the frame and the value expected after it.
class ShrinkFlat : public ShrinkText, public ::testing::WithParamInterface<std::pair<int, int>> {};

// At height 0 the vanishing line is row 0 and a restart sets TextTop to 0. The lines must add no
// height: starting from -1, two lines of at least one pixel each would put the end of the block at
// row 1 or lower, and it would not restart.
TEST_P(ShrinkFlat, PanelWithoutHeightDrawsNothingButKeepsMoving) {
    Resize(549, 0);
    Lines({QStringLiteral("One"), QStringLiteral("Two")});
    panel_->TextTop = GetParam().first;
    panel_->PaintCreditsShrink();
    EXPECT_TRUE(TextOuts().empty());
    EXPECT_EQ(panel_->TextTop, GetParam().second);
}

// The block stands still at y = TextTop: it moves up and restarts at 0 once above row 0.
INSTANTIATE_TEST_SUITE_P(Rows, ShrinkFlat,
                         ::testing::Values(std::pair{0, -1}, std::pair{-1, 0}, std::pair{5, 4},
                                           std::pair{-300, 0}));

// The row is the low 16 bits of TextTop taken as a signed number, so that negative positions such
// as -50 still stand above the panel, while the step of one pixel is taken on all 32 bits.
TEST_F(CreditsText, TextTopReadsItsLow16BitsAndMovesAs32Bits) {
    // 65536 + 50 stands at row 50; the decrement works on the whole value.
    Lines({QStringLiteral("Wrapped")});
    const zelcredit::TZelCreditStyle styles[] = {zelcredit::csNormal, zelcredit::csShrink};
    for (const auto style : styles) {
        SCOPED_TRACE(static_cast<int>(style));
        panel_->SetZelCreditStyle(style);
        // 65636 has 100 in its low 16 bits, so the line stands at row 100, but the step leaves
        // 65635 and not 99.
        panel_->TextTop = 65536 + 100;
        rec_.Clear();
        panel_->PaintCredits();
        const auto outs = TextOuts();
        ASSERT_EQ(outs.size(), 1u);
        EXPECT_EQ(outs[0].Args[1], 100);
        EXPECT_EQ(panel_->TextTop, 65536 + 99);
    }
    panel_->SetZelCreditStyle(zelcredit::csNormal);
    // The smallest 32-bit value steps to the largest. Signed overflow is undefined in C++, so the
    // painter's decrement has to wrap by other means, such as unsigned arithmetic.
    panel_->TextTop = INT32_MIN;
    panel_->PaintCredits(); // low 16 bits 0: the line stands at row 0; no overflow
    EXPECT_EQ(panel_->TextTop, INT32_MAX);
}

} // namespace
