// One tick of the shared timer dispatched to 1, 100 and 1000 credits panels, per panel,
// to be read beside one frame of that size: the dispatch itself should add next to
// nothing. The panels are set up as the demo's, at 200 x 100 (a window of many small
// panels), so that a thousand of them fit in a few hundred megabytes. Before each tick every panel is put on a
// step of the frame script (its shapes and text block), turning one step further each
// tick, so the ticks draw the same mix of frames as the frame benchmark; putting them
// there is a copy of a few hundred bytes per panel.
#include "bench_common.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using bench::Text;

void BM_Tick(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const bench::FrameScript &script = bench::ScriptFor(bench::kTickWidth, bench::kTickHeight, Text::Normal);
    std::vector<std::unique_ptr<zelcredit::TZelCredits>> panels;
    panels.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto panel = bench::MakeDemoPanel(bench::kTickWidth, bench::kTickHeight, Text::Normal);
        bench::GiveShapesOneOfEachKind(*panel);
        panel->TimerFired(); // bitmap and back buffer made
        panels.push_back(std::move(panel));
    }
    if (!zelcredit::PolyTimer || zelcredit::PolyTimer->Clients->Count() != n) {
        state.SkipWithError("the panels are not the shared timer's only clients");
        return;
    }
    const std::size_t steps = script.Steps.size();
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < panels.size(); ++i) {
            const auto &step = script.Steps[(i + turn) % steps];
            panels[i]->Shapes = step.Shapes;
            panels[i]->TextTop = step.TextTop;
        }
        turn = (turn + 1) % steps;
        zelcredit::PolyTimer->DispatchTick(nullptr);
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, n);
    int slow = 0;
    for (const auto &panel : panels)
        slow += bench::CopyOffset(panel->FrameBitmap->Canvas().Image()->constBits(),
                                  panel->Canvas().Image()->constBits()) == bench::kSlowCopyOffset;
    state.counters[bench::kSlowCopies] = slow;
}
BENCHMARK(BM_Tick)
    ->ArgName("panels")
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.3)
    ->Repetitions(5);

} // namespace
