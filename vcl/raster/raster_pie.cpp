#include "vcl/raster/raster_pie.h"

#include "vcl/raster/raster_ellipse.h"
#include "vcl/raster/raster_polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vcl::qt {

namespace {

// The outline pixels of the ellipse: those of each row that lack a neighbour in the figure.
std::vector<IPoint> Outline(const EllipseRows &e) {
    // Each row's run, with an empty one above and below.
    struct Run {
        std::int64_t x0 = 1, x1 = 0;
    };
    std::vector<Run> runs(static_cast<std::size_t>(e.bottom() - e.top() + 2));
    for (std::int64_t y = e.top(); y < e.bottom(); ++y) {
        Run &r = runs[static_cast<std::size_t>(y - e.top() + 1)];
        if (!e.row(y, r.x0, r.x1)) r = Run{};
    }
    std::vector<IPoint> out;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        const Run &r = runs[i], &u = runs[i - 1], &d = runs[i + 1];
        if (r.x0 > r.x1) continue;
        const std::int64_t y = e.top() + static_cast<std::int64_t>(i) - 1;
        // Pixels inside both neighbours' runs have all four neighbours in the figure.
        const std::int64_t in0 = std::max({r.x0 + 1, u.x0, d.x0});
        const std::int64_t in1 = std::min({r.x1 - 1, u.x1, d.x1});
        if (in0 > in1) {
            for (std::int64_t x = r.x0; x <= r.x1; ++x)
                out.push_back({x, y});
            continue;
        }
        for (std::int64_t x = r.x0; x < in0; ++x)
            out.push_back({x, y});
        for (std::int64_t x = in1 + 1; x <= r.x1; ++x)
            out.push_back({x, y});
    }
    return out;
}

__int128 Cross(IPoint a, IPoint b) {
    return static_cast<__int128>(a.x) * b.y - static_cast<__int128>(a.y) * b.x;
}
__int128 Dot(IPoint a, IPoint b) {
    return static_cast<__int128>(a.x) * b.x + static_cast<__int128>(a.y) * b.y;
}

// The pen's part of a pie: the arc's pixels, and the radials from the centre to the arc's
// first pixel and from its last one back.
template <class Arc>
void StrokePie(SpanTarget &target, QRgb pen, const Arc &arc, IPoint centre, IPoint first,
               IPoint last) {
    target.setColor(pen);
    for (const auto &s : arc)
        target.span(s.p.y, s.p.x, s.p.x + 1);
    DrawLine(target, centre, first);
    DrawLine(target, last, centre);
}

// The brush's part: the polygon through the centre and the arc's pixels in order.
template <class Arc>
void FillSector(SpanTarget &target, QRgb brush, const Arc &arc, IPoint centre) {
    thread_local std::vector<IPoint> keptPolygon;
    std::vector<IPoint> &polygon = keptPolygon;
    polygon.clear();
    polygon.push_back(centre);
    for (const auto &s : arc)
        polygon.push_back(s.p);
    target.setColor(brush);
    FillPolygon(target, polygon);
}

// Boxes one or two pixels wide or high, whose ellipse lies in the middle pixel's row and the
// row above it: every outline pixel lies along an axis, so the arc is decided by directions
// with a hair of turn to break their ties (see raster_pie.h).
struct FlatDir {
    IPoint v;     // y upwards
    int hair = 0; // -1, 0 or 1: a hair clockwise of v, along it, a hair counter-clockwise
};

// Whether a's direction from east, counter-clockwise in [0, 2 pi), is smaller than b's. A hair
// clockwise of east comes last of all.
bool FlatLess(const FlatDir &a, const FlatDir &b) {
    auto half = [](const FlatDir &d) {
        if (d.v.y == 0 && d.v.x > 0) return d.hair < 0 ? 2 : 0;
        return d.v.y > 0 ? 0 : 1;
    };
    const int ha = half(a), hb = half(b);
    if (ha != hb) return ha < hb;
    if (const __int128 c = Cross(a.v, b.v)) return c > 0;
    return a.hair < b.hair;
}

// A pie in a box one or two pixels wide or high (see PaintPie).
void PaintFlatPie(SpanTarget &target, const std::vector<IPoint> &outline, IPoint centre,
                  std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, IPoint p3,
                  IPoint p4, std::optional<QRgb> pen, std::optional<QRgb> brush) {
    // A radial along an axis is turned a hair: along the row towards the north, along the
    // column towards the east.
    auto radial = [&](IPoint p) {
        FlatDir d{{p.x - centre.x, centre.y - p.y}};
        if (d.v.x == 0 && d.v.y == 0) d.v = {1, 0};
        if (d.v.y == 0) d.hair = d.v.x > 0 ? 1 : -1;
        if (d.v.x == 0) d.hair = d.v.y > 0 ? -1 : 1;
        return d;
    };
    const FlatDir from = radial(p3), to = radial(p4);
    // Turned counter-clockwise from the first radial, a before b.
    auto turnLess = [&](const FlatDir &a, const FlatDir &b) {
        const bool aOn = !FlatLess(a, from), bOn = !FlatLess(b, from);
        if (aOn != bOn) return aOn;
        return FlatLess(a, b);
    };
    auto swept = [&](const FlatDir &d) { return turnLess(d, to); };
    const bool whole =
        Cross(from.v, to.v) == 0 && Dot(from.v, to.v) > 0; // radials in the same direction
    // The outline pixels' directions: in the upper row east right of the middle column and
    // west left of it, both a hair towards the north, and north above the middle pixel (west
    // as well in a box of odd width); in the middle pixel's row west and east a hair towards
    // the south. The middle pixel itself has none.
    struct Entry {
        IPoint p;
        FlatDir d;
    };
    thread_local std::vector<Entry> kept;
    std::vector<Entry> &all = kept;
    all.clear();
    const bool oddWidth = (r - l) % 2 != 0;
    // In a box one row high the pixels east of the middle pixel lie along a first radial
    // pointing east, so that they start the arc.
    const FlatDir east = b - t == 1 && from.v.y == 0 && from.v.x > 0 ? from : FlatDir{{1, 0}, -1};
    for (const IPoint &p : outline) {
        if (p.y == centre.y) {
            if (p.x < centre.x) all.push_back({p, {{-1, 0}, 1}});
            if (p.x > centre.x) all.push_back({p, east});
        } else if (p.x > centre.x) {
            all.push_back({p, {{1, 0}, 1}});
        } else if (p.x < centre.x) {
            all.push_back({p, {{-1, 0}, -1}});
        } else {
            all.push_back({p, {{0, 1}, 0}});
            if (oddWidth) all.push_back({p, {{-1, 0}, -1}});
        }
    }
    if (all.empty()) return; // the middle pixel alone
    thread_local std::vector<Entry> keptArc;
    std::vector<Entry> &arc = keptArc;
    arc.clear();
    for (const Entry &e : all)
        if (whole || swept(e.d)) arc.push_back(e);
    if (arc.empty()) {
        // A sweep that holds no outline pixel draws nothing when it holds an axis's own
        // direction, and otherwise the whole ellipse.
        constexpr IPoint kAxes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const IPoint &axis : kAxes)
            if (swept(FlatDir{axis})) return;
        arc = all;
    }
    // In the order of the sweep; pixels of one direction in the order the ellipse's exact
    // centre sees them.
    auto exact = [&](IPoint p) { return IPoint{2 * p.x - (l + r - 1), (t + b - 1) - 2 * p.y}; };
    std::stable_sort(arc.begin(), arc.end(), [&](const Entry &u, const Entry &w) {
        if (turnLess(u.d, w.d)) return true;
        if (turnLess(w.d, u.d)) return false;
        return Cross(exact(u.p), exact(w.p)) > 0;
    });
    if (brush) FillSector(target, *brush, arc, centre);
    if (pen) StrokePie(target, *pen, arc, centre, arc.front().p, arc.back().p);
}

// A pie in a box at least three pixels wide and high (see PaintPie).
void PaintRoundPie(SpanTarget &target, const EllipseRows &ellipse, std::int64_t l, std::int64_t t,
                   std::int64_t r, std::int64_t b, IPoint centre, IPoint p3, IPoint p4,
                   std::optional<QRgb> pen, std::optional<QRgb> brush) {
    const std::vector<IPoint> outline = Outline(ellipse);
    // Directions with y upwards: a radial's from the centre pixel (one through that pixel
    // points east); an outline pixel's from the middle of its own half, `v`, and from the
    // ellipse's exact centre, `e` (doubled, so that it is whole).
    auto radial = [&](IPoint p) {
        const IPoint d{p.x - centre.x, centre.y - p.y};
        return d.x == 0 && d.y == 0 ? IPoint{1, 0} : d;
    };
    const IPoint d3 = radial(p3), d4 = radial(p4);
    auto along = [](IPoint d, IPoint v) { return Cross(d, v) == 0 && Dot(d, v) > 0; };
    const bool evenWidth = (r - l) % 2 == 0, evenHeight = (b - t) % 2 == 0;
    // A pixel along a radial counts as lying just after it (counter-clockwise) in the upper
    // half, on the middle row's west end and on the east end as the first radial's pixel; just
    // before it anywhere else.
    auto after = [&](IPoint p, IPoint v, bool first) {
        return p.y < centre.y || (v.y == 0 && v.x < 0) || (first && !evenHeight && p.y == centre.y);
    };
    // Where a direction lies counter-clockwise from the first radial: in the half turn up to
    // the opposite direction (0) or in the other one (1).
    auto half = [&](IPoint v) { return Cross(d3, v) > 0 ? 0 : 1; };
    const bool same = along(d3, d4);
    const int half4 = half(d4);
    struct Seen {
        IPoint p, v, e;
        std::uint8_t rank; // 0 along the first radial just after it, 2 just before it, else 1
        std::uint8_t half;
    };
    thread_local std::vector<Seen> keptArc;
    std::vector<Seen> &arc = keptArc;
    arc.clear();
    bool whole = same;
    for (int pass = 0; pass < 2 && arc.empty(); ++pass) {
        for (const IPoint &p : outline) {
            const std::int64_t ox = evenWidth && p.x < centre.x ? centre.x - 1 : centre.x;
            const std::int64_t oy = evenHeight && p.y < centre.y ? centre.y - 1 : centre.y;
            const IPoint v{p.x - ox, oy - p.y};
            if (v.x == 0 && v.y == 0) continue; // the centre pixel has no direction
            const IPoint e{2 * p.x - (l + r - 1), (t + b - 1) - 2 * p.y};
            Seen s{p, v, e, 1, 0};
            if (along(d3, v))
                s.rank = after(p, v, true) ? 0 : 2;
            else
                s.half = static_cast<std::uint8_t>(half(v));
            bool in = whole;
            if (!in) {
                if (along(d4, v))
                    in = !after(p, v, false);
                else if (s.rank != 1)
                    in = s.rank == 0;
                else
                    in = s.half != half4 ? s.half < half4 : Cross(v, d4) > 0;
            }
            if (in) arc.push_back(s);
        }
        // No pixel in the sweep: the pie is the whole ellipse, from the first radial round.
        whole = true;
    }
    if (arc.empty()) return;
    // The arc's order counter-clockwise from the first radial. Pixels in the same direction
    // from their halves' middles go by their directions from the exact centre, and else keep
    // the outline's order (rows downwards, each left to right).
    auto order = [](const Seen &u, const Seen &w) {
        if (u.rank != w.rank) return u.rank < w.rank ? -1 : 1;
        if (u.rank == 1) {
            if (u.half != w.half) return u.half < w.half ? -1 : 1;
            const __int128 c = Cross(u.v, w.v);
            if (c != 0) return c > 0 ? -1 : 1;
        }
        const __int128 c = Cross(u.e, w.e);
        return c > 0 ? -1 : c < 0 ? 1 : 0;
    };
    // Both radials pointing east along a middle row: its east end both starts and ends the arc.
    const bool eastTwice = same && !evenHeight && d3.y == 0 && d3.x > 0;
    auto strokes = [&](IPoint first, IPoint last) {
        if (pen) StrokePie(target, *pen, arc, centre, first, last);
    };
    if (!brush) {
        // Only the arc's first and last pixels matter: the radials end there.
        const Seen *first = &arc.front(), *last = first;
        for (const Seen &s : arc) {
            if (order(s, *first) < 0) first = &s;
            if (order(s, *last) >= 0) last = &s;
        }
        strokes(first->p, eastTwice && first->rank == 0 ? first->p : last->p);
        return;
    }
    std::stable_sort(arc.begin(), arc.end(),
                     [&](const Seen &u, const Seen &w) { return order(u, w) < 0; });
    if (eastTwice && arc.front().rank == 0) arc.push_back(arc.front());
    FillSector(target, *brush, arc, centre);
    strokes(arc.front().p, arc.back().p);
}
} // namespace

bool PaintPie(SpanTarget &target, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
              IPoint p3, IPoint p4, std::optional<QRgb> pen, std::optional<QRgb> brush) {
    if (r - l > kMaxPieSide || b - t > kMaxPieSide) return false;
    if (b <= t) return true; // no rows: no curve for a radial to meet
    const EllipseRows ellipse(l, t, r, b);
    const IPoint centre{(l + r) / 2 - ((l + r) % 2 < 0 ? 1 : 0),
                        (t + b) / 2 - ((t + b) % 2 < 0 ? 1 : 0)};
    if (r - l >= 3 && b - t >= 3) {
        PaintRoundPie(target, ellipse, l, t, r, b, centre, p3, p4, pen, brush);
        return true;
    }
    // A box one or two pixels wide or high: its ellipse lies in the middle pixel's row and the
    // row above it.
    PaintFlatPie(target, Outline(ellipse), centre, l, t, r, b, p3, p4, pen, brush);
    return true;
}

} // namespace vcl::qt
