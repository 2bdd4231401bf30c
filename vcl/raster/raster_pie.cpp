#include "vcl/raster/raster_pie.h"

#include "vcl/raster/raster_ellipse.h"
#include "vcl/raster/raster_polygon.h"
#include "vcl/system/wide_int.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vcl::qt {

namespace {

// Calls segment(y, x0, x1) for the ellipse's outline pixels, row by row downwards and each row
// left to right: the pixels of a row that lack a neighbour in the figure, one run or two.
// Nothing is stored.
template <class Segment>
void ForEachOutlineSegment(const EllipseRows &e, Segment segment, std::int64_t y0 = INT64_MIN,
                           std::int64_t y1 = INT64_MAX) {
    ForEachEllipseRow(e, y0, y1,
                      [&](std::int64_t y, std::int64_t x0, std::int64_t x1, std::int64_t in0,
                          std::int64_t in1) {
                          if (in0 > in1) {
                              segment(y, x0, x1);
                          } else {
                              segment(y, x0, in0 - 1);
                              segment(y, in1 + 1, x1);
                          }
                      });
}

// The outline pixels of row y (as ForEachOutlineSegment gives them) in the columns before
// `split` (`left`) or from it on, where `split` is the first column right of the middle one
// (or of the middle line, at an even width): one run on each side at most, since the ellipse
// is symmetric about its middle column. False when the row has none there.
bool HalfRun(const EllipseRows &e, std::int64_t y, bool left, std::int64_t split, std::int64_t &a,
             std::int64_t &b);

// Row runs of an ellipse, looked at from row to row downwards: each row's run is worked out
// once.
class RowWindow {
public:
    RowWindow(const EllipseRows &e, std::int64_t y) : e_(e), y_(y) {
        up_ = runOf(y - 1);
        here_ = runOf(y);
        down_ = runOf(y + 1);
    }
    std::int64_t y() const { return y_; }
    void next() {
        ++y_;
        up_ = here_;
        here_ = down_;
        down_ = runOf(y_ + 1);
    }
    // The current row's outline pixels in one half (see HalfRun).
    bool half(bool left, std::int64_t split, std::int64_t &a, std::int64_t &b) const {
        if (here_.x0 > here_.x1) return false;
        // The pixels with all four neighbours inside; none beside an empty row.
        const std::int64_t in0 = std::max({here_.x0 + 1, up_.x0, down_.x0});
        const std::int64_t in1 = std::min({here_.x1 - 1, up_.x1, down_.x1});
        if (left) {
            if (here_.x0 >= split) return false;
            a = here_.x0;
            b = std::min(in0 > in1 ? here_.x1 : in0 - 1, split - 1);
        } else {
            if (here_.x1 < split) return false;
            a = std::max(in0 > in1 ? here_.x0 : in1 + 1, split);
            b = here_.x1;
        }
        return true;
    }

private:
    // An empty run is 1 .. 0, so that the middle of a row beside it holds no inner pixel.
    struct Run {
        std::int64_t x0 = 1, x1 = 0;
    };
    Run runOf(std::int64_t y) const {
        Run r;
        if (!e_.row(y, r.x0, r.x1)) r = Run{};
        return r;
    }
    const EllipseRows &e_;
    std::int64_t y_;
    Run up_, here_, down_;
};

bool HalfRun(const EllipseRows &e, std::int64_t y, bool left, std::int64_t split, std::int64_t &a,
             std::int64_t &b) {
    return RowWindow(e, y).half(left, split, a, b);
}

// The outline pixels of the ellipse, in that order.
std::vector<IPoint> Outline(const EllipseRows &e) {
    std::vector<IPoint> out;
    ForEachOutlineSegment(e, [&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
        for (std::int64_t x = x0; x <= x1; ++x)
            out.push_back({x, y});
    });
    return out;
}

Int128 Cross(IPoint a, IPoint b) {
    return static_cast<Int128>(a.x) * b.y - static_cast<Int128>(a.y) * b.x;
}
Int128 Dot(IPoint a, IPoint b) {
    return static_cast<Int128>(a.x) * b.x + static_cast<Int128>(a.y) * b.y;
}

// Whether a pixel of an arc stands for the run of pixels from it to the next one.
template <class Pixel>
bool Joined(const Pixel &p) {
    if constexpr (requires { p.joined; })
        return p.joined;
    else
        return false;
}

// The pen's part of a pie: the arc's pixels, and the radials from the centre to the arc's
// first pixel and from its last one back.
template <class Arc>
void StrokePie(SpanTarget &target, QRgb pen, const Arc &arc, IPoint centre, IPoint first,
               IPoint last) {
    target.setColor(pen);
    // Neighbours on one row go out as one run.
    std::int64_t y = 0, x0 = 1, x1 = 0;
    bool joined = false; // the last pixel is joined to this one by the pixels between
    for (const auto &s : arc) {
        const bool join = joined;
        joined = Joined(s);
        if (s.p.y == y && (join || (s.p.x >= x0 - 1 && s.p.x <= x1 + 1))) {
            x0 = std::min(x0, s.p.x);
            x1 = std::max(x1, s.p.x);
            continue;
        }
        if (x0 <= x1) target.span(y, x0, x1 + 1);
        y = s.p.y;
        x0 = x1 = s.p.x;
    }
    if (x0 <= x1) target.span(y, x0, x1 + 1);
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
    // A point between two on its own row only joins two level edges, which fill nothing: the
    // polygon keeps the ends of each such stretch.
    const std::size_t n = std::size(arc);
    for (std::size_t i = 0; i < n; ++i) {
        const auto y = arc[i].p.y;
        if (i > 0 && i + 1 < n && arc[i - 1].p.y == y && arc[i + 1].p.y == y) continue;
        polygon.push_back(arc[i].p);
    }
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
    if (const Int128 c = Cross(a.v, b.v)) return c > 0;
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

// Cross and dot products of a radial (each part below 2^33) and a pixel's direction (below
// 2^18 within kMaxPieSide): below 2^52, so 64 bits hold them exactly.
std::int64_t SmallCross(IPoint a, IPoint b) { return a.x * b.y - a.y * b.x; }
std::int64_t SmallDot(IPoint a, IPoint b) { return a.x * b.x + a.y * b.y; }

// The sweep of a pie in a box at least three pixels wide and high (see PaintPie): which
// outline pixels lie in it and their order counter-clockwise from the first radial.
class RoundSweep {
public:
    struct Seen {
        IPoint p, v, e;
        std::uint8_t rank; // 0 along the first radial just after it, 2 just before it, else 1
        std::uint8_t half;
        // In a gathered arc: the pixels between this one and the next, on its row, are in the
        // arc too and were left out.
        bool joined;
    };

    RoundSweep(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, IPoint centre,
               IPoint p3, IPoint p4)
        : l_(l), t_(t), r_(r), b_(b), centre_(centre), d3_(radial(p3)), d4_(radial(p4)),
          evenWidth_((r - l) % 2 == 0), evenHeight_((b - t) % 2 == 0),
          same_(Cross(d3_, d4_) == 0 && Dot(d3_, d4_) > 0), half4_(Cross(d3_, d4_) > 0 ? 0 : 1) {}

    IPoint centre() const { return centre_; }
    // Whether row y's pixels point along the middle row (as seen from their halves' middles).
    bool level(std::int64_t y) const {
        const std::int64_t oy = evenHeight_ && y < centre_.y ? centre_.y - 1 : centre_.y;
        return oy == y;
    }
    // Which sides of the two radials' lines the pixel's direction lies on, as a code that is
    // the same for two pixels exactly when they lie on the same sides of both; 0 when it lies
    // along either line or has no direction.
    int sides(IPoint p) const {
        const IPoint v = direction(p);
        const std::int64_t f3 = SmallCross(d3_, v), f4 = SmallCross(d4_, v);
        if (f3 == 0 || f4 == 0) return 0;
        return (f3 > 0 ? 1 : 2) | (f4 > 0 ? 4 : 8);
    }
    // Whether the sweep lies inside the open half turn counter-clockwise from `from`.
    bool inside(IPoint from) const {
        return !same_ && Cross(from, d3_) > 0 && Cross(from, d4_) > 0 && Cross(d3_, d4_) > 0;
    }
    bool oddWidth() const { return !evenWidth_; }
    // Radials in the same direction sweep the whole ellipse.
    bool same() const { return same_; }
    // Both radials pointing east along a middle row: its east end both starts and ends the arc.
    bool eastTwice() const { return same_ && !evenHeight_ && d3_.y == 0 && d3_.x > 0; }

    // Directions with y upwards: an outline pixel's from the middle of its own half, `v`, and
    // from the ellipse's exact centre, `e` (doubled, so that it is whole). False for the centre
    // pixel, which has no direction.
    bool see(IPoint p, Seen &s) const {
        const IPoint v = direction(p);
        if (v.x == 0 && v.y == 0) return false;
        // Field by field: a whole new value built on the stack and copied costs a stall where
        // its parts are read back wider than they were written.
        s.p = p;
        s.v = v;
        s.e.x = 2 * p.x - (l_ + r_ - 1);
        s.e.y = (t_ + b_ - 1) - 2 * p.y;
        s.rank = 1;
        s.half = 0;
        s.joined = false;
        if (along(d3_, v))
            s.rank = after(p, v, true) ? 0 : 2;
        else
            s.half = SmallCross(d3_, v) > 0 ? 0 : 1;
        return true;
    }

    // Columns x .. the returned one (at most x1; columns of row y in one quarter of the box)
    // whose directions lie on the same sides of both radials and, on a middle row, of the
    // half's middle: all in the sweep (`in`) or all out of it, all at or after the first radial
    // (`after`: along it just after it, or less than half a turn on) or none, and in the
    // sweep's order one after the other, so that the first and the last of them are the least
    // and the greatest.
    std::int64_t piece(std::int64_t y, std::int64_t x, std::int64_t x1, bool whole, bool &in,
                       bool &afterFirst) const {
        const IPoint p{x, y}, v = direction(p);
        const std::int64_t f3 = SmallCross(d3_, v), f4 = SmallCross(d4_, v);
        std::int64_t end = std::min(SameSideUpTo(f3, -d3_.y, x, x1), SameSideUpTo(f4, -d4_.y, x, x1));
        if (v.y == 0 && v.x <= 0) end = std::min(end, x - v.x - (v.x < 0 ? 1 : 0));
        in = afterFirst = false;
        if (v.x == 0 && v.y == 0) return end; // the centre pixel has no direction
        const bool along3 = f3 == 0 && SmallDot(d3_, v) > 0;
        const std::uint8_t rank = along3 ? (after(p, v, true) ? 0 : 2) : 1;
        const std::uint8_t half = !along3 && f3 <= 0 ? 1 : 0;
        afterFirst = rank == 0 || (rank == 1 && half == 0);
        if (whole)
            in = true;
        else if (f4 == 0 && SmallDot(d4_, v) > 0)
            in = !after(p, v, false);
        else if (rank != 1)
            in = rank == 0;
        else
            in = half != half4_ ? half < half4_ : f4 < 0;
        return end;
    }

    // Whether the pixel lies in the sweep; with `whole` every pixel does.
    bool in(const Seen &s, bool whole) const {
        if (whole) return true;
        if (along(d4_, s.v)) return !after(s.p, s.v, false);
        if (s.rank != 1) return s.rank == 0;
        return s.half != half4_ ? s.half < half4_ : SmallCross(s.v, d4_) > 0;
    }

    // The order, and among pixels that it holds equal the outline's (rows downwards, each left
    // to right): the least and the greatest are then the arc's first and last pixels whatever
    // order they are looked at in.
    static int total(const Seen &u, const Seen &w) {
        if (const int c = order(u, w)) return c;
        if (u.p.y != w.p.y) return u.p.y < w.p.y ? -1 : 1;
        return u.p.x < w.p.x ? -1 : u.p.x > w.p.x ? 1 : 0;
    }

    // The arc's order counter-clockwise from the first radial. Pixels in the same direction
    // from their halves' middles go by their directions from the exact centre, and else keep
    // the outline's order (rows downwards, each left to right).
    static int order(const Seen &u, const Seen &w) {
        if (u.rank != w.rank) return u.rank < w.rank ? -1 : 1;
        if (u.rank == 1) {
            if (u.half != w.half) return u.half < w.half ? -1 : 1;
            const std::int64_t c = SmallCross(u.v, w.v);
            if (c != 0) return c > 0 ? -1 : 1;
        }
        const std::int64_t c = SmallCross(u.e, w.e);
        return c > 0 ? -1 : c < 0 ? 1 : 0;
    }

private:
    IPoint direction(IPoint p) const {
        const std::int64_t ox = evenWidth_ && p.x < centre_.x ? centre_.x - 1 : centre_.x;
        const std::int64_t oy = evenHeight_ && p.y < centre_.y ? centre_.y - 1 : centre_.y;
        return {p.x - ox, oy - p.y};
    }
    // The last column from x on, up to x1, whose direction lies on the same side of a radial
    // as column x's, whose cross product with the radial is f, or along it as column x's does;
    // the cross product changes by `step` from one column to the next.
    static std::int64_t SameSideUpTo(std::int64_t f, std::int64_t step, std::int64_t x,
                                     std::int64_t x1) {
        if (f == 0) return step == 0 ? x1 : x;
        if (step == 0 || (f > 0) == (step > 0)) return x1;
        // Most runs end before they reach the radial: no division for them.
        const std::int64_t f1 = f + step * (x1 - x);
        if (f1 != 0 && (f1 > 0) == (f > 0)) return x1;
        const std::int64_t af = f < 0 ? -f : f, as = step < 0 ? -step : step;
        return std::min(x1, x + (af + as - 1) / as - 1);
    }
    // A radial's direction from the centre pixel; one through that pixel points east.
    IPoint radial(IPoint p) const {
        const IPoint d{p.x - centre_.x, centre_.y - p.y};
        return d.x == 0 && d.y == 0 ? IPoint{1, 0} : d;
    }
    static bool along(IPoint d, IPoint v) { return SmallCross(d, v) == 0 && SmallDot(d, v) > 0; }
    // A pixel along a radial counts as lying just after it (counter-clockwise) in the upper
    // half, on the middle row's west end and on the east end as the first radial's pixel; just
    // before it anywhere else.
    bool after(IPoint p, IPoint v, bool first) const {
        return p.y < centre_.y || (v.y == 0 && v.x < 0) ||
               (first && !evenHeight_ && p.y == centre_.y);
    }

    std::int64_t l_, t_, r_, b_;
    IPoint centre_, d3_, d4_;
    bool evenWidth_, evenHeight_, same_;
    int half4_;
};

// The outline of a pie without a fill: the arc's pixels, written as runs while the outline is
// walked once, and the radials to the arc's first and last pixels, the least and the greatest
// in the sweep's order. Nothing is stored or sorted.
//
// The sweep's order is the outline's own order round the ellipse from the first radial: up the
// upper right quarter (rows upwards, each right to left), down the upper left one (rows
// downwards, each right to left), down the lower left one (each left to right) and up the lower
// right one (each left to right); the middle column of a box of odd width counts as left, the
// middle row of a box of odd height as lower. So the arc's first pixel follows one that is out
// of the sweep or before the first radial, and its last one precedes such a pixel, or they are
// a quarter's first or last: only such pixels are compared. Runs of pixels on the same sides of
// both radials are in or out of the sweep together, so each run is looked at at its two ends.
void StrokeRoundPie(SpanTarget &target, QRgb pen, const EllipseRows &ellipse,
                    const RoundSweep &sweep, bool small) {
    target.setColor(pen);
    const IPoint centre = sweep.centre();
    const std::int64_t split = centre.x + (sweep.oddWidth() ? 1 : 0); // left: columns before it
    bool whole = sweep.same();
    // Where a pixel lies: in the sweep, and at or after the first radial.
    struct Mark {
        bool in = false, after = false;
        std::int64_t x = 0;
    };
    struct Quarter {
        bool any = false;
        Mark left, right; // the ends of its last row
        std::int64_t y = 0;
    };
    for (int pass = 0; pass < 2; ++pass) {
        bool any = false, anyIn = false;
        RoundSweep::Seen first{}, last{}, s{};
        auto consider = [&](const Mark &m, std::int64_t y) {
            if (!m.in || !sweep.see({m.x, y}, s)) return;
            if (!any) {
                first = last = s;
                any = true;
                return;
            }
            if (RoundSweep::total(s, first) < 0) first = s;
            if (RoundSweep::total(s, last) > 0) last = s;
        };
        auto differ = [](const Mark &a, const Mark &b) {
            return a.in != b.in || a.after != b.after;
        };
        Quarter quarters[4]; // upper right, upper left, lower left, lower right
        // Columns a .. b of row y, all in one quarter.
        auto part = [&](Quarter &q, bool rightOverLeft, std::int64_t y, std::int64_t a,
                        std::int64_t b) {
            std::int64_t run = a; // the first column of the run of arc pixels being gathered
            Mark left, previous;
            for (std::int64_t x = a; x <= b;) {
                Mark start;
                start.x = x;
                const std::int64_t end = sweep.piece(y, x, b, whole, start.in, start.after);
                if (x == a) {
                    left = start;
                } else if (small || differ(start, previous)) {
                    consider(previous, y);
                    consider(start, y);
                }
                if (start.in) {
                    anyIn = true;
                } else {
                    if (run < x) target.span(y, run, x);
                    run = end + 1;
                }
                previous = start;
                previous.x = end;
                x = end + 1;
            }
            if (run <= b) target.span(y, run, b + 1);
            // Rows of a quarter follow each other at one end: the right end of the row above and
            // the left end of the one below in the upper right and lower left quarters, the other
            // ends in the others.
            const Mark &above = rightOverLeft ? q.right : q.left;
            const Mark &here = rightOverLeft ? left : previous;
            if (!q.any || small) { // a quarter's first row
                consider(left, y);
                consider(previous, y);
            }
            if (q.any && (small || differ(above, here))) {
                consider(above, q.y);
                consider(here, y);
            }
            q = Quarter{true, left, previous, y};
        };
        // The upper rows' directions lie in the upper half turn (east and west included), the
        // lower rows' in the lower one, the left columns' in the western one and the right
        // columns' in the eastern one: a sweep inside the other half turn leaves them out.
        const bool left = whole || !sweep.inside({0, -1}), right = whole || !sweep.inside({0, 1});
        const std::int64_t rows0 = std::max(ellipse.top(), whole || !sweep.inside({-1, 0}) ? INT64_MIN : centre.y);
        const std::int64_t rows1 =
            std::min(ellipse.bottom() - 1, whole || !sweep.inside({1, 0}) ? INT64_MAX : centre.y - 1);
        // A quarter's rows y0 .. y1, downwards. Its pixels' directions turn one way along the
        // outline's order, so where the ends of two of its rows lie on the same sides of both
        // radials, so does every pixel of the rows between: those rows are the arc's whole or
        // not at all, and hold neither of its ends. Rows are looked at one by one only where a
        // radial crosses the quarter, found by halving; the others are written (or left out)
        // whole, within the target's rows.
        const QRect &clip = target.clip();
        auto quarter = [&](Quarter &q, bool rightOverLeft, bool leftHalf, std::int64_t y0,
                           std::int64_t y1) {
            if (y0 > y1) return;
            int lastCode = -1; // the sides code of the last row walked pixel by pixel
            auto walk = [&](std::int64_t y, int code) {
                lastCode = code;
                std::int64_t a = 0, b = 0;
                if (HalfRun(ellipse, y, leftHalf, split, a, b)) part(q, rightOverLeft, y, a, b);
            };
            // The sides code of both ends of row y's run, 0 where they differ or it has none.
            auto sidesOf = [&](std::int64_t y) {
                std::int64_t a = 0, b = 0;
                if (!HalfRun(ellipse, y, leftHalf, split, a, b)) return 0;
                const int code = sweep.sides({a, y});
                return code == sweep.sides({b, y}) ? code : 0;
            };
            // Rows ya .. yb - 1 that lie as the last row walked: the arc's if that one was, and
            // the quarter's last row looked at is then yb - 1.
            auto alike = [&](std::int64_t ya, std::int64_t yb) {
                std::int64_t a = 0, b = 0;
                if (q.left.in) {
                    anyIn = true;
                    const std::int64_t from = std::max<std::int64_t>(ya, clip.top());
                    const std::int64_t end = std::min<std::int64_t>(yb, clip.bottom() + 1);
                    if (from < end)
                        for (RowWindow rows(ellipse, from);; rows.next()) {
                            if (rows.half(leftHalf, split, a, b)) target.span(rows.y(), a, b + 1);
                            if (rows.y() + 1 >= end) break;
                        }
                }
                HalfRun(ellipse, yb - 1, leftHalf, split, a, b);
                q.left.x = a;
                q.right.x = b;
                q.y = yb - 1;
            };
            auto one = [&](std::int64_t y, int code) {
                if (code != 0 && code == lastCode)
                    alike(y, y + 1);
                else
                    walk(y, code);
            };
            // Rows ya + 1 .. yb - 1, in order, row ya having been looked at.
            auto between = [&](auto &self, std::int64_t ya, int codeA, std::int64_t yb, int codeB) -> void {
                if (yb - ya < 2) return;
                if (codeA != 0 && codeA == codeB) {
                    alike(ya + 1, yb);
                    return;
                }
                const std::int64_t mid = ya + (yb - ya) / 2;
                const int codeMid = sidesOf(mid);
                self(self, ya, codeA, mid, codeMid);
                one(mid, codeMid);
                self(self, mid, codeMid, yb, codeB);
            };
            const int code0 = sidesOf(y0);
            walk(y0, code0);
            if (y1 == y0) return;
            const int code1 = sidesOf(y1);
            between(between, y0, code0, y1, code1);
            one(y1, code1);
        };
        if (right) quarter(quarters[0], true, false, rows0, std::min(rows1, centre.y - 1));
        if (left) quarter(quarters[1], false, true, rows0, std::min(rows1, centre.y - 1));
        if (left) quarter(quarters[2], true, true, std::max(rows0, centre.y), rows1);
        if (right) quarter(quarters[3], false, false, std::max(rows0, centre.y), rows1);
        for (const Quarter &q : quarters) { // a quarter's last row
            if (!q.any) continue;
            consider(q.left, q.y);
            consider(q.right, q.y);
        }
        if (anyIn && !any) { // cannot happen; the sweep's order is then looked at everywhere
            small = true;
            --pass;
            continue;
        }
        if (any) {
            DrawLine(target, centre, first.p);
            DrawLine(target, sweep.eastTwice() && first.rank == 0 ? first.p : last.p, centre);
            return;
        }
        // No pixel in the sweep: the pie is the whole ellipse, from the first radial round.
        whole = true;
    }
}

// The arc of a pie with a fill in a box at least three pixels wide and high: the outline's
// pixels that lie in the sweep (all of them with `whole`), gathered quarter by quarter in the
// outline's own order round the ellipse (see StrokeRoundPie). A row whose ends lie on the same
// sides of both radials is in the sweep or out of it whole, the same as any other such row;
// only the others are looked at pixel by pixel. With `ends`, such a row off the middle lines
// (where its pixels' directions differ, so that they follow each other in the sweep's order)
// keeps only its first and last pixel, the first marked as joined to the last.
void GatherArc(const EllipseRows &ellipse, const RoundSweep &sweep, bool whole, bool ends,
               std::vector<RoundSweep::Seen> &arc) {
    const IPoint centre = sweep.centre();
    const std::int64_t split = centre.x + (sweep.oddWidth() ? 1 : 0);
    const bool left = whole || !sweep.inside({0, -1}), right = whole || !sweep.inside({0, 1});
    const bool upper = whole || !sweep.inside({-1, 0}), lower = whole || !sweep.inside({1, 0});
    signed char inBySides[16]; // -1 not yet known
    std::fill(std::begin(inBySides), std::end(inBySides), static_cast<signed char>(-1));
    RoundSweep::Seen s{};
    auto row = [&](std::int64_t y, bool leftHalf, bool rightToLeft) {
        std::int64_t a = 0, b = 0;
        if (!HalfRun(ellipse, y, leftHalf, split, a, b)) return;
        const int code = sweep.sides({a, y});
        const bool alike = code != 0 && code == sweep.sides({b, y});
        if (alike && inBySides[code] == 0) return;
        const std::int64_t step = rightToLeft ? -1 : 1;
        if (alike && ends && b - a >= 2 && !sweep.level(y) && inBySides[code] == 1) {
            sweep.see({rightToLeft ? b : a, y}, s);
            s.joined = true;
            arc.push_back(s);
            sweep.see({rightToLeft ? a : b, y}, s);
            arc.push_back(s);
            return;
        }
        for (std::int64_t x = rightToLeft ? b : a, k = b - a; k >= 0; x += step, --k) {
            if (!sweep.see({x, y}, s)) continue;
            if (alike) {
                if (inBySides[code] < 0) {
                    inBySides[code] = sweep.in(s, whole) ? 1 : 0;
                    if (inBySides[code] == 0) return;
                }
                arc.push_back(s);
            } else if (sweep.in(s, whole)) {
                arc.push_back(s);
            }
        }
    };
    const std::int64_t top = ellipse.top(), bottom = ellipse.bottom() - 1;
    if (upper && right) // upper right: rows upwards, each right to left
        for (std::int64_t y = std::min(bottom, centre.y - 1); y >= top; --y)
            row(y, false, true);
    if (upper && left) // upper left: rows downwards, each right to left
        for (std::int64_t y = top; y <= std::min(bottom, centre.y - 1); ++y)
            row(y, true, true);
    if (lower && left) // lower left: rows downwards, each left to right
        for (std::int64_t y = std::max(top, centre.y); y <= bottom; ++y)
            row(y, true, false);
    if (lower && right) // lower right: rows upwards, each left to right
        for (std::int64_t y = bottom; y >= std::max(top, centre.y); --y)
            row(y, false, false);
}

// A pie with a fill in a box at least three pixels wide and high (see PaintPie): the arc's
// pixels in the sweep's order make the sector's polygon.
void PaintRoundPie(SpanTarget &target, const EllipseRows &ellipse, const RoundSweep &sweep,
                   std::optional<QRgb> pen, QRgb brush) {
    thread_local std::vector<RoundSweep::Seen> keptArc;
    std::vector<RoundSweep::Seen> &arc = keptArc;
    arc.clear();
    bool whole = sweep.same();
    for (int pass = 0; pass < 2 && arc.empty(); ++pass) {
        GatherArc(ellipse, sweep, whole, true, arc);
        // No pixel in the sweep: the pie is the whole ellipse, from the first radial round.
        if (arc.empty()) whole = true;
    }
    if (arc.empty()) return;
    // The outline's order round the ellipse is the sweep's, started at the first radial; where
    // pixels come in another order (pixels of one direction, which the outline's order breaks
    // ties between, rows downwards and each left to right), all of them are gathered and
    // sorted.
    auto before = [](const RoundSweep::Seen &u, const RoundSweep::Seen &w) {
        return RoundSweep::total(u, w) < 0;
    };
    std::rotate(arc.begin(), std::min_element(arc.begin(), arc.end(), before), arc.end());
    if (!std::is_sorted(arc.begin(), arc.end(), before)) {
        arc.clear();
        GatherArc(ellipse, sweep, whole, false, arc);
        std::sort(arc.begin(), arc.end(), before);
    }
    if (sweep.eastTwice() && arc.front().rank == 0) arc.push_back(arc.front());
    FillSector(target, brush, arc, sweep.centre());
    if (pen) StrokePie(target, *pen, arc, sweep.centre(), arc.front().p, arc.back().p);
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
        const RoundSweep sweep(l, t, r, b, centre, p3, p4);
        if (brush)
            PaintRoundPie(target, ellipse, sweep, pen, *brush);
        else if (pen)
            StrokeRoundPie(target, *pen, ellipse, sweep, r - l < 8 || b - t < 8);
        return true;
    }
    // A box one or two pixels wide or high: its ellipse lies in the middle pixel's row and the
    // row above it.
    PaintFlatPie(target, Outline(ellipse), centre, l, t, r, b, p3, p4, pen, brush);
    return true;
}

} // namespace vcl::qt
