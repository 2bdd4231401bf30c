// One frame of the credits panel beside the memory limit of the same picture.
//
// Frame: one tick of a TZelCredits panel with five shapes and the text off (gradient, shapes,
// block copy to the panel's back buffer). Memory limit: filling a buffer of the same size and
// copying it into a second one, which is the least any frame of that size can cost. Both run
// in the same process at the same sizes, so their ratio is what to read.
#include "zelcredit/zelcredit.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

void BM_Frame(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    zelcredit::TZelCredits panel(nullptr);
    panel.SetZelActive(false); // frames come from this loop only
    panel.SetBounds(0, 0, w, h);
    panel.SetZelNumber(5);
    panel.SetZelCreditsOn(false);
    panel.SetZelGradStyle(static_cast<zelcredit::TZelGradStyle>(state.range(2)));
    panel.TimerFired(); // first frame: shapes placed, bitmap sized
    for (auto _ : state) {
        panel.TimerFired();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pixels"] = static_cast<double>(w) * h;
}

// The gradient alone, as the frame above draws it: its share of the frame.
void BM_Gradient(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    zelcredit::TZelCredits panel(nullptr);
    panel.SetZelActive(false);
    panel.SetBounds(0, 0, w, h);
    panel.SetZelGradStyle(static_cast<zelcredit::TZelGradStyle>(state.range(2)));
    panel.FrameBitmap->SetWidth(w);
    panel.FrameBitmap->SetHeight(h);
    for (auto _ : state) {
        panel.PaintGradient();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FillAndCopy(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    QImage frame(w, h, QImage::Format_RGB32);
    QImage shown(w, h, QImage::Format_RGB32);
    unsigned colour = 0xFF102030u;
    for (auto _ : state) {
        frame.fill(colour++);
        std::memcpy(shown.bits(), frame.constBits(), static_cast<size_t>(frame.sizeInBytes()));
        benchmark::DoNotOptimize(shown.constBits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pixels"] = static_cast<double>(w) * h;
}

} // namespace

// Demo size and full HD; the default straight gradient and a diagonal middle one (polygons).
BENCHMARK(BM_Frame)
    ->ArgNames({"w", "h", "style"})
    ->Args({549, 202, zelcredit::gsUpDown})
    ->Args({549, 202, zelcredit::gsDiag1Middle})
    ->Args({1920, 1080, zelcredit::gsUpDown})
    ->Args({1920, 1080, zelcredit::gsDiag1Middle})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gradient)
    ->ArgNames({"w", "h", "style"})
    ->Args({549, 202, zelcredit::gsUpDown})
    ->Args({549, 202, zelcredit::gsDiag1Middle})
    ->Args({1920, 1080, zelcredit::gsUpDown})
    ->Args({1920, 1080, zelcredit::gsDiag1Middle})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillAndCopy)
    ->ArgNames({"w", "h"})
    ->Args({549, 202})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
