#pragma once
// Int128: a signed 128-bit integer for the rasterisers' exact products of 64-bit coordinates
// (private to vcl/).
//
// Where the compiler has a 128-bit integer of its own it is that type. Elsewhere (MSVC, every
// 32-bit target), and in a build with ZEL_PORTABLE_NUMBERS, it is the class below: two's
// complement in two 64-bit halves, with the operations the rasterisers use. Both wrap modulo
// 2^128 and divide towards zero, so they give the same numbers.

#include <compare>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(ZEL_PORTABLE_NUMBERS)
#define VCL_NATIVE_INT128 1
#endif

namespace vcl {

// The portable form, always built, so that it can be checked against the native one.
class PortableInt128 {
public:
    constexpr PortableInt128() = default;
    constexpr PortableInt128(std::int64_t v) // NOLINT: implicit, as the built-in integers widen
        : hi_(v < 0 ? -1 : 0), lo_(static_cast<std::uint64_t>(v)) {}

    constexpr explicit operator std::int64_t() const { return static_cast<std::int64_t>(lo_); }
    constexpr explicit operator bool() const { return hi_ != 0 || lo_ != 0; }
    // The two halves of the two's complement form.
    constexpr std::int64_t High() const { return hi_; }
    constexpr std::uint64_t Low() const { return lo_; }

    friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
        const std::uint64_t lo = a.lo_ + b.lo_;
        const std::uint64_t carry = lo < a.lo_ ? 1 : 0;
        return FromHalves(static_cast<std::uint64_t>(a.hi_) + static_cast<std::uint64_t>(b.hi_) + carry, lo);
    }
    friend constexpr PortableInt128 operator-(PortableInt128 a) {
        return FromHalves(~static_cast<std::uint64_t>(a.hi_) + (a.lo_ == 0 ? 1 : 0), ~a.lo_ + 1);
    }
    friend constexpr PortableInt128 operator-(PortableInt128 a, PortableInt128 b) { return a + -b; }
    friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
        // The low 128 bits of the product: the full product of the low halves, plus the
        // cross products' low halves in the high half.
        const std::uint64_t aLo = a.lo_ & 0xFFFFFFFFu, aHi = a.lo_ >> 32;
        const std::uint64_t bLo = b.lo_ & 0xFFFFFFFFu, bHi = b.lo_ >> 32;
        const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
        const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
        const std::uint64_t lo = (middle << 32) | (ll & 0xFFFFFFFFu);
        std::uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
        hi += a.lo_ * static_cast<std::uint64_t>(b.hi_) + static_cast<std::uint64_t>(a.hi_) * b.lo_;
        return FromHalves(hi, lo);
    }
    // Towards zero, as the built-in division; b != 0.
    friend constexpr PortableInt128 operator/(PortableInt128 a, PortableInt128 b) {
        PortableInt128 q, r;
        DivMod(a, b, q, r);
        return q;
    }
    // The sign of a, as the built-in remainder; b != 0.
    friend constexpr PortableInt128 operator%(PortableInt128 a, PortableInt128 b) {
        PortableInt128 q, r;
        DivMod(a, b, q, r);
        return r;
    }
    PortableInt128 &operator+=(PortableInt128 b) { return *this = *this + b; }
    PortableInt128 &operator-=(PortableInt128 b) { return *this = *this - b; }
    PortableInt128 &operator*=(PortableInt128 b) { return *this = *this * b; }

    // The high half first and signed, then the low half unsigned: the order of the values.
    friend constexpr bool operator==(const PortableInt128 &, const PortableInt128 &) = default;
    friend constexpr std::strong_ordering operator<=>(const PortableInt128 &, const PortableInt128 &) = default;

private:
    static constexpr PortableInt128 FromHalves(std::uint64_t hi, std::uint64_t lo) {
        PortableInt128 r;
        r.hi_ = static_cast<std::int64_t>(hi);
        r.lo_ = lo;
        return r;
    }
    constexpr bool Negative() const { return hi_ < 0; }
    // Unsigned long division of the magnitudes, one bit at a time (only the portable build
    // takes this road), then the signs of the built-in division.
    static constexpr void DivMod(PortableInt128 a, PortableInt128 b, PortableInt128 &q, PortableInt128 &r) {
        const bool negA = a.Negative(), negB = b.Negative();
        const PortableInt128 n = negA ? -a : a, d = negB ? -b : b;
        std::uint64_t nHi = static_cast<std::uint64_t>(n.hi_), nLo = n.lo_;
        const std::uint64_t dHi = static_cast<std::uint64_t>(d.hi_), dLo = d.lo_;
        std::uint64_t qHi = 0, qLo = 0, rHi = 0, rLo = 0;
        if (nHi == 0 && dHi == 0) {
            qLo = nLo / dLo;
            rLo = nLo % dLo;
        } else {
            for (int bit = 127; bit >= 0; --bit) {
                rHi = (rHi << 1) | (rLo >> 63);
                rLo = (rLo << 1) | ((bit >= 64 ? nHi >> (bit - 64) : nLo >> bit) & 1u);
                if (rHi > dHi || (rHi == dHi && rLo >= dLo)) {
                    const std::uint64_t borrow = rLo < dLo ? 1 : 0;
                    rLo -= dLo;
                    rHi -= dHi + borrow;
                    if (bit >= 64) qHi |= std::uint64_t{1} << (bit - 64);
                    else qLo |= std::uint64_t{1} << bit;
                }
            }
        }
        q = FromHalves(qHi, qLo);
        r = FromHalves(rHi, rLo);
        if (negA != negB) q = -q;
        if (negA) r = -r;
    }

    std::int64_t hi_ = 0;
    std::uint64_t lo_ = 0;
};

#if defined(VCL_NATIVE_INT128)
using Int128 = __int128;
#else
using Int128 = PortableInt128;
#endif

} // namespace vcl
