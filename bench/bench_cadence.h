#pragma once
// Frames at the demo's cadence: one frame every 20 ms tick, the panel, the competent
// hand-written frame and the plain one taking turns tick by tick in one process, each
// frame's CPU time taken on the drawing thread. Between ticks the process sleeps, as the
// running demo does, so each frame meets caches that the rest of the machine has used
// meanwhile: what a frame costs at the demo's real pace rather than in a tight loop.

#include "bench_common.h"

#include <string>
#include <vector>

namespace bench {

struct CadenceRow {
    std::string what;      // "TZelCredits", "peer", "hand"
    Text text;
    std::vector<double> cpu; // seconds per frame, in the order drawn
};

// Runs `seconds` of ticks (at least 10 s for figures worth reading) per text style, at
// `width` x `height`, `intervalMs` apart.
std::vector<CadenceRow> RunCadence(double seconds, int width, int height, int intervalMs);

} // namespace bench
