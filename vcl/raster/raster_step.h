#pragma once
// ceil(N / D) for N growing by a fixed step, without a division per step (private to vcl/).
// The rasterisers walk lines and polygon edges one row or column at a time with it; the
// first value may come from 128-bit products, so coordinates anywhere in int are exact.

#include "vcl/system/wide_int.h"

#include <cstdint>

namespace vcl::qt {

// Floor and ceiling of n / d for d > 0.
inline Int128 FloorDiv(Int128 n, Int128 d) {
    const Int128 q = n / d;
    return q * d > n ? q - 1 : q;
}
inline Int128 CeilDiv(Int128 n, Int128 d) {
    const Int128 q = n / d;
    return q * d < n ? q + 1 : q;
}

class CeilStepper {
public:
    // value() is ceil(n / d) now and ceil((n + k * step) / d) after k calls of next(); d > 0.
    CeilStepper(Int128 n, std::int64_t d, std::int64_t step) : d_(d) {
        const Int128 q = CeilDiv(n, d);
        q_ = static_cast<std::int64_t>(q);
        rem_ = static_cast<std::int64_t>(q * d - n);
        stepQ_ = static_cast<std::int64_t>(FloorDiv(step, d));
        stepR_ = step - stepQ_ * d;
    }
    std::int64_t value() const { return q_; }
    void next() {
        // n = q * d - rem with 0 <= rem < d, before and after.
        q_ += stepQ_;
        rem_ -= stepR_;
        if (rem_ < 0) {
            rem_ += d_;
            ++q_;
        }
    }

private:
    std::int64_t d_, q_ = 0, rem_ = 0, stepQ_ = 0, stepR_ = 0;
};

} // namespace vcl::qt
