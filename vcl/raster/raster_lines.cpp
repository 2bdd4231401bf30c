#include "vcl/raster/raster_lines.h"

#include "vcl/raster/raster_step.h"
#include "vcl/system/wide_int.h"

#include <algorithm>

namespace vcl::qt {

namespace {

// Walks the line along its major axis. `major(k)` / `minor(k)` of step k are
// from.major + sign * k and from.minor + roundHalfDown(k * dMinor / steps); calls
// run(minor, majorFirst, majorLast) for each stretch of steps on one minor coordinate.
template <class Run>
void Walk(std::int64_t major0, std::int64_t minor0, std::int64_t dMajor, std::int64_t dMinor,
          std::int64_t visibleMin, std::int64_t visibleMax, Run run) {
    const std::int64_t sign = dMajor > 0 ? 1 : -1;
    const std::int64_t steps = dMajor * sign; // the last point (k = steps) is left out
    // Steps k whose major coordinate lies within visibleMin .. visibleMax.
    std::int64_t k0 = sign > 0 ? visibleMin - major0 : major0 - visibleMax;
    std::int64_t k1 = sign > 0 ? visibleMax - major0 : major0 - visibleMin;
    k0 = std::max<std::int64_t>(k0, 0);
    k1 = std::min<std::int64_t>(k1, steps - 1);
    if (k0 > k1) return;
    // roundHalfDown(v) = ceil(v - 1/2): minor offset = ceil((2 k dMinor - steps) / (2 steps)).
    CeilStepper minor(static_cast<Int128>(2) * dMinor * k0 - steps, 2 * steps, 2 * dMinor);
    std::int64_t runStart = major0 + sign * k0, runMinor = minor0 + minor.value();
    for (std::int64_t k = k0 + 1; k <= k1; ++k) {
        minor.next();
        const std::int64_t m = minor0 + minor.value();
        if (m != runMinor) {
            run(runMinor, runStart, major0 + sign * (k - 1));
            runStart = major0 + sign * k;
            runMinor = m;
        }
    }
    run(runMinor, runStart, major0 + sign * k1);
}

} // namespace

void DrawLine(SpanTarget &target, IPoint from, IPoint to) {
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return;
    const QRect &c = target.clip();
    if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
        Walk(from.x, from.y, dx, dy, c.left(), c.right(),
             [&](std::int64_t y, std::int64_t xa, std::int64_t xb) {
                 target.span(y, std::min(xa, xb), std::max(xa, xb) + 1);
             });
    } else {
        Walk(from.y, from.x, dy, dx, c.top(), c.bottom(),
             [&](std::int64_t x, std::int64_t ya, std::int64_t yb) {
                 target.rect(x, std::min(ya, yb), x + 1, std::max(ya, yb) + 1);
             });
    }
}

} // namespace vcl::qt
