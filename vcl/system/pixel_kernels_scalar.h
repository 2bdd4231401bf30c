#pragma once
// The generic set's loops, shared by the wider sets for the pixels at a row's end (private to
// vcl/).

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vcl::sys::scalar {

// The painter's scaling of a channel by level / 255.
inline std::uint32_t Scale(std::uint32_t channel, std::uint32_t level) {
    const std::uint32_t t = channel * level;
    return (t + (t >> 8) + 0x80) >> 8;
}

inline std::uint32_t BlendPixel(std::uint32_t d, std::uint32_t colour, std::uint32_t a) {
    const std::uint32_t r = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (Scale((colour >> shift) & 0xFF, a) + Scale((d >> shift) & 0xFF, r)) << shift;
    return out;
}

inline void Fill(std::uint32_t *to, std::size_t count, std::uint32_t colour) { std::fill(to, to + count, colour); }

inline void Blend(std::uint32_t *px, const std::uint8_t *level, int n, std::uint32_t colour) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = level[i];
        if (a == 0) continue;
        px[i] = a == 255 ? colour : BlendPixel(px[i], colour, a);
    }
}

} // namespace vcl::sys::scalar
