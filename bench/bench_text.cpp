// The credit text's share of a frame. One credits panel frame at the demo's size (549 x 202,
// five shapes, seventeen lines) with the text off, rising and shrinking, side by side in one
// run; then each text painter alone, and the canvas's font look-up with every font already
// known against one that must build a new font on every call, which shows whether the
// shrinking painter (a font size per line per frame) stays on the cheap path.

#include "zelcredit/zelcredit.h"

#include "vcl/graphics.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using zelcredit::TZelCredits;

const QStringList &SeventeenLines() {
    static const QStringList lines = {
        QStringLiteral("The Credits Panel"), QString(),
        QStringLiteral("Design"),            QStringLiteral("The animation team"),
        QString(),                           QStringLiteral("Programming"),
        QStringLiteral("Gradients and shapes"), QStringLiteral("Rising and shrinking text"),
        QString(),                           QStringLiteral("Platform layer"),
        QStringLiteral("Canvas, fonts and bitmaps"), QStringLiteral("Timers and controls"),
        QString(),                           QStringLiteral("Testing"),
        QStringLiteral("Every frame, pixel by pixel"), QString(),
        QStringLiteral("Thank you for watching")};
    return lines;
}

enum class Text { Off, Normal, Shrink };

std::unique_ptr<TZelCredits> MakePanel(int width, int height, Text text) {
    auto panel = std::make_unique<TZelCredits>(nullptr);
    panel->SetZelActive(false); // frames come from the benchmark loop only
    panel->SetBounds(0, 0, width, height);
    panel->SetZelNumber(5);
    panel->Font()->SetSize(14);
    panel->Font()->SetColor(vcl::clYellow);
    panel->ZelCredits()->SetLines(SeventeenLines());
    panel->SetZelCreditStyle(text == Text::Normal ? zelcredit::csNormal : zelcredit::csShrink);
    panel->SetZelCreditsOn(text != Text::Off);
    return panel;
}

// Frames from one restart of the block to the next (at least one), found by running them;
// afterwards every size the block meets in its cycle has been seen once.
template <class Step>
int CycleLength(TZelCredits &panel, Step step) {
    for (int i = 0; i < 4 * (panel.Height() + 400); ++i) step(); // past the first restart
    const int start = panel.TextTop;
    int frames = 0;
    do {
        step();
        ++frames;
    } while (panel.TextTop != start && frames < 100000);
    return frames;
}

// Each iteration draws a whole cycle of the block, so every figure averages over all its
// positions; "frame" is the time per frame.
template <class Step>
void RunCycles(benchmark::State &state, int frames, Step step) {
    for (auto _ : state)
        for (int i = 0; i < frames; ++i) step();
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * frames,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cycle"] = frames;
}

void BM_Frame(benchmark::State &state, Text text) {
    auto panel = MakePanel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), text);
    auto step = [&] { panel->TimerFired(); };
    // Without text there is no cycle: take as many frames as the rising block's cycle has.
    int frames = 0;
    if (text == Text::Off) {
        auto rising = MakePanel(panel->Width(), panel->Height(), Text::Normal);
        frames = CycleLength(*rising, [&] { rising->TimerFired(); });
        for (int i = 0; i < frames; ++i) step();
    } else {
        frames = CycleLength(*panel, step);
    }
    RunCycles(state, frames, step);
}
BENCHMARK_CAPTURE(BM_Frame, no_text, Text::Off)->Args({549, 202})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, normal, Text::Normal)->Args({549, 202})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, shrink, Text::Shrink)->Args({549, 202})->Unit(benchmark::kMillisecond);

// A painter alone on a sized bitmap (no gradient, no shapes, no copy to the panel). The
// argument is ZelFromSize: 20 is the default; 72 gives a steep size range whose block, above
// the vanishing line, runs through far more sizes per cycle than the canvas keeps fonts.
void BM_Painter(benchmark::State &state, Text text) {
    auto panel = MakePanel(549, 202, text);
    panel->SetZelFromSize(static_cast<int>(state.range(0)));
    panel->FrameBitmap->SetWidth(549);
    panel->FrameBitmap->SetHeight(202);
    auto step = [&] { panel->PaintCredits(); };
    RunCycles(state, CycleLength(*panel, step), step);
}
BENCHMARK_CAPTURE(BM_Painter, PaintCreditsNormal, Text::Normal)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Painter, PaintCreditsShrink, Text::Shrink)->Arg(20)->Arg(72)->Unit(benchmark::kMillisecond);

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
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SizeAndMeasure)->Arg(30)->Arg(1000);

} // namespace

int main(int argc, char **argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
