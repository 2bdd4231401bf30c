// The credit text's share of a frame. One credits panel frame at the demo's size with the
// text off, rising and shrinking, each iteration a whole cycle of the block so that every
// figure averages over all its positions; then each text painter alone, and the canvas's
// font look-up with every font already known against one that must build a new font on
// every call, which shows whether the shrinking painter (a font size per line per frame)
// stays on the cheap path.

#include "bench_common.h"

#include "vcl/graphics.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

using bench::Text;
using zelcredit::TZelCredits;

void Common(benchmark::internal::Benchmark *b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.2)->Repetitions(3);
}

// Frames from one restart of the block to the next (at least one), found by running them;
// afterwards every size the block meets in its cycle has been seen once.
template <class Step> int CycleLength(TZelCredits &panel, Step step) {
    for (int i = 0; i < 4 * (panel.Height() + 400); ++i) step(); // past the first restart
    const int start = panel.TextTop;
    int frames = 0;
    do {
        step();
        ++frames;
    } while (panel.TextTop != start && frames < 100000);
    return frames;
}

template <class Step> void RunCycles(benchmark::State &state, int frames, Step step) {
    for (auto _ : state)
        for (int i = 0; i < frames; ++i) step();
    bench::SetUnits(state, frames);
    state.counters["cycle"] = frames;
}

void BM_TextCycle(benchmark::State &state, Text text) {
    auto panel = bench::MakeDemoPanel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), text);
    bench::GiveShapesOneOfEachKind(*panel);
    auto step = [&] { panel->TimerFired(); };
    // Without text there is no cycle: take as many frames as the rising block's cycle has.
    int frames = 0;
    if (text == Text::Off) {
        auto rising = bench::MakeDemoPanel(panel->Width(), panel->Height(), Text::Normal);
        frames = CycleLength(*rising, [&] { rising->TimerFired(); });
        for (int i = 0; i < frames; ++i) step();
    } else {
        frames = CycleLength(*panel, step);
    }
    RunCycles(state, frames, step);
    bench::SetCopyOffset(state, panel->FrameBitmap->Canvas().Image()->constBits(), panel->Canvas().Image()->constBits());
}
BENCHMARK_CAPTURE(BM_TextCycle, no_text, Text::Off)->Args({549, 202})->Apply(Common);
BENCHMARK_CAPTURE(BM_TextCycle, normal, Text::Normal)->Args({549, 202})->Apply(Common);
BENCHMARK_CAPTURE(BM_TextCycle, shrink, Text::Shrink)->Args({549, 202})->Apply(Common);

// A painter alone on a sized bitmap (no gradient, no shapes, no copy to the panel). The
// argument is ZelFromSize: 20 is the default; 72 gives a steep size range whose block, above
// the vanishing line, runs through far more sizes per cycle than the canvas keeps fonts.
void BM_Painter(benchmark::State &state, Text text) {
    auto panel = bench::MakeDemoPanel(549, 202, text);
    panel->SetZelFromSize(static_cast<int>(state.range(0)));
    panel->FrameBitmap->SetWidth(549);
    panel->FrameBitmap->SetHeight(202);
    auto step = [&] { panel->PaintCredits(); };
    RunCycles(state, CycleLength(*panel, step), step);
}
BENCHMARK_CAPTURE(BM_Painter, PaintCreditsNormal, Text::Normal)->Arg(20)->Apply(Common);
BENCHMARK_CAPTURE(BM_Painter, PaintCreditsShrink, Text::Shrink)->Arg(20)->Arg(72)->Apply(Common);

// Setting a size and measuring, as the shrinking painter does per line: over a few sizes
// (every font already known to the canvas) and over more sizes than any cache keeps (a new
// font each call).
void BM_SizeAndMeasure(benchmark::State &state) {
    const int distinct = static_cast<int>(state.range(0));
    vcl::TBitmap bitmap;
    bitmap.SetWidth(16);
    bitmap.SetHeight(16);
    vcl::TCanvas &c = bitmap.Canvas();
    c.Font().SetName(QStringLiteral("Arial"));
    const QString s = QStringLiteral("Gradients and shapes");
    int size = 0;
    for (int i = 0; i < distinct; ++i) {
        c.Font().SetSize(1 + i);
        benchmark::DoNotOptimize(c.TextWidth(s) + c.TextHeight(s));
    }
    for (auto _ : state) {
        c.Font().SetSize(1 + size);
        benchmark::DoNotOptimize(c.TextWidth(s) + c.TextHeight(s));
        size = (size + 1) % distinct;
    }
    bench::SetUnits(state, 1);
}
BENCHMARK(BM_SizeAndMeasure)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.1)
    ->Repetitions(3);

} // namespace
