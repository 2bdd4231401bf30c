#pragma once
// Polygon fill by the alternate (even-odd) rule (private to vcl/).

#include "vcl/raster/raster_lines.h"
#include "vcl/raster/raster_spans.h"

#include <span>

namespace vcl::qt {

// Fills the closed polygon through `points`. Pixel (x, y) is inside when the point (x, y)
// itself is: an edge counts on rows from its upper end down to, not including, its lower end,
// and on such a row it takes the pixels from where it crosses (rounded up) onwards. So a
// pixel on a left or top edge is in, one on a right or bottom edge out, and polygons that
// share an edge tile without a gap or an overlap.
void FillPolygon(SpanTarget &target, std::span<const IPoint> points);

// The outline: a line from each point to the next and from the last back to the first,
// so every vertex is drawn.
void OutlinePolygon(SpanTarget &target, std::span<const IPoint> points);

} // namespace vcl::qt
