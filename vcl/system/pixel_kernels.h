#pragma once
// The pixel loops the canvas spends its time in, in sets for the processors they run on
// (private to vcl/): the generic set, plain loops that every compiler builds for every
// processor, and on x86 the SSE2 and AVX2 sets, each in a file of its own. Every set gives
// the same pixels; a set only does more of them per instruction.
//
// The set is chosen once, at first use: the widest the processor runs, unless the build has
// only the generic set (ZEL_WITH_SIMD off) or the environment variable ZEL_KERNELS names
// another ("generic", "sse2", "avx2"; a set the processor can't run gives the widest it can).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl::sys {

struct PixelKernels {
    const char *name;
    // Sets `count` pixels from `to` on to `colour`.
    void (*fill)(std::uint32_t *to, std::size_t count, std::uint32_t colour);
    // px[0 .. n-1] become colour x level + pixel x (255 - level), channel by channel, each
    // product scaled by 1/255 with the painter's rounding; level 0 leaves the pixel, 255 gives
    // the colour.
    void (*blend)(std::uint32_t *px, const std::uint8_t *level, int n, std::uint32_t colour);
};

// The set this process uses.
const PixelKernels &Kernels();
// Every set of this build that the processor runs, the generic one first.
std::vector<const PixelKernels *> RunnableKernels();

} // namespace vcl::sys
