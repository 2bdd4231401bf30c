/*
 * Draws credits frames at a steady tick and records the CPU time of each, with three ways of
 * drawing taking turns. For each text style the three are set up first; then one loop sleeps to
 * the next tick, picks the drawer by tick number modulo three and appends the time to its row.
 * Drawers, row names and step counters share one index order, so they must change together.
 */
#include "bench_cadence.h"

#include "hand_frame.h"
#include "peer_frame.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>

namespace bench {

namespace {

// This clock stands still while the thread sleeps or is preempted.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Sleeps until `at` on the monotonic clock, then moves it one interval on.
void SleepUntilNextTick(timespec &at, long intervalNs) {
    at.tv_nsec += intervalNs;
    // Carries whole seconds, since clock_nanosleep rejects tv_nsec of 1000000000 or more:
    // 990000000 + 20000000 becomes 10000000 and one second more.
    while (at.tv_nsec >= 1000000000L) {
        at.tv_nsec -= 1000000000L;
        ++at.tv_sec;
    }
    // The deadline is absolute, so a sleep cut short by a signal resumes towards the same instant,
    // and a late frame does not shift later ticks.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

} // namespace

std::vector<CadenceRow> RunCadence(double seconds, int width, int height, int intervalMs) {
    std::vector<CadenceRow> rows;
    const long intervalNs = static_cast<long>(intervalMs) * 1000000L;
    for (const Text text : {Text::Normal, Text::Shrink}) {
        const FrameScript &script = ScriptFor(width, height, text);
        auto panel = MakeDemoPanel(width, height, text);
        GiveShapesOneOfEachKind(*panel);
        panel->TimerFired(); // bitmap and back buffer made
        PeerFrame peer(width, height, text);
        HandFrame hand(width, height, text);
        // Each one plays the script from its start, one step per frame of its own.
        std::size_t steps[3] = {0, 0, 0};
        const std::function<void(const FrameScript::Step &)> draw[3] = {
            [&](const FrameScript::Step &s) {
                panel->Shapes = s.Shapes;
                panel->TextTop = s.TextTop;
                panel->TimerFired();
            },
            [&](const FrameScript::Step &s) {
                peer.Draw(s.Shapes, s.TextTop);
                benchmark::DoNotOptimize(peer.Shown().constBits());
            },
            [&](const FrameScript::Step &s) {
                hand.Draw(s.Shapes, s.TextTop);
                benchmark::DoNotOptimize(hand.Shown().constBits());
            }};
        // 0 for Normal, 3 for Shrink.
        const std::size_t first = rows.size();
        for (const char *what : {"TZelCredits", "peer", "hand"}) rows.push_back({what, text, {}});
        // The drawers share these ticks: 10 s at 20 ms gives 500, so 167, 167 and 166 frames.
        // intervalMs must be above zero.
        const long ticks = static_cast<long>(seconds * 1000.0 / intervalMs);
        timespec at{};
        clock_gettime(CLOCK_MONOTONIC, &at);
        for (long t = 0; t < ticks; ++t) {
            SleepUntilNextTick(at, intervalNs);
            const auto who = static_cast<std::size_t>(t % 3);
            const FrameScript::Step &step = script.Steps[steps[who]++ % script.Steps.size()];
            const double before = ThreadCpuSeconds();
            draw[who](step);
            rows[first + who].cpu.push_back(ThreadCpuSeconds() - before);
        }
    }
    return rows;
}

} // namespace bench
