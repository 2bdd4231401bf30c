#pragma once
// Pies as the old graphics interface draws them with a 1-pixel solid pen or none (private to
// vcl/).

#include "vcl/raster/raster_ellipse.h"
#include "vcl/raster/raster_lines.h"
#include "vcl/raster/raster_spans.h"

#include <QRgb>

#include <optional>

namespace vcl::qt {

// The largest box side drawn this way: every box the old interface's 16-bit coordinates
// reach, and the largest whose ellipse is stepped (EllipseRows::kMaxSteppedSide). Bigger pies
// are drawn row by row (PieShape).
constexpr std::int64_t kMaxPieSide = EllipseRows::kMaxSteppedSide;

// The pie of the ellipse of the box l .. r-1 by t .. b-1, counter-clockwise from the radial
// through p3 to the radial through p4.
//
// In a box at least three pixels wide and high:
//  - directions are compared exactly, with y upwards: a radial's from the box's middle pixel
//    (a radial through that pixel points east), an outline pixel's (see EllipseRows) from the
//    middle of its own half (in a box of even width the left half's middle column is one left
//    of the middle pixel's, and likewise for rows);
//  - the arc is the outline pixels whose direction lies in the sweep. A pixel exactly along a
//    radial counts as just after it (counter-clockwise) in the upper half and at the west end
//    of the middle row, as just before it in the lower half; the east end of the middle row
//    counts as after the first radial and before the second, so it is in the arc either way;
//  - radials in the same direction sweep the whole ellipse, and so does a sweep that holds no
//    outline pixel: from the first radial round to it;
//  - the arc's order is counter-clockwise from the first radial; pixels in the same direction
//    go by their directions from the ellipse's exact centre, and where those agree too by the
//    outline's own order (rows downwards, each from left to right). With both radials
//    pointing east along the middle row, its east end both starts and ends the arc;
//  - the radials are lines from the middle pixel to the arc's first pixel and from its last
//    pixel back; the fill, with a pen or without, is the polygon through the middle pixel and
//    the arc's pixels in order (see FillPolygon), so a right or lower edge of the sector is
//    not filled.
//
// In a box one or two pixels wide or high, whose ellipse lies in the middle pixel's row and
// the row above it (a box one or two columns wide keeps only its middle one or two rows),
// every outline pixel lies along an axis from the middle pixel, and a hair of turn orders
// what lies in one direction:
//  - in the row above the middle pixel's, the pixels right of the middle column point east
//    and those left of it west, both turned a hair towards the north, and the one above the
//    middle pixel points north (in a box of odd width west as well, counting in the arc for
//    either); the middle pixel's own row points west and east turned a hair towards the
//    south, except that in a box one row high its pixels east of the middle pixel lie along
//    a first radial that points east;
//  - radials are seen from the middle pixel (one through it points east), one along the row
//    turned a hair towards the north, one along the column a hair towards the east;
//  - the arc is the pixels the sweep holds, its first direction in and its last one out, in
//    the sweep's order (pixels of one direction in the order the ellipse's exact centre sees
//    them); radials in the same direction sweep the whole ellipse. A sweep that holds no
//    pixel draws nothing when it holds an axis's own direction, and otherwise the whole
//    ellipse from the first radial round;
//  - the radials and the fill as above.
// The centre pixel itself, having no direction, is never part of the arc, so a box one pixel
// wide and an odd number high draws nothing. Returns false (drawing nothing) when the box is
// bigger than kMaxPieSide.
bool PaintPie(SpanTarget &target, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
              IPoint p3, IPoint p4, std::optional<QRgb> pen, std::optional<QRgb> brush);

} // namespace vcl::qt
