#pragma once
// Extended: a binary float with a 64-bit significand and a 15-bit exponent, every operation
// rounded to nearest, ties to even. The animation's pixel edges and colour levels rest on its
// exact bits, so it must be the same type on every machine.
//
// On x86 the compiler's long double is that format, and Extended is long double. Where long
// double is another format (double with MSVC, a 113-bit significand on arm64 Linux) and in a
// build with ZEL_PORTABLE_NUMBERS, Extended is the class below: a software float of the same
// format (Boost.Multiprecision's binary float does the arithmetic), converting implicitly
// from the built-in numbers and explicitly to them, as long double does. Code that uses
// Extended calls the functions below unqualified (floor(v), not std::floor(v)), so that
// either type finds its own.

#include <cfloat>
#include <cstdint>

#if LDBL_MANT_DIG != 64 || defined(ZEL_PORTABLE_NUMBERS)
#define VCL_SOFT_EXTENDED 1
#endif

#if defined(VCL_SOFT_EXTENDED)

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <iosfwd>

namespace vcl {

class Extended {
public:
    using Backend = boost::multiprecision::number<
        boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, std::int16_t, -16382, 16383>,
        boost::multiprecision::et_off>;

    Extended() = default;
    // Implicit from every built-in number, as long double converts (a long double with more
    // bits than 64 is rounded to nearest).
    Extended(int v) : v_(v) {}                  // NOLINT
    Extended(unsigned v) : v_(v) {}             // NOLINT
    Extended(long v) : v_(v) {}                 // NOLINT
    Extended(unsigned long v) : v_(v) {}        // NOLINT
    Extended(long long v) : v_(v) {}            // NOLINT
    Extended(unsigned long long v) : v_(v) {}   // NOLINT
    Extended(short v) : v_(v) {}                // NOLINT
    Extended(unsigned short v) : v_(v) {}       // NOLINT
    Extended(float v) : v_(v) {}                // NOLINT
    Extended(double v) : v_(v) {}               // NOLINT
    Extended(long double v) : v_(Backend(v)) {} // NOLINT
    explicit Extended(const Backend &v) : v_(v) {}

    explicit operator float() const { return v_.convert_to<float>(); }
    explicit operator double() const { return v_.convert_to<double>(); }
    explicit operator long double() const { return v_.convert_to<long double>(); }
    explicit operator std::int64_t() const { return v_.convert_to<std::int64_t>(); }
    explicit operator int() const { return v_.convert_to<int>(); }
    const Backend &backend() const { return v_; }

    Extended operator-() const { return Extended(Backend(-v_)); }
    Extended &operator+=(const Extended &b) { v_ += b.v_; return *this; }
    Extended &operator-=(const Extended &b) { v_ -= b.v_; return *this; }
    Extended &operator*=(const Extended &b) { v_ *= b.v_; return *this; }
    Extended &operator/=(const Extended &b) { v_ /= b.v_; return *this; }

private:
    Backend v_;
};

// Free functions of namespace vcl, so that operands that convert to Extended (the built-in
// numbers, Real) meet here through the usual conversions.
inline Extended operator+(Extended a, const Extended &b) { return a += b; }
inline Extended operator-(Extended a, const Extended &b) { return a -= b; }
inline Extended operator*(Extended a, const Extended &b) { return a *= b; }
inline Extended operator/(Extended a, const Extended &b) { return a /= b; }
inline bool operator==(const Extended &a, const Extended &b) { return a.backend() == b.backend(); }
inline bool operator!=(const Extended &a, const Extended &b) { return a.backend() != b.backend(); }
inline bool operator<(const Extended &a, const Extended &b) { return a.backend() < b.backend(); }
inline bool operator<=(const Extended &a, const Extended &b) { return a.backend() <= b.backend(); }
inline bool operator>(const Extended &a, const Extended &b) { return a.backend() > b.backend(); }
inline bool operator>=(const Extended &a, const Extended &b) { return a.backend() >= b.backend(); }

inline Extended fabs(const Extended &v) { return Extended(Extended::Backend(boost::multiprecision::fabs(v.backend()))); }
inline Extended floor(const Extended &v) { return Extended(Extended::Backend(boost::multiprecision::floor(v.backend()))); }
inline Extended trunc(const Extended &v) { return Extended(Extended::Backend(boost::multiprecision::trunc(v.backend()))); }
inline Extended frexp(const Extended &v, int *e) { return Extended(Extended::Backend(boost::multiprecision::frexp(v.backend(), e))); }
inline Extended ldexp(const Extended &v, int e) { return Extended(Extended::Backend(boost::multiprecision::ldexp(v.backend(), e))); }
inline bool isfinite(const Extended &v) { return boost::multiprecision::isfinite(v.backend()); }
inline bool isinf(const Extended &v) { return boost::multiprecision::isinf(v.backend()); }
inline bool isnan(const Extended &v) { return boost::multiprecision::isnan(v.backend()); }
// To the nearest integer, ties to even (the default rounding of the built-in types).
Extended nearbyint(const Extended &v);

// Written as the value's shortest decimal form, for test messages.
std::ostream &operator<<(std::ostream &os, const Extended &v);

} // namespace vcl

#else

#include <cmath>

namespace vcl {

using Extended = long double;
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "the native Extended is the 80-bit format");

using std::fabs;
using std::floor;
using std::frexp;
using std::isfinite;
using std::isinf;
using std::isnan;
using std::ldexp;
using std::nearbyint;
using std::trunc;

} // namespace vcl

#endif

namespace vcl {
// sig x 2^exp exactly, for constants that must have the same bits everywhere (a long double
// literal is another number where long double is another format).
inline Extended ExtendedFromBits(std::uint64_t sig, int exp) { return ldexp(Extended(sig), exp); }
} // namespace vcl
