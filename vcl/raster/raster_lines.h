#pragma once
// 1-pixel solid lines (private to vcl/).

#include "vcl/raster/raster_spans.h"

#include <cstdint>

namespace vcl::qt {

struct IPoint {
    std::int64_t x = 0, y = 0;
};

// The line from `from` towards `to`, the last point left out: one pixel for every column
// the line crosses when it is wider than high (one for every row otherwise), the other
// coordinate rounded to the nearest whole pixel, halves to the smaller one. So a line and
// its reverse cover the same pixels but their end points, and a line of no length draws
// nothing.
void DrawLine(SpanTarget &target, IPoint from, IPoint to);

} // namespace vcl::qt
