#include "vcl/qt/raster_pie.h"

#include "vcl/qt/raster_ellipse.h"
#include "vcl/qt/raster_polygon.h"

#include <algorithm>
#include <cmath>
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

} // namespace

bool PaintPie(SpanTarget &target, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
              IPoint p3, IPoint p4, std::optional<QRgb> pen, std::optional<QRgb> brush) {
    if (r - l > kMaxPieSide || b - t > kMaxPieSide) return false;
    if (b <= t) return true; // no rows: no curve for a radial to meet
    const EllipseRows ellipse(l, t, r, b);
    const std::vector<IPoint> outline = Outline(ellipse);
    if (outline.empty()) return true;
    const IPoint centre{(l + r) / 2 - ((l + r) % 2 < 0 ? 1 : 0),
                        (t + b) / 2 - ((t + b) % 2 < 0 ? 1 : 0)};
    // Directions with y upwards, compared first as seen from the centre pixel and then, where
    // those agree, as seen from the ellipse's exact centre. The radials run from the centre
    // pixel; an outline pixel is seen from the middle of its own half: in a box an even number
    // of pixels wide the left half's middle column is the one left of the centre pixel's, and
    // likewise the upper half's middle row in a box an even number high.
    struct Dir {
        IPoint c, e; // from the centre pixel (or its half's middle), doubled from the centre
    };
    const bool evenWidth = (r - l) % 2 == 0, evenHeight = (b - t) % 2 == 0;
    auto exact = [&](IPoint p) { return IPoint{2 * p.x - (l + r - 1), (t + b - 1) - 2 * p.y}; };
    auto dir = [&](IPoint p) {
        const std::int64_t ox = evenWidth && p.x < centre.x ? centre.x - 1 : centre.x;
        const std::int64_t oy = evenHeight && p.y < centre.y ? centre.y - 1 : centre.y;
        return Dir{{p.x - ox, oy - p.y}, exact(p)};
    };
    auto radial = [&](IPoint p) {
        Dir d{{p.x - centre.x, centre.y - p.y}, exact(p)};
        if (d.c.x == 0 && d.c.y == 0) d.c = {1, 0};
        if (d.e.x == 0 && d.e.y == 0) d.e = {1, 0};
        return d;
    };
    Dir d3 = radial(p3), d4 = radial(p4);
    // Radials in the same direction from the centre pixel sweep the whole ellipse.
    bool whole = Cross(d3.c, d4.c) == 0 && Dot(d3.c, d4.c) > 0;
    if (whole) d3 = d4;
    // Turns counter-clockwise from the first radial, in [0, 2 pi): a direction along the
    // radial itself comes first. Compared exactly: the half turn a direction lies in, then
    // the cross product.
    auto turnOrder = [](IPoint from, IPoint u, IPoint w) {
        auto secondHalf = [&](IPoint v) {
            const __int128 c = Cross(from, v);
            return !(c > 0 || (c == 0 && Dot(from, v) > 0));
        };
        const bool hu = secondHalf(u), hw = secondHalf(w);
        if (hu != hw) return hu ? 1 : -1;
        const __int128 c = Cross(u, w);
        return c > 0 ? -1 : c < 0 ? 1 : 0;
    };
    // A direction along the first radial as seen from the centre pixel comes just after it
    // or, when the exact centre sees it clockwise of the radial, just before it, last of all.
    auto rank = [&](const Dir &v) {
        if (Cross(d3.c, v.c) != 0 || Dot(d3.c, v.c) <= 0) return 1;
        return Cross(d3.e, v.e) < 0 ? 2 : 0;
    };
    // -1, 0 or 1 as u's turn is less than, equal to or greater than w's.
    auto order = [&](const Dir &u, const Dir &w) {
        const int ru = rank(u), rw = rank(w);
        if (ru != rw) return ru < rw ? -1 : 1;
        const int o = ru == 1 ? turnOrder(d3.c, u.c, w.c) : 0;
        return o != 0 ? o : turnOrder(d3.e, u.e, w.e);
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
    // their own. Without any: a pixel along the second radial that the exact centre does not
    // see before it makes the arc alone, unless another one along it is seen before; with
    // neither the pie is the whole ellipse.
    auto alongC = [](IPoint radial, IPoint v) {
        return Cross(radial, v) == 0 && Dot(radial, v) > 0;
    };
    bool along = false;
    if (!whole) {
        bool between = false, alongBefore = false, alongAfter = false;
        for (const IPoint &p : outline) {
            const Dir v = dir(p);
            if (centred(v)) continue; // the centre itself has no direction
            if (alongC(d4.c, v.c)) {
                (Cross(d4.e, v.e) < 0 ? alongBefore : alongAfter) = true;
                continue;
            }
            if (!alongC(d3.c, v.c) && inArc(v)) {
                between = true;
                break;
            }
        }
        if (!between) {
            if (alongAfter && !alongBefore) {
                along = true;
            } else {
                whole = true;
            }
        }
    }
    // The centre pixel itself, which has no direction, never belongs to the arc.
    auto taken = [&](const IPoint &p) {
        const Dir v = dir(p);
        if (centred(v)) return false;
        return whole || (along ? alongC(d4.c, v.c) && Cross(d4.e, v.e) >= 0 : inArc(v));
    };
    if (std::none_of(outline.begin(), outline.end(), taken)) return true;
    // The pen: the arc, and the radials from the centre to its first pixel and from its last.
    auto strokes = [&](IPoint first, IPoint last) {
        if (!pen) return;
        target.setColor(*pen);
        for (const IPoint &p : outline)
            if (taken(p)) target.span(p.y, p.x, p.x + 1);
        DrawLine(target, centre, first);
        DrawLine(target, last, centre);
    };
    // Without a fill only the arc's first and last pixels matter: the radials end there.
    // Pixels on the same ray from the centre tie; their order is the sort's, so a tie at
    // either end takes the sorted path below.
    if (!brush) {
        IPoint first{}, last{};
        Dir firstDir{}, lastDir{};
        bool any = false, firstTie = false, lastTie = false;
        for (const IPoint &p : outline) {
            if (!taken(p)) continue;
            const Dir v = dir(p);
            if (!any) {
                first = last = p;
                firstDir = lastDir = v;
                any = true;
                continue;
            }
            const int f = order(v, firstDir);
            if (f < 0) {
                first = p;
                firstDir = v;
                firstTie = false;
            } else if (f == 0) {
                firstTie = true;
            }
            const int g = order(v, lastDir);
            if (g > 0) {
                last = p;
                lastDir = v;
                lastTie = false;
            } else if (g == 0) {
                lastTie = true;
            }
        }
        if (!firstTie && !lastTie) {
            strokes(first, last);
            return true;
        }
    }
    std::vector<IPoint> arc;
    arc.reserve(outline.size() + 1);
    arc.push_back(centre);
    for (const IPoint &p : outline)
        if (taken(p)) arc.push_back(p);
    std::stable_sort(arc.begin() + 1, arc.end(),
                     [&](const IPoint &u, const IPoint &w) { return order(dir(u), dir(w)) < 0; });
    if (brush) {
        // The sector is the polygon through the centre and the arc's pixels in order.
        target.setColor(*brush);
        FillPolygon(target, arc);
    }
    strokes(arc[1], arc.back());
    return true;
}

} // namespace vcl::qt
