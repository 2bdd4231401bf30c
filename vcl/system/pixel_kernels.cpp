/*
 * Selects one set of pixel loops for the whole process. RunnableKernels orders the sets from
 * generic to widest, Choose takes the last unless ZEL_KERNELS matches a name exactly, and Kernels
 * keeps that choice.
 */
#include "vcl/system/pixel_kernels.h"

#include "vcl/system/pixel_kernels_scalar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vcl::sys {

#if defined(ZEL_WITH_SIMD)
// In pixel_kernels_sse2.cpp and pixel_kernels_avx2.cpp: the set, or nullptr where the
// processor can't run it.
const PixelKernels *Sse2Kernels();
const PixelKernels *Avx2Kernels();
#endif

namespace {

const PixelKernels kGeneric{"generic", scalar::Fill, scalar::Blend};

const PixelKernels &Choose() {
    const std::vector<const PixelKernels *> runnable = RunnableKernels();
    const char *wanted = std::getenv("ZEL_KERNELS");
    if (wanted && *wanted) {
        for (const PixelKernels *k : runnable)
            if (std::strcmp(k->name, wanted) == 0) return *k;
        std::fprintf(stderr, "ZEL_KERNELS=%s: no such pixel kernels here; using %s\n", wanted, runnable.back()->name);
    }
    return *runnable.back();
}

} // namespace

std::vector<const PixelKernels *> RunnableKernels() {
    std::vector<const PixelKernels *> sets{&kGeneric};
#if defined(ZEL_WITH_SIMD)
    // The order matters: Choose takes the last entry as the widest. The generic set ahead of these
    // keeps the list from being empty.
    for (const PixelKernels *k : {Sse2Kernels(), Avx2Kernels()})
        if (k) sets.push_back(k);
#endif
    return sets;
}

const PixelKernels &Kernels() {
    // Initialised once, even when several threads call first, so later changes to ZEL_KERNELS have
    // no effect.
    static const PixelKernels &chosen = Choose();
    return chosen;
}

} // namespace vcl::sys
