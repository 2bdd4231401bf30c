#include "vcl/system/extended.h"

#if defined(VCL_SOFT_EXTENDED)

#include <ostream>

namespace vcl {

Extended nearbyint(const Extended &v) {
    if (!isfinite(v)) return v;
    // v - floor(v) is exact: both lie within one binade's grid. Beyond 2^63 every value is
    // whole and the difference is 0.
    Extended whole = floor(v);
    const Extended rest = v - whole;
    const Extended half = whole / 2;
    const bool odd = floor(half) != half;
    if (rest > Extended(0.5) || (rest == Extended(0.5) && odd)) whole += Extended(1);
    // -0.4 rounds to -0, as the built-in rounding does.
    if (whole == 0 && v < 0) return -Extended(0);
    return whole;
}

std::ostream &operator<<(std::ostream &os, const Extended &v) {
    return os << v.backend().str(21, std::ios_base::fmtflags(0));
}

} // namespace vcl

#endif
