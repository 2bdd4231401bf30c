#include "vcl/raster/raster_ellipse.h"

#include "vcl/system/extended.h"
#include "vcl/system/wide_int.h"

#include <algorithm>
#include <cmath>

namespace vcl::qt {

namespace {

// p^2 q^2 < s^2 (u^2 - v^2) for non-negative values: exactly in 64 bits for
// boxes under 2^15 pixels, in 128 bits under 2^31, in Extended beyond (the same on every
// machine, and wide enough for the products' size).
bool Less(std::int64_t p, std::int64_t q, std::int64_t s, std::int64_t u, std::int64_t v) {
    constexpr std::int64_t tiny = std::int64_t(1) << 15;
    if (p < tiny && q < tiny && s < tiny && u < tiny && v < tiny)
        return p * p * q * q < s * s * (u * u - v * v);
    constexpr std::int64_t small = std::int64_t(1) << 31;
    if (p < small && q < small && s < small && u < small && v < small) {
        const Int128 lhs = static_cast<Int128>(p) * p * q * q;
        const Int128 rhs = static_cast<Int128>(s) * s *
                             (static_cast<Int128>(u) * u - static_cast<Int128>(v) * v);
        return lhs < rhs;
    }
    const Extended P = p, Q = q, S = s, U = u, V = v;
    return P * P * Q * Q < S * S * (U * U - V * V);
}

} // namespace

EllipseRows::EllipseRows(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
    : l_(l), t_(t), r_(r), b_(b), a2_(r - l - 1), b2_(b - t - 1) {
    if (r_ <= l_ || b_ <= t_) {
        b_ = t_; // nothing to draw
        return;
    }
    if (b2_ > 1 && r_ - l_ <= kMaxSteppedSide && b_ - t_ <= kMaxSteppedSide) step();
}

// The stepping described with the class. Within kMaxSteppedSide every term stays below 2^55.
void EllipseRows::step() {
    stepped_ = true;
    const std::int64_t a = a2_, bb = b2_, odd = bb & 1;
    std::int64_t dx = 4 * (1 - a) * bb * bb, dy = 4 * (1 + odd) * a * a;
    std::int64_t err = dx + dy + odd * a * a;
    const std::int64_t rowStep = 8 * a * a, columnStep = 8 * bb * bb;
    const std::size_t rows = static_cast<std::size_t>(bb / 2 + 1);
    if (rows > kInPlace) more_.resize(rows);
    std::int32_t *inset = rows > kInPlace ? more_.data() : inPlace_;
    std::int64_t left = 0, right = a, k = 0;
    inset[0] = 0;
    reach_ = 1; // rows 0 .. reach_ - 1 hold runs
    for (;;) {
        const std::int64_t e2 = 2 * err;
        const bool rowOut = e2 <= dy;
        if (rowOut) {
            ++k;
            dy += rowStep;
            err += dy;
        }
        if (e2 >= dx) {
            ++left;
            --right;
            dx += columnStep;
            err += dx;
        }
        if (k >= static_cast<std::int64_t>(rows)) break;
        if (left > right) {
            if (rowOut) {
                crossed_ = k;
                crossedInset_ = left;
            }
            break;
        }
        if (rowOut) {
            inset[k] = static_cast<std::int32_t>(left);
            reach_ = k + 1;
        }
    }
}

// |dx| - 1/2 < the half-width on this row:  (|dx2| - 1)^2 b2^2 < a2^2 (b2^2 - dy2^2).
bool EllipseRows::widthTakes(std::int64_t dx2, std::int64_t dy2) const {
    if (dx2 < 1) return true;
    return Less(dx2 - 1, b2_, a2_, b2_, dy2);
}

// |dy| - 1/2 < the half-height on this column, the column within the ellipse:
// dx2^2 b2^2 < a2^2 (b2^2 - (|dy2| - 1)^2).
bool EllipseRows::heightTakes(std::int64_t dx2, std::int64_t dy2) const {
    if (dx2 > a2_) return false;
    if (dy2 < 1) return true;
    if (dy2 - 1 > b2_) return false;
    return Less(dx2, b2_, a2_, b2_, dy2 - 1);
}

// The largest doubled distance (of the parity of a2) that the rule takes on a row; -1 for none.
std::int64_t EllipseRows::widest(std::int64_t dy2, bool byWidth) const {
    auto takes = [&](std::int64_t dx2) {
        return byWidth ? widthTakes(dx2, dy2) : heightTakes(dx2, dy2);
    };
    // A first guess in double, then the exact test decides.
    const double a = static_cast<double>(a2_), bb = static_cast<double>(b2_);
    const double y = static_cast<double>(dy2) - (byWidth ? 0 : 1);
    const double u = bb > 0 ? std::max(0.0, 1 - (y / bb) * (y / bb)) : 1;
    double guess = a * std::sqrt(u) + (byWidth ? 1 : 0);
    guess = std::clamp(guess, 0.0, a + 2);
    std::int64_t m = static_cast<std::int64_t>(guess);
    if ((m - a2_) % 2 != 0) --m; // the parity of a2
    while (m >= 0 && !takes(m))
        m -= 2;
    while (takes(m + 2))
        m += 2;
    return m;
}

bool EllipseRows::crossedRow(std::int64_t &k, std::int64_t &inset) const {
    if (crossed_ < 0) return false;
    k = crossed_;
    inset = crossedInset_;
    return true;
}

void PaintEllipse(SpanTarget &target, std::int64_t l, std::int64_t t, std::int64_t r,
                  std::int64_t b, std::optional<QRgb> pen, std::optional<QRgb> brush) {
    if (!pen && !brush) return;
    const EllipseRows e(l, t, r, b);
    const QRect &clip = target.clip();
    if (!pen) {
        target.setColor(*brush);
        std::int64_t x0 = 0, x1 = 0;
        const std::int64_t y0 = std::max<std::int64_t>(e.top(), clip.top());
        const std::int64_t y1 = std::min<std::int64_t>(e.bottom() - 1, clip.bottom());
        for (std::int64_t y = y0; y <= y1; ++y)
            if (e.row(y, x0, x1)) target.span(y, x0, x1 + 1);
        return;
    }
    ForEachEllipseRow(e, clip.top(), clip.bottom(),
                      [&](std::int64_t y, std::int64_t x0, std::int64_t x1, std::int64_t in0,
                          std::int64_t in1) {
                          target.setColor(*pen);
                          if (in0 > in1) {
                              target.span(y, x0, x1 + 1);
                              return;
                          }
                          target.span(y, x0, in0);
                          target.span(y, in1 + 1, x1 + 1);
                          if (!brush) return;
                          target.setColor(*brush);
                          target.span(y, in0, in1 + 1);
                      });
}

// Rows of a box too big to step (see the class).
bool EllipseRows::exactRow(std::int64_t y, std::int64_t &x0, std::int64_t &x1) const {
    const std::int64_t dy2 = std::abs(2 * y - (t_ + b_ - 1));
    const std::int64_t m = std::max(widest(dy2, true), widest(dy2, false));
    if (m < 0) return false;
    const std::int64_t c2 = l_ + r_ - 1; // twice the centre column
    x0 = (c2 - m) / 2;
    x1 = (c2 + m) / 2;
    return true;
}

} // namespace vcl::qt
