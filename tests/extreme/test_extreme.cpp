// Extreme values through the real credits panel: sizes from nothing to one pixel by five
// thousand, the largest and smallest 16-bit sizes, band counts and text positions, fonts of
// no size, a negative size and a huge one, very long and many-cluster credit lines, and the
// timer's interval at both ends. Every row drives real frames in both credit styles and
// several gradient layouts; each frame must finish with a bitmap of the panel's size and the
// text block where its rules put it.
#include "zelcredit/zelcredit.h"

#include "vcl/classes.h"
#include "vcl/controls.h"
#include "vcl/graphics.h"
#include "vcl/system.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

using namespace zelcredit;

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// TextTop - 1 as the panel keeps it: a 32-bit value that wraps.
std::int32_t WrappedDecrement(std::int32_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) - 1u);
}

QString Repeat(const QString &piece, int times) {
    QString s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

const TZelGradStyle kGradStyles[] = {gsUpDown, gsRightLeft, gsUpLeftDownRight, gsHorizMiddle, gsDiag2Middle};
const TZelCreditStyle kCreditStyles[] = {csShrink, csNormal};

struct PanelRow {
    const char *name;
    int width, height;
    // The extreme values, written after the panel has its size and three credit lines.
    std::function<void(TZelCredits &)> setup;
    // What the row's values must still read after its frames; nullptr: nothing beyond the
    // checks every frame gets.
    std::function<void(const TZelCredits &)> check;
    bool creditsOn = true;
};

std::ostream &operator<<(std::ostream &os, const PanelRow &r) { return os << r.name; }

const PanelRow kPanelRows[] = {
    {"Size0x0", 0, 0, nullptr, nullptr},
    {"Size1x1", 1, 1, nullptr, nullptr},
    {"Size1x5000", 1, 5000, nullptr, nullptr},
    {"Size5000x1", 5000, 1, nullptr, nullptr},
    {"Size0x0TextOff", 0, 0, nullptr, nullptr, false},
    {"FiveShapesShiftingEveryFrameAt1x1", 1, 1,
     [](TZelCredits &p) {
         p.SetZelNumber(5);
         p.SetZelShiftStay(-32768);
         p.SetZelShape(shRandomShift);
     },
     [](const TZelCredits &p) {
         EXPECT_EQ(p.ZelShiftStay(), -32768);
         EXPECT_EQ(p.ZelNumber(), 5);
         // Every frame shuffles (any count exceeds the stay), resets the count, then counts.
         EXPECT_EQ(p.ShiftCount, 1);
     }},
    {"MaxGradBands32767ByProperty", 300, 120,
     [](TZelCredits &p) { ASSERT_TRUE(p.setProperty("ZelMaxGradBands", 32767)); },
     [](const TZelCredits &p) { EXPECT_EQ(p.ZelMaxGradBands(), 32767); }},
    {"MaxGradBands32767At5000x1", 5000, 1, [](TZelCredits &p) { p.SetZelMaxGradBands(32767); },
     [](const TZelCredits &p) { EXPECT_EQ(p.ZelMaxGradBands(), 32767); }},
    {"MaxGradBands32767At1x5000", 1, 5000, [](TZelCredits &p) { p.SetZelMaxGradBands(32767); },
     [](const TZelCredits &p) { EXPECT_EQ(p.ZelMaxGradBands(), 32767); }},
    {"SizesAtBothEndsOfSixteenBits", 300, 200,
     [](TZelCredits &p) {
         p.SetZelFromSize(32767);
         p.SetZelToSize(-32768);
     },
     [](const TZelCredits &p) {
         EXPECT_EQ(p.ZelFromSize(), 32767);
         EXPECT_EQ(p.ZelToSize(), -32768);
     }},
    {"FontSize0", 300, 120, [](TZelCredits &p) { p.Font()->SetSize(0); },
     [](const TZelCredits &p) { EXPECT_EQ(p.Font()->Size(), 0); }},
    {"FontSizeNegative", 300, 120, [](TZelCredits &p) { p.Font()->SetSize(-12); },
     [](const TZelCredits &p) { EXPECT_EQ(p.Font()->Size(), -12); }},
    {"FontSize1000", 300, 120, [](TZelCredits &p) { p.Font()->SetSize(1000); },
     [](const TZelCredits &p) { EXPECT_EQ(p.Font()->Size(), 1000); }},
    {"Lines255Characters", 300, 120,
     [](TZelCredits &p) {
         vcl::TStringList lines;
         lines.Add(Repeat(QStringLiteral("W"), 255));
         lines.Add(Repeat(QStringLiteral("i"), 400));
         p.SetZelCredits(&lines);
     },
     [](const TZelCredits &p) {
         ASSERT_EQ(p.ZelCredits()->Count(), 2);
         EXPECT_EQ(p.ZelCredits()->Strings(0).size(), 255);
         EXPECT_EQ(p.ZelCredits()->Strings(1), Repeat(QStringLiteral("i"), 255));
     }},
    {"LinesOfManyClusters", 300, 120,
     [](TZelCredits &p) {
         vcl::TStringList lines;
         lines.Add(Repeat(QStringLiteral("\U0001F44D\U0001F3FD"), 300)); // thumbs up, skin tone
         lines.Add(Repeat(QStringLiteral("e\u0301\u0323"), 300));       // e, two accents
         lines.Add(Repeat(QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 260)); // family
         p.SetZelCredits(&lines);
     },
     [](const TZelCredits &p) {
         ASSERT_EQ(p.ZelCredits()->Count(), 3);
         EXPECT_EQ(p.ZelCredits()->Strings(0), Repeat(QStringLiteral("\U0001F44D\U0001F3FD"), 255));
         EXPECT_EQ(p.ZelCredits()->Strings(1), Repeat(QStringLiteral("e\u0301\u0323"), 255));
         EXPECT_EQ(vcl::GraphemeCount(p.ZelCredits()->Strings(2)), 255);
     }},
};

class PanelExtremes : public ::testing::TestWithParam<PanelRow> {
protected:
    void SetUp() override { ASSERT_EQ(PolyTimer, nullptr) << "a panel of an earlier test is still alive"; }
    void TearDown() override { EXPECT_EQ(PolyTimer, nullptr) << "a panel of this test is still alive"; }

    static std::unique_ptr<TZelCredits> MakePanel(const PanelRow &row) {
        auto panel = std::make_unique<TZelCredits>(nullptr);
        panel->SetZelActive(false); // frames come from the test alone
        panel->SetWidth(row.width);
        panel->SetHeight(row.height);
        vcl::TStringList lines;
        lines.Add(QStringLiteral("First credit line"));
        lines.Add(QString());
        lines.Add(QStringLiteral("Third"));
        panel->SetZelCredits(&lines);
        panel->SetZelNumber(5);
        if (row.setup) row.setup(*panel);
        panel->SetZelCreditsOn(row.creditsOn);
        return panel;
    }

    // One tick and the checks every frame gets: the bitmap and the shown frame have the
    // panel's size, and the text block moved up one pixel or started again at the bottom.
    static void Frame(TZelCredits &panel) {
        const std::int32_t before = panel.TextTop;
        panel.TimerFired();
        ASSERT_EQ(panel.FrameBitmap->Width(), panel.Width());
        ASSERT_EQ(panel.FrameBitmap->Height(), panel.Height());
        const QImage shown = vcl::CaptureControl(panel);
        ASSERT_EQ(shown.width(), panel.Width());
        ASSERT_EQ(shown.height(), panel.Height());
        if (panel.ZelCreditsOn()) {
            ASSERT_TRUE(panel.TextTop == WrappedDecrement(before) || panel.TextTop == panel.Height())
                << "TextTop went from " << before << " to " << panel.TextTop << " at height " << panel.Height();
        } else {
            ASSERT_EQ(panel.TextTop, before) << "the text moved while it was off";
        }
    }
};

TEST_P(PanelExtremes, EveryFrameFinishesAtThePanelsSize) {
    const PanelRow &row = GetParam();
    auto panel = MakePanel(row);
    ASSERT_EQ(panel->Width(), row.width);
    ASSERT_EQ(panel->Height(), row.height);
    int frames = 0;
    for (TZelCreditStyle credit : kCreditStyles) {
        panel->SetZelCreditStyle(credit);
        for (TZelGradStyle grad : kGradStyles) {
            panel->SetZelGradStyle(grad);
            for (int i = 0; i < 3; ++i, ++frames) {
                ASSERT_NO_FATAL_FAILURE(Frame(*panel)) << "credit style " << int(credit) << ", gradient " << int(grad);
            }
        }
    }
    if (panel->ZelShape() != shRandomShift) {
        EXPECT_EQ(panel->ShiftCount, vcl::Low16(frames)) << "every frame is counted";
    }
    if (row.check) row.check(*panel);
}

INSTANTIATE_TEST_SUITE_P(Rows, PanelExtremes, ::testing::ValuesIn(kPanelRows),
                         [](const auto &info) { return std::string(info.param.name); });

// TextTop near the ends of its range: where the 16-bit view and the 32-bit decrement meet.
struct TextTopRow {
    const char *name;
    std::int32_t start;
    TZelCreditStyle style;
    // What the first frame does to TextTop; Either when only the general rule is sure.
    enum Expect { Decremented, Restarted, Either } expect;
};

std::ostream &operator<<(std::ostream &os, const TextTopRow &r) { return os << r.name; }

const TextTopRow kTextTopRows[] = {
    // Low 16 bits 0: the block stands at the top edge, so it moves on, and the 32-bit
    // decrement wraps to the largest value.
    {"Int32MinNormalWrapsToInt32Max", kInt32Min, csNormal, TextTopRow::Decremented},
    {"Int32MinShrink", kInt32Min, csShrink, TextTopRow::Either},
    // Low 16 bits -1.
    {"Int32MaxNormal", kInt32Max, csNormal, TextTopRow::Decremented},
    {"Int32MaxShrink", kInt32Max, csShrink, TextTopRow::Either},
    // The block's top far below the panel: its first line's y wraps past 32767.
    {"Int16MaxNormal", 32767, csNormal, TextTopRow::Either},
    {"Int16MaxShrink", 32767, csShrink, TextTopRow::Either},
    // The block far above the top edge: it has left, so it starts again at the bottom.
    {"Int16MinNormalRestarts", -32768, csNormal, TextTopRow::Restarted},
    {"Int16MinShrinkRestarts", -32768, csShrink, TextTopRow::Restarted},
};

class TextTopExtremes : public ::testing::TestWithParam<TextTopRow> {};

TEST_P(TextTopExtremes, FirstFrameMovesOrRestartsTheBlock) {
    const TextTopRow &row = GetParam();
    TZelCredits panel(nullptr);
    panel.SetZelActive(false);
    panel.SetWidth(300);
    panel.SetHeight(200);
    vcl::TStringList lines;
    lines.Add(QStringLiteral("One"));
    lines.Add(QStringLiteral("Two"));
    lines.Add(QStringLiteral("Three"));
    panel.SetZelCredits(&lines);
    panel.SetZelCreditsOn(true);
    panel.SetZelCreditStyle(row.style);
    panel.TextTop = row.start;

    panel.TimerFired();
    switch (row.expect) {
    case TextTopRow::Decremented: EXPECT_EQ(panel.TextTop, WrappedDecrement(row.start)); break;
    case TextTopRow::Restarted: EXPECT_EQ(panel.TextTop, panel.Height()); break;
    case TextTopRow::Either:
        EXPECT_TRUE(panel.TextTop == WrappedDecrement(row.start) || panel.TextTop == panel.Height())
            << "TextTop went from " << row.start << " to " << panel.TextTop;
        break;
    }
    // Whatever the start, the block keeps its cycle: within a bounded number of frames it
    // is back at the bottom edge and counting down from there.
    bool restarted = panel.TextTop == panel.Height();
    for (int i = 0; i < 1000 && !restarted; ++i) {
        const std::int32_t before = panel.TextTop;
        panel.TimerFired();
        ASSERT_TRUE(panel.TextTop == WrappedDecrement(before) || panel.TextTop == panel.Height());
        restarted = panel.TextTop == panel.Height();
    }
    EXPECT_TRUE(restarted) << "the block never came back to the bottom edge";
    panel.TimerFired();
    EXPECT_EQ(panel.TextTop, panel.Height() - 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextTopExtremes, ::testing::ValuesIn(kTextTopRows),
                         [](const auto &info) { return std::string(info.param.name); });

// ZelFromSize and ZelToSize at the ends of 16 bits, through the published properties (as a
// form or a host sets them) and through the setters. Each write keeps the order rule
// (From > To) and the 16-bit range; a refused write leaves the old value.
struct SizeWrite {
    bool viaProperty;
    bool from; // ZelFromSize, else ZelToSize
    int value;
};

struct SizeRow {
    const char *name;
    std::vector<SizeWrite> writes;
    int from, to;
};

std::ostream &operator<<(std::ostream &os, const SizeRow &r) { return os << r.name; }

const SizeRow kSizeRows[] = {
    {"From32767ByProperty", {{true, true, 32767}}, 32767, 5},
    {"ToMinus32768ByProperty", {{true, false, -32768}}, 20, -32768},
    {"BothEndsByProperty", {{true, true, 32767}, {true, false, -32768}}, 32767, -32768},
    {"BothEndsBySetterToFirst", {{false, false, -32768}, {false, true, 32767}}, 32767, -32768},
    {"BeyondSixteenBitsBySetterRefused", {{false, true, 32768}, {false, false, -32769}}, 20, 5},
    {"BeyondSixteenBitsByPropertyRefused", {{true, true, 70000}, {true, false, -70000}}, 20, 5},
    {"To32767AboveFromRefused", {{true, false, 32767}}, 20, 5},
    {"FromMinus32768BelowToRefused", {{false, true, -32768}}, 20, 5},
    {"ToMinus32768ThenFromJustAbove", {{false, false, -32768}, {true, true, -32767}}, -32767, -32768},
};

class SizeExtremes : public ::testing::TestWithParam<SizeRow> {};

TEST_P(SizeExtremes, WritesFollowTheRulesAndShrinkingFramesFinish) {
    const SizeRow &row = GetParam();
    TZelCredits panel(nullptr);
    panel.SetZelActive(false);
    panel.SetWidth(320);
    panel.SetHeight(200);
    for (const SizeWrite &w : row.writes) {
        if (w.viaProperty) {
            ASSERT_TRUE(panel.setProperty(w.from ? "ZelFromSize" : "ZelToSize", w.value));
        } else if (w.from) {
            panel.SetZelFromSize(w.value);
        } else {
            panel.SetZelToSize(w.value);
        }
    }
    EXPECT_EQ(panel.ZelFromSize(), row.from);
    EXPECT_EQ(panel.ZelToSize(), row.to);
    EXPECT_EQ(panel.property("ZelFromSize").toInt(), row.from);
    EXPECT_EQ(panel.property("ZelToSize").toInt(), row.to);

    // The shrinking painter sizes each line from these two; frames at every place of the
    // block must finish, whatever sizes come out.
    vcl::TStringList lines;
    for (int i = 0; i < 6; ++i) lines.Add(QStringLiteral("Line %1").arg(i));
    panel.SetZelCredits(&lines);
    panel.SetZelCreditsOn(true);
    panel.SetZelCreditStyle(csShrink);
    for (std::int32_t top : {200, 150, 41, 40, 0, -50, -32768}) {
        panel.TextTop = top;
        panel.TimerFired();
        ASSERT_EQ(panel.FrameBitmap->Width(), 320);
        ASSERT_EQ(panel.FrameBitmap->Height(), 200);
        EXPECT_TRUE(panel.TextTop == top - 1 || panel.TextTop == 200) << "from " << top << " to " << panel.TextTop;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SizeExtremes, ::testing::ValuesIn(kSizeRows),
                         [](const auto &info) { return std::string(info.param.name); });

// The shared timer's interval at both ends of its 16 bits. 0 stops the ticks while the
// switch still reads on; 65535 arms the timer with a tick a minute away.
struct IntervalRow {
    const char *name;
    std::vector<int> writes;
    int reads;
    bool armed;
};

std::ostream &operator<<(std::ostream &os, const IntervalRow &r) { return os << r.name; }

const IntervalRow kIntervalRows[] = {
    {"Zero", {0}, 0, false},
    {"Max", {65535}, 65535, true},
    {"ZeroThenFiftyResumes", {0, 50}, 50, true},
    {"MaxThenZero", {65535, 0}, 0, false},
};

class IntervalExtremes : public ::testing::TestWithParam<IntervalRow> {};

TEST_P(IntervalExtremes, TheSharedTimerTakesTheValue) {
    const IntervalRow &row = GetParam();
    TZelCredits panel(nullptr);
    int ticks = 0;
    panel.SetOnTimerFired(vcl::TNotifyEvent([&ticks](vcl::TObject *) { ++ticks; }));
    for (int v : row.writes) ASSERT_TRUE(panel.setProperty("ZelInterval", v));
    EXPECT_EQ(panel.ZelInterval(), row.reads);
    EXPECT_TRUE(panel.ZelActive()) << "the switch stays on whatever the interval";
    ASSERT_NE(PolyTimer, nullptr);
    EXPECT_EQ(PolyTimer->Timer->Armed(), row.armed);
    if (!row.armed || row.reads > 1000) {
        // Neither a stopped timer nor one a minute away ticks while events are processed.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30) QCoreApplication::processEvents();
        EXPECT_EQ(ticks, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, IntervalExtremes, ::testing::ValuesIn(kIntervalRows),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
