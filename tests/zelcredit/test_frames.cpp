// The credits panel's frame cycle and its bouncing shapes: what one tick and one repaint
// draw and show, the random shift's timing, the shape records' placement, movement and
// figures, and the frame bitmap.
#include "zc_support.h"

#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace zelcredit;
using zctest::NoTimerLeft;

namespace {

// These names are matched against the `Op` text the canvas recorder stores, so a rounded rectangle
// counts under "RoundRect", not under its shape constant. Gradient fills, text and copies fall
// outside the set.
const std::set<QString> kFigures = {"Ellipse", "Pie", "Polygon", "RoundRect", "Rectangle"};

// Keeps the calls in drawing order, so entry i of the result belongs to the i-th drawn shape
// record. The recorder goes on collecting over several frames, so a test that wants one frame's
// figures clears it first.
std::vector<vcl::TCanvasCall> Figures(const vcl::TCanvasRecorder &rec) {
    std::vector<vcl::TCanvasCall> out;
    for (const vcl::TCanvasCall &c : rec.Calls)
        if (kFigures.count(c.Op)) out.push_back(c);
    return out;
}

// `QImage` equality compares the pixel format too. Bringing both sides to RGB32 leaves only size
// and colour to decide, whatever format the capture and the frame bitmap use.
QImage Rgb(const QImage &img) { return img.convertToFormat(QImage::Format_RGB32); }

// A panel with the shared timer switched off, so that only the test makes frames, and a
// recorder on its frame bitmap's canvas.
class FrameTest : public NoTimerLeft {
protected:
    // The base class is set up before the panel exists. Switching the timer off does not take the
    // panel off the timer's client list: tests still reach it through `DispatchTick`, or call
    // `TimerFired` or `Paint` directly.
    void SetUp() override {
        NoTimerLeft::SetUp();
        panel = std::make_unique<TZelCredits>(nullptr);
        panel->SetZelActive(false);
        panel->FrameBitmap->Canvas().SetRecorder(&rec);
    }
    // Undoes the setup in reverse: the recorder is detached while the panel still exists, the
    // panel goes before the window it was put on, and the base class comes last, when the fixture
    // holds no panel. The null check covers a setup that stopped before the panel was made.
    void TearDown() override {
        if (panel) panel->FrameBitmap->Canvas().SetRecorder(nullptr);
        panel.reset();
        host.reset();
        NoTimerLeft::TearDown();
    }
    // Puts the panel on a shown host window and lets the first paints happen.
    void ShowPanel() {
        // The first paints already make frames, so tests that use this helper read `ShiftCount`
        // and `ShownCount` after it and compare differences, not absolute values.
        host = std::make_unique<QWidget>();
        host->resize(300, 200);
        panel->SetParentWidget(host.get());
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        zctest::Settle();
    }
    // Places every shape by hand, away from the edges, all moving right and down.
    void PlaceShapes() {
        // With the pending flag cleared, the next frame skips `InitShapes`, which would otherwise
        // overwrite these positions with random ones.
        panel->ShapesPending = false;
        for (std::size_t i = 0; i < 5; ++i) {
            TZelShapeRec &s = panel->Shapes[i];
            for (std::size_t k = 0; k < 4; ++k) {
                // The largest values come from the last shape's last point: X is 20 + 40 + 6 = 66
                // and Y is 5 + 4 + 9 = 18. At 3 pixels a frame in the default 185 x 41 panel, Y
                // stays below the edge for seven frames, so short tests see plain steps without a
                // bounce.
                s.X[k] = static_cast<std::int16_t>(20 + 10 * i + 2 * k);
                s.Y[k] = static_cast<std::int16_t>(5 + i + 3 * k);
                s.XIncreasing[k] = true;
                s.YIncreasing[k] = true;
            }
        }
    }
    std::unique_ptr<QWidget> host;
    std::unique_ptr<TZelCredits> panel;
    vcl::TCanvasRecorder rec;
};

} // namespace

// Ticks, repaints and what is shown ---------------------------------------------------------

TEST_F(FrameTest, TickFiresTheEventThenShowsExactlyOneFrameAtOnce) {
    ShowPanel();
    const int shown = panel->ShownCount();
    // `ShiftCount` goes up by one with each frame and restarts only when the kinds are shuffled,
    // so it serves as a frame counter in tests without a random shift.
    const int frames = panel->ShiftCount;
    // Both start at values the handler cannot produce here, so a handler that never ran fails the
    // checks below.
    int framesAtEvent = -1;
    std::size_t callsAtEvent = 99;
    panel->SetOnTimerFired(vcl::TNotifyEvent([&](vcl::TObject *sender) {
        EXPECT_EQ(sender, panel.get());
        framesAtEvent = panel->ShiftCount;
        callsAtEvent = rec.Calls.size();
    }));
    // Empties the log left by the first paints. Without this, the zero calls expected inside the
    // handler would not show that the event precedes the drawing.
    rec.Clear();
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(framesAtEvent, frames) << "the event comes before the frame";
    EXPECT_EQ(callsAtEvent, 0u);
    EXPECT_EQ(panel->ShiftCount, frames + 1);
    // Pending paints get their chance to run before the counts are read, so a second, delayed
    // frame or showing would be noticed.
    zctest::Settle();
    EXPECT_EQ(panel->ShownCount(), shown + 1) << "the frame is shown";
    EXPECT_EQ(panel->ShiftCount, frames + 1) << "showing it draws no frame more";
    EXPECT_EQ(Rgb(vcl::CaptureControl(*panel)), Rgb(panel->FrameBitmap->Image()));
}

// The panel has no host window here, and the size is the one a new panel has, since no bounds were
// set.
TEST_F(FrameTest, TickOfAHiddenPanelStillMakesItsFrame) {
    panel->TimerFired();
    EXPECT_EQ(panel->ShiftCount, 1);
    EXPECT_EQ(panel->FrameBitmap->Width(), 185);
    EXPECT_EQ(panel->FrameBitmap->Height(), 41);
    EXPECT_EQ(Rgb(vcl::CaptureControl(*panel)), Rgb(panel->FrameBitmap->Image()));
}

// No tick happens here, so the paint itself must draw a new frame. That differs from the paint
// that follows a tick, which only shows the frame the tick has made.
TEST_F(FrameTest, PlatformRepaintIsOneFrameMore) {
    ShowPanel();
    const int shown = panel->ShownCount();
    const int frames = panel->ShiftCount;
    panel->Invalidate();
    zctest::Settle();
    EXPECT_EQ(panel->ShiftCount, frames + 1);
    EXPECT_EQ(panel->ShownCount(), shown + 1);
    EXPECT_EQ(Rgb(vcl::CaptureControl(*panel)), Rgb(panel->FrameBitmap->Image()));
}

TEST_F(FrameTest, NewGradStyleAsksForOneFrameAndTheSameStyleForNone) {
    ShowPanel();
    struct Step {
        TZelGradStyle style;
        int frames;
    };
    // The order matters: the second step repeats the style the first one set, and the third shows
    // that a real change still asks for a frame after a step that asked for none.
    for (const Step &step : {Step{gsDiag1Middle, 1}, Step{gsDiag1Middle, 0}, Step{gsUpDown, 1}}) {
        const int shown = panel->ShownCount();
        const int frames = panel->ShiftCount;
        panel->SetZelGradStyle(step.style);
        zctest::Settle();
        EXPECT_EQ(panel->ShiftCount - frames, step.frames) << int(step.style);
        EXPECT_EQ(panel->ShownCount() - shown, step.frames) << int(step.style);
    }
}

TEST_F(FrameTest, OnlyTheFinishedFrameReachesTheControl) {
    // This recorder sits on the control's own canvas, not on the frame bitmap's. The caption is
    // set so that any drawing by the panel base would add calls to it.
    vcl::TCanvasRecorder controlRec;
    panel->SetCaption(QStringLiteral("never drawn"));
    panel->Canvas().SetRecorder(&controlRec);
    panel->TimerFired();
    // Detached at once, because the recorder is a local that dies before the fixture's panel does.
    panel->Canvas().SetRecorder(nullptr);
    ASSERT_EQ(controlRec.Calls.size(), 1u) << "no bevel or caption of the panel base";
    EXPECT_EQ(controlRec.Calls[0].Op, QStringLiteral("CopyRect"));
    // The two rectangles are equal, so the whole frame is copied at its own size, without
    // stretching.
    EXPECT_EQ(controlRec.Calls[0].Args, (std::vector<int>{0, 0, 185, 41, 0, 0, 185, 41}));
}

// The handler runs before the frame is drawn, so a property it writes must already count in that
// same tick.
TEST_F(FrameTest, HandlerClearingZelNumberShowsNoShapesInThatFrame) {
    panel->SetOnTimerFired(vcl::TNotifyEvent([&](vcl::TObject *) { panel->SetZelNumber(0); }));
    rec.Clear();
    PolyTimer->DispatchTick(nullptr);
    EXPECT_TRUE(Figures(rec).empty());
    EXPECT_FALSE(rec.Calls.empty()) << "the gradient is still drawn";
    EXPECT_EQ(panel->ShiftCount, 1) << "the frame still counts";
}

// The handler deletes the panel whose event is being fired. The dispatch must then neither draw
// that panel's frame nor lose its place among the remaining clients.
TEST_F(FrameTest, HandlerDestroyingItsOwnPanelEndsTheTickCleanly) {
    auto *doomed = new TZelCredits(nullptr);
    doomed->SetOnTimerFired(vcl::TNotifyEvent([doomed](vcl::TObject *) { delete doomed; }));
    int othersFrames = panel->ShiftCount;
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(panel->ShiftCount, othersFrames + 1) << "the other panel still gets its frame";
    // The one client left is the fixture's panel, so the deleted one has taken itself off the
    // list.
    EXPECT_EQ(PolyTimer->Clients->Count(), 1);
}

TEST_F(FrameTest, NewPanelShowsThreePolygonsInTheirColoursAndNoText) {
    PolyTimer->DispatchTick(nullptr);
    const auto figures = Figures(rec);
    ASSERT_EQ(figures.size(), 3u);
    // The colours follow record order, and a new panel draws three of its five shapes.
    const vcl::TColor colours[] = {vcl::clRed, vcl::clBlue, vcl::clLime};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(figures[i].Op, QStringLiteral("Polygon"));
        EXPECT_EQ(figures[i].PenColor, colours[i]);
        EXPECT_EQ(figures[i].BrushStyle, vcl::bsClear);
    }
    EXPECT_TRUE(std::none_of(rec.Calls.begin(), rec.Calls.end(),
                             [](const vcl::TCanvasCall &c) { return c.Op == QStringLiteral("TextOut"); }));
}

TEST_F(FrameTest, TextStepRunsOnlyWhileTheTextIsOn) {
    panel->ZelCredits()->Add(QStringLiteral("Line one"));
    panel->TimerFired();
    EXPECT_EQ(panel->TextTop, 0) << "the text does not move while off";
    panel->SetZelCreditsOn(true);
    // Switching the text on puts its top at the panel's height, 41, so the block enters from the
    // bottom edge.
    ASSERT_EQ(panel->TextTop, 41);
    panel->TimerFired();
    EXPECT_NE(panel->TextTop, 41) << "the text step moved the text";
    panel->SetZelCreditsOn(false);
    // Read after switching off, so the check holds wherever that leaves the text: the next frame
    // must not move it.
    const int top = panel->TextTop;
    panel->TimerFired();
    EXPECT_EQ(panel->TextTop, top);
}

// The frame bitmap ------------------------------------------------------------------------------

TEST_F(FrameTest, BitmapIsRemadeOnlyWhenTheSizeChanges) {
    panel->TimerFired();
    // `ImageGeneration` rises when the bitmap gets a new image, so an unchanged number means that
    // the pixels' storage was reused.
    const int made = panel->FrameBitmap->ImageGeneration();
    EXPECT_GT(made, 0);
    for (int i = 0; i < 3; ++i) panel->TimerFired();
    EXPECT_EQ(panel->FrameBitmap->ImageGeneration(), made) << "same size, same image";

    struct Size {
        int w, h;
    };
    // From the default 185 x 41, the first size changes only the width, the second only the height
    // and the third shrinks both, so each dimension alone must cause a new image.
    for (const Size s : {Size{120, 41}, Size{120, 90}, Size{30, 12}}) {
        const int before = panel->FrameBitmap->ImageGeneration();
        panel->SetBounds(0, 0, s.w, s.h);
        panel->TimerFired();
        // Only a rise is required, because setting width and height may remake the image more than
        // once.
        EXPECT_GT(panel->FrameBitmap->ImageGeneration(), before) << s.w << "x" << s.h;
        EXPECT_EQ(panel->FrameBitmap->Width(), s.w);
        EXPECT_EQ(panel->FrameBitmap->Height(), s.h);
        const QImage shown = vcl::CaptureControl(*panel);
        EXPECT_EQ(shown.size(), QSize(s.w, s.h));
        EXPECT_EQ(Rgb(shown), Rgb(panel->FrameBitmap->Image()));
    }
}

// Random shift timing ---------------------------------------------------------------------------

namespace {

struct ShiftRow {
    const char *name;
    TZelShape shape;
    int stay;
    int frames;
    std::vector<int> shuffleFrames; // 1-based frames that draw new kinds
};

class ShiftTiming : public FrameTest, public ::testing::WithParamInterface<ShiftRow> {};

// Both ends are included: `Range(2, 20)` gives 19 frames. It is empty when `from` lies above `to`.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

} // namespace

TEST_P(ShiftTiming, NewKindsComeAtTheRightFrames) {
    const ShiftRow &row = GetParam();
    panel->SetZelNumber(5);
    panel->SetZelShape(row.shape); // before the first frame, as a stored form does
    panel->SetZelShiftStay(row.stay);
    std::vector<int> shuffles;
    bool allPolygonsBeforeFirst = true;
    for (int frame = 1; frame <= row.frames; ++frame) {
        // Taken anew for each frame, so the draws counted below belong to this frame alone.
        const std::uint32_t seed = vcl::RandSeed;
        rec.Clear();
        panel->TimerFired();
        // The first frame also places the shapes, which takes 5 shapes x 4 points x 4 numbers = 80
        // draws. What remains is 5 for a shuffle, one per shape, or nothing.
        const int draws = zctest::DrawsSince(seed, 200) - (frame == 1 ? 80 : 0);
        ASSERT_TRUE(draws == 0 || draws == 5) << "frame " << frame << " drew " << draws;
        if (draws == 5) {
            shuffles.push_back(frame);
            // The shuffle sets the count to 0 and the same frame then adds its own 1.
            EXPECT_EQ(panel->ShiftCount, 1) << "the shift restarts the count";
        }
        // The frame that shuffles is already left out here. In rows that never shift, every frame
        // is checked, even where a fixed kind was chosen before the first frame.
        if (shuffles.empty()) {
            for (const auto &c : Figures(rec)) allPolygonsBeforeFirst &= c.Op == QStringLiteral("Polygon");
        }
    }
    EXPECT_EQ(shuffles, row.shuffleFrames);
    EXPECT_TRUE(allPolygonsBeforeFirst) << "the first frame's placement gives polygons until the first shift";
}

// A shift comes when the count before a frame is greater than the stay. With 75, frame 77 starts
// at 76 and shifts; the count restarts at 1, so the next shifts come 76 frames apart, at 153 and
// 229. With 0, frame 1 starts at 0 and does not shift, but every later frame starts at 1. With -5
// even the first frame's 0 is enough.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShiftTiming,
    ::testing::Values(ShiftRow{"Stay75", shRandomShift, 75, 240, {77, 153, 229}},
                      ShiftRow{"Stay0", shRandomShift, 0, 20, Range(2, 20)},
                      ShiftRow{"StayNegative", shRandomShift, -5, 10, Range(1, 10)},
                      ShiftRow{"StayTwo", shRandomShift, 2, 12, {4, 7, 10}},
                      ShiftRow{"RandomNeverShifts", shRandom, 0, 30, {}},
                      ShiftRow{"FixedKindNeverShifts", shPie, 0, 30, {}}),
    [](const ::testing::TestParamInfo<ShiftRow> &info) { return std::string(info.param.name); });

TEST_F(FrameTest, StayOfTheTopValueNeverShiftsBecauseTheCountWraps) {
    panel->SetZelShape(shRandomShift);
    panel->SetZelShiftStay(32767);
    panel->TimerFired(); // the first frame places the shapes
    // Two frames short of the largest 16-bit value, so the four frames below pass over the wrap.
    panel->ShiftCount = 32765;
    const std::uint32_t seed = vcl::RandSeed;
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        panel->TimerFired();
        counts.push_back(panel->ShiftCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{32766, 32767, -32768, -32767}));
    // The count would have to exceed 32767, which a 16-bit number cannot do; after the wrap it is
    // negative and further away still.
    EXPECT_EQ(zctest::DrawsSince(seed), 0) << "no shift";
}

TEST_F(FrameTest, LoweredStayShiftsAtTheNextFrame) {
    panel->SetZelShape(shRandomShift);
    for (int i = 0; i < 10; ++i) panel->TimerFired();
    ASSERT_EQ(panel->ShiftCount, 10);
    // The count already stands at 10, above the new stay of 4, so the shift does not wait for
    // another full stay.
    panel->SetZelShiftStay(4);
    const std::uint32_t seed = vcl::RandSeed;
    panel->TimerFired();
    EXPECT_EQ(zctest::DrawsSince(seed), 5);
    EXPECT_EQ(panel->ShiftCount, 1);
}

// `SetZelShape` acts on the kinds only when the value changes, and the first frame's placement
// then resets every kind to polygon. So the property can say ellipse while polygons are drawn,
// until a different value is written.
TEST_F(FrameTest, KindWrittenBeforeTheFirstFrameGivesWayToPolygons) {
    panel->SetZelShape(shEllipse);
    panel->TimerFired();
    for (const auto &c : Figures(rec)) EXPECT_EQ(c.Op, QStringLiteral("Polygon"));
    panel->SetZelShape(shEllipse); // the same value: no change
    rec.Clear();
    panel->TimerFired();
    for (const auto &c : Figures(rec)) EXPECT_EQ(c.Op, QStringLiteral("Polygon"));
    panel->SetZelShape(shPie);
    rec.Clear();
    panel->TimerFired();
    const auto figures = Figures(rec);
    // The count is checked first, since the loop below would pass on an empty list.
    ASSERT_EQ(figures.size(), 3u);
    for (const auto &c : figures) EXPECT_EQ(c.Op, QStringLiteral("Pie"));
}

// Placing and shuffling ------------------------------------------------------------------------

TEST_F(FrameTest, InitShapesDrawsEightyNumbersInItsOrder) {
    // Width and height differ, so mixing up the ranges for X and Y would give other coordinates.
    panel->SetBounds(0, 0, 300, 77);
    panel->SetZelNumber(0); // every shape is placed whatever ZelNumber is
    const std::uint32_t seed = 0xC0FFEEu;
    vcl::RandSeed = seed;
    panel->InitShapes();
    EXPECT_EQ(zctest::DrawsSince(seed), 80);
    EXPECT_FALSE(panel->ShapesPending);
    // Replays the same random sequence beside the panel. For each point the order is X, Y, X
    // direction, Y direction, and a draw of 0 means increasing; one number more, fewer or out of
    // order shifts everything after it.
    zctest::Lcg lcg{seed};
    const vcl::TColor colours[] = {vcl::clRed, vcl::clBlue, vcl::clLime, vcl::clYellow, vcl::clSilver};
    for (std::size_t i = 0; i < 5; ++i) {
        const TZelShapeRec &s = panel->Shapes[i];
        EXPECT_EQ(s.Kind, shPolygon);
        EXPECT_EQ(s.Color, colours[i]);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(s.X[k], lcg.Next(300)) << i << "/" << k;
            EXPECT_EQ(s.Y[k], lcg.Next(77)) << i << "/" << k;
            EXPECT_EQ(s.XIncreasing[k], lcg.Next(2) == 0) << i << "/" << k;
            EXPECT_EQ(s.YIncreasing[k], lcg.Next(2) == 0) << i << "/" << k;
        }
    }
}

TEST_F(FrameTest, InitShapesRunsOnlyAtTheFirstFrame) {
    const std::uint32_t seed = 99;
    vcl::RandSeed = seed;
    panel->TimerFired();
    EXPECT_EQ(zctest::DrawsSince(seed), 80);
    panel->SetBounds(0, 0, 400, 300); // a new size does not place them again
    const std::uint32_t later = vcl::RandSeed;
    panel->TimerFired();
    EXPECT_EQ(zctest::DrawsSince(later), 0);
}

TEST_F(FrameTest, ShuffleTakesOneDrawPerShapeThroughTheKindTable) {
    PlaceShapes();
    const auto points = panel->Shapes;
    // Indexed by a draw from 0 to 5. Polygon stands at 0 and at 3, so it comes up twice as often
    // as each other kind.
    const TZelShape table[] = {shPolygon, shEllipse, shPie, shPolygon, shRndRectangle, shRectangle};
    std::set<int> drawn;
    vcl::RandSeed = 2024;
    zctest::Lcg lcg{2024};
    for (int round = 0; round < 40; ++round) {
        // A count other than 0, so that the reset by the shuffle can be seen.
        panel->ShiftCount = 17;
        panel->ShuffleShapeKinds();
        EXPECT_EQ(panel->ShiftCount, 0);
        for (std::size_t i = 0; i < 5; ++i) {
            const int r = lcg.Next(6);
            drawn.insert(r);
            EXPECT_EQ(panel->Shapes[i].Kind, table[r]) << "round " << round << " shape " << i;
            EXPECT_EQ(panel->Shapes[i].X, points[i].X);
            EXPECT_EQ(panel->Shapes[i].Y, points[i].Y);
            EXPECT_EQ(panel->Shapes[i].Color, points[i].Color);
        }
    }
    EXPECT_EQ(drawn.size(), 6u) << "every row of the table was used";
    // Equal seeds at the end show that 40 rounds took exactly 200 numbers, with no extra draw.
    EXPECT_EQ(vcl::RandSeed, lcg.Seed);
}

// BounceCoord -----------------------------------------------------------------------------------

namespace {

// `isX` selects the limit: the panel's width when true, its height when false. The other dimension
// gets a different value, so using the wrong one changes the result.
struct BounceRow {
    const char *name;
    bool isX;
    int width, height;
    std::int16_t start;
    bool increasing;
    std::vector<std::pair<int, bool>> steps; // coordinate and direction after each call
};

class Bounce : public FrameTest, public ::testing::WithParamInterface<BounceRow> {};

} // namespace

TEST_P(Bounce, StepsAndTurns) {
    const BounceRow &row = GetParam();
    panel->SetBounds(0, 0, row.width, row.height);
    std::int16_t c = row.start;
    bool inc = row.increasing;
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
        // The coordinate and its direction are both updated in place, so each call goes on from
        // the result of the one before.
        panel->BounceCoord(c, inc, row.isX);
        EXPECT_EQ(c, row.steps[i].first) << "step " << i + 1;
        EXPECT_EQ(inc, row.steps[i].second) << "step " << i + 1;
    }
}

// A step is 3 pixels, and only passing a limit turns the point. From 8 with width 10, 11 is cut to
// 10 and the direction flips; from 7, exactly 10 is allowed and the turn comes one call later. A
// point beyond a shrunken limit but moving inwards keeps stepping: 19, 16, 13. Near the 16-bit
// ends the sum must be formed in a wider type: 32766 + 3 becomes 32767, not a negative number.
INSTANTIATE_TEST_SUITE_P(
    Rows, Bounce,
    ::testing::Values(
        BounceRow{"TurnsAtTheFarEdge", true, 10, 50, 8, true,
                  {{10, false}, {7, false}, {4, false}, {1, false}, {0, true}, {3, true}}},
        BounceRow{"ReachingTheEdgeExactlyTurnsOneStepLater", true, 10, 50, 7, true, {{10, true}, {10, false}, {7, false}}},
        BounceRow{"ReachingZeroExactlyTurnsOneStepLater", true, 10, 50, 3, false, {{0, false}, {0, true}, {3, true}}},
        BounceRow{"VerticalUsesTheHeight", false, 10, 6, 2, true, {{5, true}, {6, false}, {3, false}}},
        BounceRow{"BeyondAShrunkenLimitMovingOut", true, 10, 50, 50, true, {{10, false}, {7, false}}},
        BounceRow{"BeyondAShrunkenLimitMovingIn", false, 50, 10, 19, false, {{16, false}, {13, false}, {10, false}, {7, false}}},
        BounceRow{"TopOf16Bits", true, 32767, 50, 32766, true, {{32767, false}, {32764, false}}},
        BounceRow{"FarBelowZero", true, 10, 50, -32768, false, {{0, true}, {3, true}}},
        BounceRow{"ZeroWidth", true, 0, 50, 0, true, {{0, false}, {0, true}, {0, false}}}),
    [](const ::testing::TestParamInfo<BounceRow> &info) { return std::string(info.param.name); });

// The limit is not remembered: 8 + 3 = 11 fits in 20, but after the width drops to 12 the next
// step, 14, is cut to 12 and turns.
TEST_F(FrameTest, BounceReadsTheLimitAtEachCall) {
    std::int16_t c = 8;
    bool inc = true;
    panel->SetBounds(0, 0, 20, 20);
    panel->BounceCoord(c, inc, true);
    EXPECT_EQ(c, 11);
    panel->SetBounds(0, 0, 12, 20);
    panel->BounceCoord(c, inc, true);
    EXPECT_EQ(c, 12);
    EXPECT_FALSE(inc);
}

// The shape pass --------------------------------------------------------------------------------

namespace {

struct FigureRow {
    TZelShape kind;
    const char *op;
    // The call's arguments from the points after their move (point k at index k - 1).
    std::vector<int> (*args)(const TZelShapeRec &);
};

class FigureCall : public FrameTest, public ::testing::WithParamInterface<FigureRow> {};

} // namespace

TEST_P(FigureCall, DrawsTheFigureFromTheMovedPointsInRecordOrder) {
    const FigureRow &row = GetParam();
    PlaceShapes();
    for (TZelShapeRec &s : panel->Shapes) s.Kind = row.kind;
    // The first shape is normally red, so yellow shows that the pen takes its colour from the
    // record.
    panel->Shapes[0].Color = vcl::clYellow;
    panel->SetZelNumber(1);
    const TZelShapeRec before = panel->Shapes[0];
    panel->Paint();
    TZelShapeRec moved = before;
    // All four points are expected to move, including those that the figure does not use.
    for (std::size_t k = 0; k < 4; ++k) {
        moved.X[k] = static_cast<std::int16_t>(before.X[k] + 3);
        moved.Y[k] = static_cast<std::int16_t>(before.Y[k] + 3);
    }
    EXPECT_EQ(panel->Shapes[0].X, moved.X) << "moved before drawn";
    EXPECT_EQ(panel->Shapes[0].Y, moved.Y);
    const auto figures = Figures(rec);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].Op, QString::fromLatin1(row.op));
    EXPECT_EQ(figures[0].Args, row.args(moved));
    EXPECT_EQ(figures[0].PenColor, vcl::clYellow);
    EXPECT_EQ(figures[0].BrushStyle, vcl::bsClear) << "outlines only";
}

// Ellipse and rectangle take points 1 and 2, the rounded rectangle adds point 3, and pie and
// polygon take all four. The last two have the same argument list, so only the operation's name
// tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FigureCall,
    ::testing::Values(
        FigureRow{shEllipse, "Ellipse", [](const TZelShapeRec &s) { return std::vector<int>{s.X[0], s.Y[0], s.X[1], s.Y[1]}; }},
        FigureRow{shPie, "Pie",
                  [](const TZelShapeRec &s) {
                      return std::vector<int>{s.X[0], s.Y[0], s.X[1], s.Y[1], s.X[2], s.Y[2], s.X[3], s.Y[3]};
                  }},
        FigureRow{shPolygon, "Polygon",
                  [](const TZelShapeRec &s) {
                      return std::vector<int>{s.X[0], s.Y[0], s.X[1], s.Y[1], s.X[2], s.Y[2], s.X[3], s.Y[3]};
                  }},
        FigureRow{shRndRectangle, "RoundRect",
                  [](const TZelShapeRec &s) { return std::vector<int>{s.X[0], s.Y[0], s.X[1], s.Y[1], s.X[2], s.Y[2]}; }},
        FigureRow{shRectangle, "Rectangle",
                  [](const TZelShapeRec &s) { return std::vector<int>{s.X[0], s.Y[0], s.X[1], s.Y[1]}; }}),
    [](const ::testing::TestParamInfo<FigureRow> &info) { return std::string(info.param.op); });

TEST_F(FrameTest, LaterShapesAreDrawnOverEarlierOnesAfterTheGradient) {
    PlaceShapes();
    panel->SetZelNumber(5);
    // Five different kinds, so the order of operation names alone shows which record each figure
    // came from.
    const TZelShape kinds[] = {shRectangle, shEllipse, shPolygon, shPie, shRndRectangle};
    const vcl::TColor colours[] = {vcl::clRed, vcl::clBlue, vcl::clLime, vcl::clYellow, vcl::clSilver};
    for (std::size_t i = 0; i < 5; ++i) {
        panel->Shapes[i].Kind = kinds[i];
        panel->Shapes[i].Color = colours[i];
    }
    panel->Paint();
    const char *ops[] = {"Rectangle", "Ellipse", "Polygon", "Pie", "RoundRect"};
    const auto figures = Figures(rec);
    ASSERT_EQ(figures.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(figures[i].Op, QString::fromLatin1(ops[i])) << i;
        EXPECT_EQ(figures[i].PenColor, colours[i]) << i;
    }
    // Everything the gradient drew lies before the first figure.
    const auto first = std::find_if(rec.Calls.begin(), rec.Calls.end(),
                                    [](const vcl::TCanvasCall &c) { return kFigures.count(c.Op) > 0; });
    // If the first figure were also the first call, nothing would have been drawn beneath it.
    ASSERT_NE(first, rec.Calls.begin()) << "the gradient comes first";
    EXPECT_TRUE(std::all_of(first, rec.Calls.end(), [](const vcl::TCanvasCall &c) { return c.Op != "FillRect"; }));
}

TEST_F(FrameTest, ShapesAboveZelNumberStandStillAndGoOnLater) {
    PlaceShapes();
    panel->SetZelNumber(5);
    panel->Paint();
    panel->SetZelNumber(2);
    // A copy taken after one frame with all five shapes moving, so the standing shapes are
    // compared with positions they had reached, not with where they were placed.
    const auto frozen = panel->Shapes;
    for (int i = 0; i < 3; ++i) panel->Paint();
    for (std::size_t i = 0; i < 5; ++i) {
        if (i < 2) {
            EXPECT_NE(panel->Shapes[i].X, frozen[i].X) << "shape " << i + 1 << " moves";
        } else {
            EXPECT_EQ(panel->Shapes[i].X, frozen[i].X) << "shape " << i + 1 << " stands";
            EXPECT_EQ(panel->Shapes[i].Y, frozen[i].Y) << "shape " << i + 1 << " stands";
        }
    }
    panel->SetZelNumber(5);
    rec.Clear();
    panel->Paint();
    EXPECT_EQ(Figures(rec).size(), 5u);
    for (std::size_t i = 2; i < 5; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            // One step of 3 and no more: the three frames they sat out are not made up for.
            EXPECT_EQ(panel->Shapes[i].X[k], frozen[i].X[k] + 3) << "shape " << i + 1 << " goes on from where it stood";
            EXPECT_EQ(panel->Shapes[i].Y[k], frozen[i].Y[k] + 3);
        }
    }
}

TEST_F(FrameTest, EveryCountOfShapesDrawsThatManyFigures) {
    PlaceShapes();
    for (int n = 0; n <= 5; ++n) {
        panel->SetZelNumber(n);
        // Cleared in each round, since the recorder would otherwise add up the figures of all
        // earlier counts.
        rec.Clear();
        panel->Paint();
        EXPECT_EQ(Figures(rec).size(), static_cast<std::size_t>(n));
    }
}
