#include "vcl/qt/raster_pie.h"

#include "vcl/qt/raster_ellipse.h"
#include "vcl/qt/raster_polygon.h"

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

// Boxes whose ellipse lies in the middle pixel's row and the row above it (two rows high, or
// one or two columns wide): every outline pixel lies along an axis, so the arc is decided by
// directions with a hair of turn to break their ties (see raster_pie.h).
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

bool PaintFlatPie(SpanTarget &target, const std::vector<IPoint> &outline, IPoint centre,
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
    for (const IPoint &p : outline) {
        if (p.y == centre.y) {
            if (p.x < centre.x) all.push_back({p, {{-1, 0}, 1}});
            if (p.x > centre.x) all.push_back({p, {{1, 0}, -1}});
        } else if (p.x > centre.x) {
            all.push_back({p, {{1, 0}, 1}});
        } else if (p.x < centre.x) {
            all.push_back({p, {{-1, 0}, -1}});
        } else {
            all.push_back({p, {{0, 1}, 0}});
            if (oddWidth) all.push_back({p, {{-1, 0}, -1}});
        }
    }
    if (all.empty()) return true; // the middle pixel alone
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
            if (swept(FlatDir{axis})) return true;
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
    return true;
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
    const std::vector<IPoint> outline = Outline(ellipse);
    if (outline.empty()) return true;
    if (b - t == 2 || r - l <= 2) {
        const bool flat = std::all_of(outline.begin(), outline.end(), [&](const IPoint &p) {
            return p.y == centre.y || p.y == centre.y - 1;
        });
        if (flat) return PaintFlatPie(target, outline, centre, l, t, r, b, p3, p4, pen, brush);
    }
    // Directions with y upwards, compared first as seen from the centre pixel and then, where
    // those agree, as seen from the ellipse's exact centre. The radials run from the centre
    // pixel; an outline pixel is seen from the middle of its own half: in a box an even number
    // of pixels wide the left half's middle column is the one left of the centre pixel's, and
    // likewise the upper half's middle row in a box an even number high.
    struct Dir {
        IPoint c, e; // from the centre pixel (or its half's middle), doubled from the centre
        // Where its turn from the first radial lies (see below), worked out once.
        std::int8_t rank = 1;
        bool secondC = false, secondE = false;
    };
    const bool evenWidth = (r - l) % 2 == 0, evenHeight = (b - t) % 2 == 0;
    auto exact = [&](IPoint p) { return IPoint{2 * p.x - (l + r - 1), (t + b - 1) - 2 * p.y}; };
    auto radial = [&](IPoint p) {
        Dir d{{p.x - centre.x, centre.y - p.y}, exact(p)};
        if (d.c.x == 0 && d.c.y == 0) d.c = {1, 0};
        if (d.e.x == 0 && d.e.y == 0) d.e = {1, 0};
        return d;
    };
    Dir d3 = radial(p3), d4 = radial(p4);
    // Radials in the same direction from the centre pixel sweep the whole ellipse.
    bool whole = Cross(d3.c, d4.c) == 0 && Dot(d3.c, d4.c) > 0;
    // Radials whose order the two views disagree on: from the centre pixel the second lies
    // just counter-clockwise of the first, from the exact centre just clockwise of it.
    auto atCentre = [&](IPoint p) { return p.x == centre.x && p.y == centre.y; };
    const bool crossed = !atCentre(p3) && !atCentre(p4) && Cross(d3.c, d4.c) > 0 &&
                         Dot(d3.c, d4.c) > 0 && Cross(d3.e, d4.e) < 0 && Dot(d3.e, d4.e) > 0;
    if (whole) d3 = d4;
    const bool sameDir = whole;
    // Turns counter-clockwise from the first radial, in [0, 2 pi): a direction along the
    // radial itself comes first. Compared exactly: the half turn a direction lies in, then
    // the cross product. A direction along the first radial as seen from the centre pixel
    // comes just after it (rank 0) or, when the exact centre sees it clockwise of the radial,
    // just before it, last of all (rank 2).
    auto keyed = [&](Dir d) {
        auto second = [](IPoint from, IPoint v) {
            const __int128 c = Cross(from, v);
            return !(c > 0 || (c == 0 && Dot(from, v) > 0));
        };
        d.secondC = second(d3.c, d.c);
        d.secondE = second(d3.e, d.e);
        const bool alongFirst = Cross(d3.c, d.c) == 0 && Dot(d3.c, d.c) > 0;
        d.rank = !alongFirst ? 1 : Cross(d3.e, d.e) < 0 ? 2 : 0;
        return d;
    };
    auto dir = [&](IPoint p) {
        const std::int64_t ox = evenWidth && p.x < centre.x ? centre.x - 1 : centre.x;
        const std::int64_t oy = evenHeight && p.y < centre.y ? centre.y - 1 : centre.y;
        return keyed(Dir{{p.x - ox, oy - p.y}, exact(p)});
    };
    d3 = keyed(d3);
    d4 = keyed(d4);
    auto sign = [](__int128 c) { return c > 0 ? -1 : c < 0 ? 1 : 0; };
    // -1, 0 or 1 as u's turn is less than, equal to or greater than w's.
    auto order = [&](const Dir &u, const Dir &w) {
        if (u.rank != w.rank) return u.rank < w.rank ? -1 : 1;
        if (u.rank == 1) {
            if (u.secondC != w.secondC) return u.secondC ? 1 : -1;
            if (const int o = sign(Cross(u.c, w.c))) return o;
        }
        if (u.secondE != w.secondE) return u.secondE ? 1 : -1;
        return sign(Cross(u.e, w.e));
    };
    // -1, 0 or 1 as v comes before the second radial, along it or after it. A direction along
    // it as seen from the centre pixel is placed by the exact centre's view of the two.
    auto versusEnd = [&](const Dir &v) {
        if (Cross(d4.c, v.c) == 0 && Dot(d4.c, v.c) > 0) {
            const __int128 c = Cross(d4.e, v.e);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        return order(v, d4);
    };
    // The arc: the outline pixels that come before the second radial.
    auto centred = [](const Dir &v) { return v.e.x == 0 && v.e.y == 0; };
    auto inArc = [&](const Dir &v) { return !centred(v) && versusEnd(v) < 0; };
    // Only pixels strictly between the radials as seen from the centre pixel make an arc of
    // their own. Without any, the pixels along the second radial that the exact centre does
    // not see before it make the arc (both radials end there); without those either, the pie
    // is the whole ellipse.
    auto alongC = [](IPoint radial, IPoint v) {
        return Cross(radial, v) == 0 && Dot(radial, v) > 0;
    };
    // Each outline pixel is looked at once: its direction and where it lies. The buffers are
    // kept from pie to pie, so that a pie allocates nothing once they have grown.
    enum : std::uint8_t { Centre, Between, AlongBefore, AlongAfter, Outside };
    struct Seen {
        IPoint p;
        Dir v;
        std::uint8_t where;
    };
    thread_local std::vector<Seen> keptSeen;
    std::vector<Seen> &seen = keptSeen;
    seen.clear();
    bool between = false, alongAfter = false;
    for (const IPoint &p : outline) {
        const Dir v = dir(p);
        std::uint8_t where = Outside;
        if (centred(v)) { // the centre itself has no direction
            where = Centre;
        } else if (!whole && alongC(d4.c, v.c)) {
            const bool before = Cross(d4.e, v.e) < 0;
            where = before ? AlongBefore : AlongAfter;
            alongAfter = alongAfter || !before;
        } else if (whole || inArc(v)) {
            where = Between;
            between = between || whole || !alongC(d3.c, v.c);
        }
        seen.push_back({p, v, where});
    }
    // Crossed radials without pixels strictly between them: the arc is the pixels along the
    // second radial that the exact centre does not see after it and those along the first
    // that it sees after that one; without any, the pie is the whole ellipse.
    auto crossedArc = [&](const Seen &s) {
        if (s.where == Centre) return false;
        return (alongC(d4.c, s.v.c) && Cross(d4.e, s.v.e) <= 0) ||
               (alongC(d3.c, s.v.c) && Cross(d3.e, s.v.e) > 0);
    };
    bool along = false, alongCrossed = false;
    if (!whole && !between) {
        if (crossed)
            alongCrossed = std::any_of(seen.begin(), seen.end(), crossedArc);
        else
            along = alongAfter;
        whole = !along && !alongCrossed;
    }
    // A box one row high: its pixels left of the centre pixel all point west, those right of
    // it east. A radial along the row counts, from the exact centre, as turned a hair
    // clockwise (westwards, and eastwards as the first radial) or counter-clockwise (eastwards
    // as the second), one along the column as turned a hair towards the east. The run of a
    // side whose direction the sweep holds is in the arc; with neither, a sweep across the
    // column draws nothing, any other the whole row.
    int flat = 0; // bit 1: the run left of the centre pixel, bit 2: the one right of it
    if (b - t == 1 && !sameDir) {
        constexpr std::int64_t kLong = std::int64_t(1) << 40;
        auto tilted = [&](IPoint e, bool first) {
            if (e.y == 0) return IPoint{e.x > 0 ? kLong : -kLong, e.x > 0 && first ? -1 : 1};
            if (e.x == 0) return IPoint{1, e.y > 0 ? kLong : -kLong};
            return e;
        };
        const IPoint from = tilted(d3.e, true), to = tilted(d4.e, false);
        auto swept = [&](IPoint u) {
            const bool afterFrom = Cross(from, u) > 0, beforeTo = Cross(u, to) > 0;
            return Cross(from, to) > 0 ? afterFrom && beforeTo : afterFrom || beforeTo;
        };
        flat = (swept({-1, 0}) ? 1 : 0) | (swept({1, 0}) ? 2 : 0);
        whole = !flat;
        if (!flat && (swept({0, 1}) || swept({0, -1}))) return true;
    }
    // The centre pixel itself, which has no direction, never belongs to the arc.
    auto taken = [&](const Seen &s) {
        if (s.where == Centre) return false;
        if (whole) return true;
        if (flat) return s.p.x < centre.x ? (flat & 1) != 0 : s.p.x > centre.x && (flat & 2) != 0;
        if (along) return s.where == AlongAfter;
        if (alongCrossed) return crossedArc(s);
        return s.where == Between || s.where == AlongBefore;
    };
    thread_local std::vector<Seen> keptArc;
    std::vector<Seen> &arc = keptArc;
    arc.clear();
    for (const Seen &s : seen)
        if (taken(s)) arc.push_back(s);
    if (arc.empty()) return true;
    // The pen: the arc, and the radials from the centre to its first pixel and from its last.
    auto strokes = [&](IPoint first, IPoint last) {
        if (pen) StrokePie(target, *pen, arc, centre, first, last);
    };
    // Without a fill only the arc's first and last pixels matter: the radials end there.
    // Pixels on the same ray from the centre tie; their order is the sort's, so a tie at
    // either end takes the sorted path below.
    if (!brush) {
        const Seen *first = &arc.front(), *last = first;
        bool firstTie = false, lastTie = false;
        for (const Seen &s : arc) {
            if (&s == &arc.front()) continue;
            const int f = order(s.v, first->v);
            if (f < 0) {
                first = &s;
                firstTie = false;
            } else if (f == 0) {
                firstTie = true;
            }
            const int g = order(s.v, last->v);
            if (g > 0) {
                last = &s;
                lastTie = false;
            } else if (g == 0) {
                lastTie = true;
            }
        }
        if (!firstTie && !lastTie) {
            strokes(first->p, last->p);
            return true;
        }
    }
    std::stable_sort(arc.begin(), arc.end(),
                     [&](const Seen &u, const Seen &w) { return order(u.v, w.v) < 0; });
    if (brush) FillSector(target, *brush, arc, centre);
    strokes(arc.front().p, arc.back().p);
    return true;
}

} // namespace vcl::qt
