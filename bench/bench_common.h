#pragma once
// What the benchmarks of this program share: the demo's credits panel settings, a fixed
// script of frames that two ways of drawing the same frame can both play, and the figures
// the summary at the end of the run is made from.

#include "zelcredit/zelcredit.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

// Every figure of the summary is a time per unit (a frame, a panel, a form): the
// benchmarks set these counters to the units done per iteration. The library turns the
// first into seconds per unit of wall time (every benchmark here runs on real time); the
// summary divides the measuring thread's CPU time by the second, so that a figure read in
// CPU time does not move when other work on the machine takes the processor away.
constexpr const char *kPerUnit = "per_unit";
constexpr const char *kUnits = "units";
void SetUnits(benchmark::State &state, double unitsPerIteration);

// Where the copy of a frame lands, for the counter "copy_offset": how many bytes past the
// source the destination starts, modulo a 4096-byte page. On some machines (this project's
// AMD build host among them) a row-by-row copy is many times slower when the destination
// starts exactly 16 bytes past the source (two plain QImages of 1920 x 1080 from the heap
// lie just so). The panel places its two buffers on page boundaries and never meets it; the
// hand-written frame places its two images the same way. The summary counts every
// repetition and lists any that met the slow placement all the same.
constexpr const char *kCopyOffset = "copy_offset";
constexpr int kSlowCopyOffset = 16;
int CopyOffset(const void *source, const void *destination);
void SetCopyOffset(benchmark::State &state, const void *source, const void *destination);
// For many panels: how many of them copy at the slow offset.
constexpr const char *kSlowCopies = "slow_copies";

// The seventeen credit lines of the demo's stored form.
const QStringList &DemoLines();

// A credits panel set up as the demo's form sets it (gradient red to black in 45 bands,
// five shapes, Arial 14 in aqua, sizes 20 to 8), not ticking by itself: frames come from
// the benchmark loop only. One shape of each kind, so every figure is drawn.
enum class Text { Off, Normal, Shrink };
std::unique_ptr<zelcredit::TZelCredits> MakeDemoPanel(int width, int height, Text text);
// The size of the panels of the tick benchmark (a window of many small panels).
constexpr int kTickWidth = 200, kTickHeight = 100;
// The kinds given to the five shapes, in order.
constexpr std::array<zelcredit::TZelShape, 5> kShapeKinds = {
    zelcredit::shEllipse, zelcredit::shPie, zelcredit::shPolygon, zelcredit::shRndRectangle,
    zelcredit::shRectangle};
void GiveShapesOneOfEachKind(zelcredit::TZelCredits &panel);

// A fixed set of frames: the text block's tops spread evenly over one cycle of the block,
// each with the five shapes placed at random (from a fixed seed) as they stand before the
// frame is drawn. Playing the script draws the same frames whatever draws them and however
// often the loop runs.
struct FrameScript {
    struct Step {
        std::array<zelcredit::TZelShapeRec, 5> Shapes;
        std::int32_t TextTop;
    };
    std::vector<Step> Steps;
    int CycleFrames = 0; // frames from one restart of the block to the next
};
// Made once per size and style and kept.
const FrameScript &ScriptFor(int width, int height, Text text);
constexpr int kScriptSteps = 32;

} // namespace bench
