// What the credits panel keeps from frame to frame to draw faster (the gradient's bands, the
// text lines' layouts) and where it puts its two buffers must never change a pixel: frames
// drawn with everything kept are compared with frames drawn with nothing kept, tick by tick,
// while lines, font, sizes, colours and the panel's size change under them.
#include "zc_support.h"
#include "support/image_diff.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace zelcredit;
using zctest::NoTimerLeft;

namespace {

QStringList Lines() {
    return {QStringLiteral("Zel Credits"),
            QString(),
            QStringLiteral("A demonstration of"),
            QStringLiteral("animated credits  "), // trailing spaces count in the width
            QString::fromUtf8("Grüße, déjà vu – naïve ✓"),
            QStringLiteral("tab\tstop"),           // drawn the way drawText draws it
            QString::fromUtf8("שלום and مرحبا"),    // right-to-left: likewise
            QStringLiteral("W"),
            QStringLiteral("iiiiiiiiiiiiiiiiiiii"),
            QStringLiteral("Thanks for watching"),
            QStringLiteral("the end")};
}

std::unique_ptr<TZelCredits> MakePanel(bool keep, TZelCreditStyle style) {
    auto p = std::make_unique<TZelCredits>(nullptr);
    p->SetZelActive(false);
    p->SetBounds(0, 0, 331, 157);
    p->SetZelNumber(5);
    p->SetZelFromColor(vcl::clRed);
    p->SetZelToColor(vcl::clBlack);
    p->SetZelMaxGradBands(45);
    p->SetZelFromSize(22);
    p->SetZelToSize(6);
    p->Font()->SetName(QStringLiteral("Arial"));
    p->Font()->SetSize(14);
    p->Font()->SetColor(vcl::clAqua);
    p->ZelCredits()->SetLines(Lines());
    p->SetZelCreditStyle(style);
    p->SetZelShape(shRandomShift);
    p->SetZelShiftStay(7);
    p->SetZelCreditsOn(true);
    p->SetKeepGradientBands(keep);
    p->FrameBitmap->Canvas().SetKeepTextLayouts(keep);
    return p;
}

// A change made to both panels at a given tick.
struct Change {
    int tick;
    const char *what;
    std::function<void(TZelCredits &)> apply;
};

const std::vector<Change> &Changes() {
    static const std::vector<Change> changes = {
        {40, "credit lines", [](TZelCredits &p) {
             p.ZelCredits()->SetLines({QStringLiteral("New lines"), QString(), QStringLiteral("appear"),
                                       QStringLiteral("Zel Credits"), QStringLiteral("W")});
         }},
        {70, "font size", [](TZelCredits &p) { p.Font()->SetSize(9); }},
        {95, "font name", [](TZelCredits &p) { p.Font()->SetName(QStringLiteral("Liberation Serif")); }},
        {120, "font colour and style", [](TZelCredits &p) {
             p.Font()->SetColor(vcl::clYellow);
             p.Font()->SetStyle(vcl::TFontStyles(vcl::fsBold) | vcl::fsItalic);
         }},
        {150, "shrinking sizes", [](TZelCredits &p) {
             p.SetZelFromSize(40);
             p.SetZelToSize(-4);
         }},
        {180, "text style", [](TZelCredits &p) {
             p.SetZelCreditStyle(p.ZelCreditStyle() == csNormal ? csShrink : csNormal);
         }},
        {200, "gradient colours", [](TZelCredits &p) {
             p.SetZelFromColor(vcl::clYellow);
             p.SetZelToColor(vcl::clBlue);
         }},
        {215, "gradient style", [](TZelCredits &p) { p.SetZelGradStyle(gsDiag1Middle); }},
        {230, "band cap", [](TZelCredits &p) { p.SetZelMaxGradBands(7); }},
        {245, "panel size", [](TZelCredits &p) { p.SetBounds(0, 0, 260, 301); }},
        {270, "lines back, font size", [](TZelCredits &p) {
             p.ZelCredits()->SetLines(Lines());
             p.Font()->SetSize(20);
         }},
        {300, "gradient style", [](TZelCredits &p) { p.SetZelGradStyle(gsVertMiddle); }},
        {330, "system colour as the to colour", [](TZelCredits &p) { p.SetZelToColor(vcl::clBtnFace); }},
    };
    return changes;
}

class KeptAndFresh : public NoTimerLeft, public ::testing::WithParamInterface<TZelCreditStyle> {};

TEST_P(KeptAndFresh, EveryFrameIsPixelForPixelTheFrameDrawnWithNothingKept) {
    auto kept = MakePanel(true, GetParam());
    auto fresh = MakePanel(false, GetParam());
    ASSERT_TRUE(kept->KeepsGradientBands());
    ASSERT_FALSE(fresh->FrameBitmap->Canvas().KeepsTextLayouts());
    constexpr int kTicks = 420;
    std::size_t next = 0;
    int framesWithText = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        std::string changed = "none yet";
        while (next < Changes().size() && Changes()[next].tick == tick) {
            Changes()[next].apply(*kept);
            Changes()[next].apply(*fresh);
            changed = Changes()[next].what;
            ++next;
        }
        // Both panels draw the same random kinds.
        const std::uint32_t seed = 9001u + static_cast<std::uint32_t>(tick);
        vcl::RandSeed = seed;
        kept->TimerFired();
        vcl::RandSeed = seed;
        fresh->TimerFired();
        ASSERT_EQ(kept->TextTop, fresh->TextTop) << "tick " << tick;
        const QImage a = vcl::CaptureControl(*kept), b = vcl::CaptureControl(*fresh);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(FirstDifference(a, b), "") << "tick " << tick << ", last change: " << changed;
        // The text must really be on screen in many of these frames (font colour present).
        const QRgb font = vcl::ColorToRgb(kept->Font()->Color()) & 0xFFFFFFu;
        bool seen = false;
        for (int y = 0; y < a.height() && !seen; ++y)
            for (int x = 0; x < a.width() && !seen; ++x) seen = (a.pixel(x, y) & 0xFFFFFFu) == font;
        framesWithText += seen;
    }
    EXPECT_EQ(next, Changes().size());
    EXPECT_GT(framesWithText, kTicks / 3);
    // The kept panel really drew from kept layouts; the other kept none.
    EXPECT_GT(kept->FrameBitmap->Canvas().KeptTextLines(), 0u);
    EXPECT_EQ(fresh->FrameBitmap->Canvas().KeptTextLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Styles, KeptAndFresh, ::testing::Values(csNormal, csShrink),
                         [](const auto &info) { return info.param == csNormal ? "csNormal" : "csShrink"; });

// The gradient's kept bands are the bands the step-by-step rules give for the settings of
// that frame: after each change, the calls of a panel that keeps its bands are those of one
// that works them out every frame.
struct GradientStep {
    const char *what;
    std::function<void(TZelCredits &)> apply;
};

TEST(KeptGradient, BandsFollowEveryChangeOfSizeColoursCapAndStyle) {
    const std::vector<GradientStep> steps = {
        {"first frame", [](TZelCredits &) {}},
        {"same settings again", [](TZelCredits &) {}},
        {"width", [](TZelCredits &p) { p.SetBounds(0, 0, 301, 120); }},
        {"height", [](TZelCredits &p) { p.SetBounds(0, 0, 301, 77); }},
        {"from colour", [](TZelCredits &p) { p.SetZelFromColor(vcl::clLime); }},
        {"to colour", [](TZelCredits &p) { p.SetZelToColor(vcl::clAqua); }},
        {"to colour's top byte alone", [](TZelCredits &p) { p.SetZelToColor(vcl::TColor(0x0AFFFF00)); }},
        {"band cap", [](TZelCredits &p) { p.SetZelMaxGradBands(3); }},
        {"style", [](TZelCredits &p) { p.SetZelGradStyle(gsUpRightDownLeft); }},
        {"middle style", [](TZelCredits &p) { p.SetZelGradStyle(gsHorizMiddle); }},
        {"back to the first settings", [](TZelCredits &p) {
             p.SetBounds(0, 0, 200, 100);
             p.SetZelFromColor(vcl::clRed);
             p.SetZelToColor(vcl::clBlack);
             p.SetZelMaxGradBands(40);
             p.SetZelGradStyle(gsUpDown);
         }},
    };
    TZelCredits kept(nullptr), fresh(nullptr);
    fresh.SetKeepGradientBands(false);
    vcl::TCanvasRecorder keptLog, freshLog;
    for (TZelCredits *p : {&kept, &fresh}) {
        p->SetZelActive(false);
        p->SetBounds(0, 0, 200, 100);
        p->SetZelFromColor(vcl::clRed);
        p->SetZelToColor(vcl::clBlack);
        p->SetZelNumber(0);
    }
    kept.FrameBitmap->Canvas().SetRecorder(&keptLog);
    fresh.FrameBitmap->Canvas().SetRecorder(&freshLog);
    for (const GradientStep &step : steps) {
        step.apply(kept);
        step.apply(fresh);
        keptLog.Clear();
        freshLog.Clear();
        kept.Paint();
        fresh.Paint();
        ASSERT_FALSE(freshLog.Calls.empty());
        ASSERT_EQ(keptLog.Calls.size(), freshLog.Calls.size()) << step.what;
        for (std::size_t i = 0; i < keptLog.Calls.size(); ++i) {
            const vcl::TCanvasCall &a = keptLog.Calls[i], &b = freshLog.Calls[i];
            EXPECT_EQ(a.Op, b.Op) << step.what << ", call " << i;
            EXPECT_EQ(a.Args, b.Args) << step.what << ", call " << i;
            EXPECT_EQ(a.BrushColor.Value, b.BrushColor.Value) << step.what << ", call " << i;
            EXPECT_EQ(a.BrushStyle, b.BrushStyle) << step.what << ", call " << i;
            EXPECT_EQ(a.PenStyle, b.PenStyle) << step.what << ", call " << i;
        }
        EXPECT_EQ(FirstDifference(vcl::CaptureControl(kept), vcl::CaptureControl(fresh)), "") << step.what;
    }
    kept.FrameBitmap->Canvas().SetRecorder(nullptr);
    fresh.FrameBitmap->Canvas().SetRecorder(nullptr);
}

// Kept text layouts: widths as the font metrics give them, a bound on what is kept.
class KeptText : public ::testing::Test {
protected:
    void SetUp() override {
        bitmap.SetWidth(64);
        bitmap.SetHeight(64);
        bitmap.Canvas().Font().SetName(QStringLiteral("Arial"));
    }
    vcl::TBitmap bitmap;
};

TEST_F(KeptText, WidthsFromKeptLayoutsAreTheFontMetricsWidths) {
    vcl::TCanvas &c = bitmap.Canvas();
    QStringList texts = Lines();
    texts << QStringLiteral(" leading") << QStringLiteral("   ") << QStringLiteral("fi fl ffi AV To")
          << QString::fromUtf8("日本語のテキスト") << QString::fromUtf8("emoji \U0001F600 after");
    for (int size : {-3, 0, 1, 5, 8, 11, 14, 20, 27, 40}) {
        c.Font().SetSize(size);
        for (const QString &t : texts) {
            c.SetKeepTextLayouts(false);
            const int measured = c.TextWidth(t);
            c.SetKeepTextLayouts(true);
            EXPECT_EQ(c.TextWidth(t), measured) << "size " << size << ": " << t.toStdString();
            EXPECT_EQ(c.TextWidth(t), measured) << "size " << size << ", asked again: " << t.toStdString();
        }
    }
    EXPECT_GT(c.KeptTextLines(), 0u);
}

TEST_F(KeptText, ManyDistinctLinesStayWithinTheBoundAndTheNewestIsKept) {
    vcl::TCanvas &c = bitmap.Canvas();
    c.Font().SetSize(10);
    const QString longLine(200, QLatin1Char('m'));
    for (int i = 0; i < 6000; ++i) {
        const QString s = (i % 3 == 0 ? longLine : QStringLiteral("line")) + QString::number(i);
        c.TextOut(0, 0, s);
        ASSERT_LE(c.KeptTextLines(), 2048u);
        ASSERT_LE(c.KeptTextGlyphs(), 65536u);
    }
    EXPECT_GE(c.KeptTextLines(), 256u); // it keeps a good many, all the same
    const std::size_t before = c.KeptTextLines();
    c.TextWidth(QStringLiteral("line5999")); // the newest: found, nothing added
    EXPECT_EQ(c.KeptTextLines(), before);
    c.SetKeepTextLayouts(false);
    EXPECT_EQ(c.KeptTextLines(), 0u);
    EXPECT_EQ(c.KeptTextGlyphs(), 0u);
}

TEST_F(KeptText, GlyphCoverageIsSharedAndStaysWithinItsBound) {
    vcl::TCanvas &c = bitmap.Canvas();
    c.Font().SetSize(30);
    c.TextOut(0, 0, QStringLiteral("once"));
    EXPECT_EQ(c.KeptTextCoveredLines(), 0u) << "a line drawn once keeps no coverage";
    // Lines that differ in one letter share the glyphs they have in common.
    for (int i = 0; i < 2; ++i) c.TextOut(0, 0, QStringLiteral("Hello, world"));
    const std::size_t one = c.KeptGlyphCoverage();
    EXPECT_GT(one, 0u);
    EXPECT_GT(c.KeptTextCoverage(), one) << "the line's own mask is counted too";
    for (int i = 0; i < 2; ++i) c.TextOut(0, 0, QStringLiteral("Hello, worle"));
    EXPECT_EQ(c.KeptTextCoveredLines(), 2u);
    EXPECT_LT(c.KeptGlyphCoverage() - one, one / 4) << "only the new letter's coverage is added";

    // Far more glyphs than the bound holds: styles and sizes (as many fonts as the canvas
    // keeps), each line after prefixes that move its glyphs to other fractions of a pixel.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    std::size_t most = 0;
    for (vcl::TFontStyles style : {vcl::TFontStyles{}, vcl::TFontStyles(vcl::fsBold), vcl::TFontStyles(vcl::fsItalic),
                                   vcl::TFontStyles(vcl::fsBold) | vcl::fsItalic}) {
        c.Font().SetStyle(style);
        for (int size = 30; size < 46; ++size) {
            c.Font().SetSize(size);
            for (const char *prefix : {"", "i", "m", "w"}) {
                const QString line = QString::fromLatin1(prefix) + letters;
                c.TextOut(0, 0, line);
                c.TextOut(0, 0, line);
                ASSERT_LE(c.KeptTextCoverage(), std::size_t{8} << 20);
                most = std::max(most, c.KeptTextCoverage());
            }
        }
    }
    EXPECT_GT(most, std::size_t{6} << 20) << "the bound is reached, not kept far below";
    c.SetKeepTextLayouts(false);
    EXPECT_EQ(c.KeptTextCoverage(), 0u);
    EXPECT_EQ(c.KeptTextCoveredLines(), 0u);
}

// The bound is on what is really held: the heap given back when the kept text goes, for a
// canvas whose lines are drawn twice (and so covered) against one whose lines are drawn once
// (layouts alone), stays within the bound and matches what the canvas reports, with about
// ten times more glyph coverage drawn than the bound holds.
TEST_F(KeptText, CoverageHeldStaysWithinTheBoundAndIsAllCounted) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    auto heap = [] { return static_cast<std::int64_t>(mallinfo2().uordblks); };
    // 1480 lines of 40 to 52 glyphs at 40 sizes, each line starting at a fraction of a pixel
    // of its own, so most glyphs are new.
    auto draw = [](vcl::TCanvas &c, int times) {
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
        for (int size = 20; size < 60; ++size) {
            c.Font().SetHeight(-size);
            for (int line = 0; line < 37; ++line) {
                const QString text = QString(line % 7, QLatin1Char('i')) + QString(line / 7, QLatin1Char('l')) + letters;
                for (int k = 0; k < times; ++k) c.TextOut(0, 0, text);
            }
        }
    };
    // The heap a canvas gives back when it lets its kept text go.
    auto given = [&](vcl::TCanvas &c) {
        const std::int64_t before = heap();
        c.SetKeepTextLayouts(false);
        return before - heap();
    };
    vcl::TBitmap once, twice;
    for (vcl::TBitmap *b : {&once, &twice}) {
        b->SetWidth(64);
        b->SetHeight(64);
        b->Canvas().Font().SetName(QStringLiteral("Arial"));
    }
    draw(once.Canvas(), 1);
    draw(twice.Canvas(), 2);
    vcl::TCanvas &c = twice.Canvas();
    ASSERT_EQ(c.KeptTextLines(), once.Canvas().KeptTextLines());
    ASSERT_GT(c.KeptTextCoveredLines(), 50u);
    const auto reported = static_cast<std::int64_t>(c.KeptTextCoverage());
    const std::int64_t bound = std::int64_t{8} << 20;
    EXPECT_LE(reported, bound);
    EXPECT_GT(reported, bound / 2) << "the bound is reached, not kept far below";
    const std::int64_t held = given(c) - given(once.Canvas());
    // The levels, plus a few dozen bytes of bookkeeping per glyph and line kept.
    EXPECT_LT(held, bound + bound / 8) << "heap held for coverage: " << held << " bytes";
    EXPECT_LT(std::abs(held - reported), bound / 8) << "heap held for coverage: " << held << " bytes, reported " << reported;
    EXPECT_EQ(c.KeptTextCoverage(), 0u);
#else
    GTEST_SKIP() << "needs glibc's own allocator to measure the heap";
#endif
}

TEST_F(KeptText, ARoundKeepsOnlyTheLinesItUsed) {
    vcl::TCanvas &c = bitmap.Canvas();
    c.Font().SetSize(10);
    // One, two and four glyphs: the glyph count tells which lines are kept.
    const QString one = QStringLiteral("a"), two = QStringLiteral("bb"), four = QStringLiteral("cccc");
    c.TextWidth(one);
    c.TextOut(0, 0, two);
    c.DropUnusedTextLayouts(); // both were used in this round
    EXPECT_EQ(c.KeptTextLines(), 2u);
    EXPECT_EQ(c.KeptTextGlyphs(), 3u);
    c.TextWidth(two);
    c.TextOut(0, 0, four);
    c.DropUnusedTextLayouts();
    EXPECT_EQ(c.KeptTextLines(), 2u);
    EXPECT_EQ(c.KeptTextGlyphs(), 6u); // "bb" and "cccc"; "a" is gone
    c.SetKeepTextLayouts(false);
    const int width = c.TextWidth(one);
    c.SetKeepTextLayouts(true);
    EXPECT_EQ(c.TextWidth(one), width); // a dropped line is laid out again as before
    EXPECT_EQ(c.KeptTextGlyphs(), 1u);  // switching off dropped the others
    c.DropUnusedTextLayouts();
    c.DropUnusedTextLayouts(); // a round that used nothing
    EXPECT_EQ(c.KeptTextLines(), 0u);
    EXPECT_EQ(c.KeptTextGlyphs(), 0u);
}

TEST_F(KeptText, FallbackTextAndDecoratedFontsDrawAsBeforeAndKeepNothing) {
    vcl::TCanvas &c = bitmap.Canvas();
    c.Font().SetSize(12);
    c.Font().SetStyle(vcl::TFontStyles(vcl::fsUnderline));
    c.TextWidth(QStringLiteral("underlined"));
    c.Font().SetStyle(vcl::TFontStyles());
    c.TextWidth(QStringLiteral("a\tb"));
    c.TextWidth(QStringLiteral("two\nrows"));
    c.TextWidth(QString::fromUtf8("مرحبا"));
    EXPECT_EQ(c.KeptTextLines(), 0u);
    c.TextWidth(QStringLiteral("plain"));
    EXPECT_EQ(c.KeptTextLines(), 1u);
}

// Ticks the panel until its credit block has started again from the bottom edge `rises`
// times.
void TickRises(TZelCredits &p, int rises) {
    for (int tick = 0; rises > 0; ++tick) {
        ASSERT_LT(tick, 20000) << "the block never started again";
        const std::int32_t before = p.TextTop;
        p.TimerFired();
        if (p.TextTop > before) --rises;
    }
}

QStringList OtherLines() {
    QStringList lines;
    for (int i = 0; i < 9; ++i) lines << QStringLiteral("Another credit line, number %1").arg(i);
    return lines;
}

// What is changed while the credits run, and the same panel made with the change from the
// start.
struct LaterChange {
    const char *what;
    std::function<void(TZelCredits &)> apply;
};

class KeptTextAfterAChange : public NoTimerLeft,
                             public ::testing::WithParamInterface<std::tuple<TZelCreditStyle, int>> {};

// Once the block has risen after the change, the panel keeps the layouts of what it draws
// now, exactly as a panel that drew nothing else; the lines and fonts it drew before are
// not kept on until the bounds push them out.
TEST_P(KeptTextAfterAChange, TheOldLayoutsAreGoneAfterOneRise) {
    static const std::vector<LaterChange> changes = {
        {"credit lines", [](TZelCredits &p) { p.ZelCredits()->SetLines(OtherLines()); }},
        {"sizes", [](TZelCredits &p) { // the font's size, and the range the shrinking lines pass
             p.Font()->SetSize(11);
             p.SetZelFromSize(30);
             p.SetZelToSize(8);
         }},
        {"font name", [](TZelCredits &p) { p.Font()->SetName(QStringLiteral("Liberation Serif")); }},
    };
    const auto [style, index] = GetParam();
    const LaterChange &change = changes[static_cast<std::size_t>(index)];
    auto changed = MakePanel(true, style);
    TickRises(*changed, 1);
    ASSERT_GT(changed->FrameBitmap->Canvas().KeptTextLines(), 0u);
    change.apply(*changed);
    TickRises(*changed, 1);

    auto fromTheStart = MakePanel(true, style);
    change.apply(*fromTheStart);
    TickRises(*fromTheStart, 1);
    const vcl::TCanvas &a = changed->FrameBitmap->Canvas(), &b = fromTheStart->FrameBitmap->Canvas();
    EXPECT_GT(b.KeptTextLines(), 0u) << change.what;
    EXPECT_EQ(a.KeptTextLines(), b.KeptTextLines()) << change.what;
    EXPECT_EQ(a.KeptTextGlyphs(), b.KeptTextGlyphs()) << change.what;
}

class KeptTextWhenSwitchedOn : public NoTimerLeft, public ::testing::WithParamInterface<TZelCreditStyle> {};

// Credits switched off and on again before the block has risen whole start again from the
// bottom: that too gives back what was not used since the last start.
TEST_P(KeptTextWhenSwitchedOn, TheOldLayoutsAreGoneAfterTheNextStart) {
    auto run = [](TZelCredits &p) {
        for (int part = 0; part < 2; ++part) {
            for (int tick = 0; tick < 40; ++tick) p.TimerFired();
            p.SetZelCreditsOn(false);
            p.SetZelCreditsOn(true);
        }
    };
    auto changed = MakePanel(true, GetParam());
    TickRises(*changed, 1);
    changed->ZelCredits()->SetLines(OtherLines());
    run(*changed);
    auto fromTheStart = MakePanel(true, GetParam());
    fromTheStart->ZelCredits()->SetLines(OtherLines());
    run(*fromTheStart);
    const vcl::TCanvas &a = changed->FrameBitmap->Canvas(), &b = fromTheStart->FrameBitmap->Canvas();
    EXPECT_GT(b.KeptTextLines(), 0u);
    EXPECT_EQ(a.KeptTextLines(), b.KeptTextLines());
    EXPECT_EQ(a.KeptTextGlyphs(), b.KeptTextGlyphs());
}

INSTANTIATE_TEST_SUITE_P(Styles, KeptTextWhenSwitchedOn, ::testing::Values(csNormal, csShrink),
                         [](const auto &info) { return info.param == csNormal ? "csNormal" : "csShrink"; });

std::string StyleAndChangeName(const ::testing::TestParamInfo<std::tuple<TZelCreditStyle, int>> &info) {
    static const char *const changes[] = {"Lines", "Sizes", "FontName"};
    return std::string(std::get<0>(info.param) == csNormal ? "csNormal" : "csShrink") +
           changes[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(StylesAndChanges, KeptTextAfterAChange,
                         ::testing::Combine(::testing::Values(csNormal, csShrink), ::testing::Values(0, 1, 2)),
                         StyleAndChangeName);

// Through a painter that moves and cuts what it draws (a control's back buffer that covers
// only the part of it that can be shown), kept lines draw what drawText draws.
TEST(KeptTextThroughAPainter, MovedAndClippedPaintersDrawTheSamePixels) {
    auto draw = [](bool keep) {
        QImage image(120, 60, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QPainter painter(&image);
        painter.translate(-7, -3);
        painter.setClipRect(QRect(10, 5, 90, 40));
        vcl::TCanvas c;
        c.BindPainter(&painter, 200, 100);
        c.SetKeepTextLayouts(keep);
        c.Font().SetName(QStringLiteral("Arial"));
        c.Brush().SetStyle(vcl::bsClear);
        for (int size : {8, 13, 21}) {
            c.Font().SetSize(size);
            c.Font().SetColor(vcl::TColor(0x40E0FF + size));
            for (int i = 0; i < 3; ++i) c.TextOut(3 + 11 * i, 2 + 9 * i + size, QString::fromUtf8("Käse Wolf ✓ %1").arg(i));
        }
        c.Brush().SetColor(vcl::clYellow); // a solid brush fills the cell first
        c.TextOut(20, 30, QStringLiteral("boxed"));
        c.Unbind();
        painter.end();
        return image;
    };
    const QImage kept = draw(true);
    int inked = 0;
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) inked += kept.pixel(x, y) != QColor(Qt::darkBlue).rgb();
    EXPECT_GT(inked, 200) << "the text shows";
    EXPECT_EQ(FirstDifference(kept, draw(false)), "");
}

// Where the two buffers lie: both start on a page boundary, so the frame's copy from one to
// the other never meets the placement where a row-by-row copy runs many times slower.
TEST(FrameBuffers, BitmapAndBackBufferStartOnAPageBoundaryAtEverySize) {
    TZelCredits panel(nullptr);
    panel.SetZelActive(false);
    for (const auto &[w, h] : {std::pair{549, 202}, std::pair{1920, 1080}, std::pair{3, 1}, std::pair{1001, 7}}) {
        panel.SetBounds(0, 0, w, h);
        panel.TimerFired();
        const auto frame = reinterpret_cast<std::uintptr_t>(panel.FrameBitmap->Canvas().Image()->constBits());
        const auto shown = reinterpret_cast<std::uintptr_t>(panel.Canvas().Image()->constBits());
        EXPECT_EQ(frame % 4096u, 0u) << w << " x " << h;
        EXPECT_EQ(shown % 4096u, 0u) << w << " x " << h;
        EXPECT_EQ(panel.FrameBitmap->Canvas().Image()->size(), QSize(w, h));
        EXPECT_EQ(FirstDifference(*panel.FrameBitmap->Canvas().Image(), vcl::CaptureControl(panel)), "");
    }
}

} // namespace

// Kept lines blended straight into a bitmap from their glyphs' coverage give the pixels the
// painter gives: every kind of glyph (joined, kerned, slanted into its neighbours, bold,
// thin), sizes up to the largest kept, dark, light and coloured text on a background of
// every shade, cut at each edge, on opaque and on premultiplied images with see-through
// pixels.
TEST(CoveredText, BlendsThePixelsThePainterDraws) {
    struct Font {
        const char *name;
        vcl::TFontStyles style;
    };
    const std::vector<Font> fonts = {{"Arial", {}},
                                     {"DejaVu Sans", vcl::TFontStyles(vcl::fsBold)},
                                     {"Liberation Serif", vcl::TFontStyles(vcl::fsItalic)},
                                     {"Liberation Serif", vcl::TFontStyles(vcl::fsBold) | vcl::fsItalic},
                                     {"DejaVu Sans Mono", {}},
                                     {"Liberation Sans Narrow", {}}};
    const QStringList texts = {QString::fromUtf8("AVAWAY To fi ffl Wolf ✓ Käse"), QStringLiteral("iiIl1|.,;"),
                               QStringLiteral("gjpqy QQ @ %&")};
    const std::vector<vcl::TColor> colours = {vcl::clBlack, vcl::clWhite, vcl::clAqua, vcl::TColor(0x2080F0)};
    // Where lines start: inside, and past each edge.
    const std::vector<QPoint> places = {{3, 2}, {-9, 30}, {150, 48}, {40, -11}, {10, 101}};
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        auto draw = [&](bool keep, std::size_t &covered) {
            QImage image(200, 120, format);
            for (int y = 0; y < image.height(); ++y) {
                auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const int a = format == QImage::Format_RGB32 ? 255 : (x * 7 + y * 3) % 256;
                    row[x] = qPremultiply(qRgba((x * 5) % 256, (y * 9) % 256, (x * y) % 256, a));
                }
            }
            vcl::TCanvas c;
            c.BindImage(&image);
            c.SetKeepTextLayouts(keep);
            c.Brush().SetStyle(vcl::bsClear);
            int k = 0;
            for (const Font &f : fonts) {
                c.Font().SetName(QString::fromLatin1(f.name));
                c.Font().SetStyle(f.style);
                for (int size : {5, 8, 11, 17, 26, 40}) {
                    c.Font().SetSize(size);
                    const QPoint at = places[static_cast<std::size_t>(k) % places.size()];
                    c.Font().SetColor(colours[static_cast<std::size_t>(k) % colours.size()]);
                    // Drawn twice: from its second drawing on, a line is blended from its coverage.
                    const QString &text = texts[k % texts.size()];
                    c.TextOut(at.x(), at.y() + (k % 5) * 7, text);
                    c.TextOut(at.x() + 13, at.y() + (k % 5) * 7 + 3, text);
                    ++k;
                }
            }
            covered = c.KeptTextCoveredLines();
            c.Unbind();
            return image;
        };
        std::size_t covered = 0, none = 0;
        const QImage blended = draw(true, covered);
        const QImage painted = draw(false, none);
        EXPECT_GE(covered, 30u) << "lines blended from their coverage, format " << format;
        EXPECT_EQ(none, 0u);
        std::string first;
        for (int y = 0; y < blended.height() && first.empty(); ++y)
            for (int x = 0; x < blended.width(); ++x)
                if (blended.pixel(x, y) != painted.pixel(x, y) ||
                    reinterpret_cast<const QRgb *>(blended.constScanLine(y))[x] !=
                        reinterpret_cast<const QRgb *>(painted.constScanLine(y))[x]) {
                    first = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    break;
                }
        EXPECT_EQ(first, "") << "format " << format;
    }
}
