/*
 * Blends four pixels at a time in 128-bit registers and leaves the last ones to scalar::Blend.
 * BlendSse2 has external linkage because the AVX2 set finishes its rows with it, while Sse2Kernels
 * offers it as a set of its own once the processor test passes.
 */
#include "vcl/system/pixel_kernels.h"
#include "vcl/system/pixel_kernels_scalar.h"
#include "vcl/system/pixel_kernels_x86.h"

#include <immintrin.h>

#include <cstring>

namespace vcl::sys {

namespace x86 {

namespace {

// The scaling of 16-bit channels by 16-bit levels, as scalar::Scale: no sum passes 16 bits.
VCL_TARGET("sse2") inline __m128i Scale16(__m128i x, __m128i a) {
    // The largest case is 255 x 255 = 65025, then 65279 after adding 254, then 65407, which shifts
    // down to 255.
    __m128i t = _mm_mullo_epi16(x, a);
    t = _mm_add_epi16(t, _mm_srli_epi16(t, 8));
    t = _mm_add_epi16(t, _mm_set1_epi16(0x80));
    return _mm_srli_epi16(t, 8);
}

bool Sse2Runs() {
#if defined(__x86_64__) || defined(_M_X64)
    return true; // every x86-64 processor has it
#elif defined(_MSC_VER) && !defined(__clang__)
    int r[4];
    __cpuid(r, 1);
    return (r[3] >> 26) & 1;
#else
    return __builtin_cpu_supports("sse2");
#endif
}

} // namespace

VCL_TARGET("sse2") void BlendSse2(std::uint32_t *px, const std::uint8_t *level, int n, std::uint32_t colour) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // Two pixels of the colour, one 16-bit lane per channel. As both are alike, the same register
    // serves the low and the high pair.
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i c4 = _mm_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        // Copied out because level need not be aligned for a 32-bit read. One comparison then
        // tests four levels.
        std::memcpy(&four, level + i, 4);
        if (four == 0) continue;
        auto *at = reinterpret_cast<__m128i *>(px + i);
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(at, c4);
            continue;
        }
        __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
        // Levels 1 2 3 4 become 1 1 2 2 3 3 4 4 here, and four of each after the next step.
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a); // each level four times, once per channel
        const __m128i alo = _mm_unpacklo_epi8(a, zero), ahi = _mm_unpackhi_epi8(a, zero);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i lo = _mm_add_epi16(Scale16(c16, alo), Scale16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo)));
        const __m128i hi = _mm_add_epi16(Scale16(c16, ahi), Scale16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi)));
        // The two scaled parts add up to at most 255, as at level a two full channels give a +
        // (255 - a), so the saturating pack never clips.
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
    // Handles the zero to three pixels left, and the whole row when n is below four.
    scalar::Blend(px + i, level + i, n - i, colour);
}

} // namespace x86

const PixelKernels *Sse2Kernels() {
    // Fills stay the plain loop, which the compiler widens itself.
    static const PixelKernels set{"sse2", scalar::Fill, x86::BlendSse2};
    return x86::Sse2Runs() ? &set : nullptr;
}

} // namespace vcl::sys
