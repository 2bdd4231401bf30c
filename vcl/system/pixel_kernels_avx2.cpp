/*
 * Fills and blends 32-bit pixels in 256-bit registers. Avx2Kernels gives out its table only when
 * the processor test passes, which keeps these loops from running where their instructions don't
 * exist. Pixels left over from the blocks of eight go to BlendSse2 and from there to the scalar
 * loop, with the same rounding throughout.
 */
#include "vcl/system/pixel_kernels.h"
#include "vcl/system/pixel_kernels_x86.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace vcl::sys {

namespace {

bool Avx2Runs() {
#if defined(_MSC_VER) && !defined(__clang__)
    int r[4];
    __cpuid(r, 1);
    // The OSXSAVE bit comes first because _xgetbv faults without it. This must be worked out
    // before the next query overwrites r.
    const bool osSavesYmm = ((r[2] >> 27) & 1) && (_xgetbv(0) & 6) == 6;
    __cpuidex(r, 7, 0);
    return osSavesYmm && ((r[1] >> 5) & 1);
#else
    return __builtin_cpu_supports("avx2");
#endif
}

// Stores of 32 bytes, aligned: the head up to a 32-byte boundary and the tail go one by one.
VCL_TARGET("avx2") void FillAvx2(std::uint32_t *to, std::size_t count, std::uint32_t colour) {
    // From an address 20 bytes past a boundary, three pixels are written singly. The aligned
    // stores below would fault without this step.
    while (count > 0 && reinterpret_cast<std::uintptr_t>(to) % 32 != 0) {
        *to++ = colour;
        --count;
    }
    const __m256i v = _mm256_set1_epi32(static_cast<int>(colour));
    for (; count >= 32; count -= 32, to += 32) {
        _mm256_store_si256(reinterpret_cast<__m256i *>(to), v);
        _mm256_store_si256(reinterpret_cast<__m256i *>(to + 8), v);
        _mm256_store_si256(reinterpret_cast<__m256i *>(to + 16), v);
        _mm256_store_si256(reinterpret_cast<__m256i *>(to + 24), v);
    }
    for (; count >= 8; count -= 8, to += 8)
        _mm256_store_si256(reinterpret_cast<__m256i *>(to), v);
    while (count-- > 0)
        *to++ = colour;
}

VCL_TARGET("avx2") inline __m256i Scale16Avx2(__m256i x, __m256i a) {
    // For 200 at level 128: 25600, plus 100, plus 128 is 25828, which shifts down to 100. The
    // shifts are unsigned because products can pass 32767.
    __m256i t = _mm256_mullo_epi16(x, a);
    t = _mm256_add_epi16(t, _mm256_srli_epi16(t, 8));
    t = _mm256_add_epi16(t, _mm256_set1_epi16(0x80));
    return _mm256_srli_epi16(t, 8);
}

// Eight pixels at a time, then the SSE2 set's loop for the rest.
VCL_TARGET("avx2") void BlendAvx2(std::uint32_t *px, const std::uint8_t *level, int n, std::uint32_t colour) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i c8 = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i c16 = _mm256_unpacklo_epi8(c8, zero);
    // Multiplying by this copies a level into all four bytes of its lane: 0x80 becomes 0x80808080.
    const __m256i spread = _mm256_set1_epi32(0x01010101);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, level + i, 8);
        // Both shortcuts give what the arithmetic would: scaling by 255 returns the channel
        // unchanged and scaling by 0 gives 0.
        if (eight == 0) continue;
        auto *at = reinterpret_cast<__m256i *>(px + i);
        if (eight == ~std::uint64_t{0}) {
            _mm256_storeu_si256(at, c8);
            continue;
        }
        // Each level in the four bytes of its pixel, then the bytes widened in the order
        // the pixels are: the pairs of each half, low pair first.
        const __m256i a = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(level + i))), spread);
        const __m256i alo = _mm256_unpacklo_epi8(a, zero), ahi = _mm256_unpackhi_epi8(a, zero);
        const __m256i d = _mm256_loadu_si256(at);
        // Unpacking works within each 128-bit half, so lo holds pixels 0, 1, 4, 5 and hi holds 2,
        // 3, 6, 7. The pack below works by halves too and restores the order.
        const __m256i lo = _mm256_add_epi16(Scale16Avx2(c16, alo),
                                            Scale16Avx2(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, alo)));
        const __m256i hi = _mm256_add_epi16(Scale16Avx2(c16, ahi),
                                            Scale16Avx2(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, ahi)));
        _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
    }
    // At most seven pixels remain here.
    x86::BlendSse2(px + i, level + i, n - i, colour);
}

} // namespace

const PixelKernels *Avx2Kernels() {
    static const PixelKernels set{"avx2", FillAvx2, BlendAvx2};
    return Avx2Runs() ? &set : nullptr;
}

} // namespace vcl::sys
