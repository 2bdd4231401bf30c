#include "vcl/qt/raster_pie.h"

#include "vcl/qt/raster_ellipse.h"
#include "vcl/qt/raster_polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vcl::qt {

namespace {

// Where the ray from the centre pixel c through p meets the ellipse through the centres of
// the box's outermost pixels, both coordinates rounded down.
IPoint Meets(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, IPoint c, IPoint p) {
    const double a = static_cast<double>(r - l - 1) / 2, e = static_cast<double>(b - t - 1) / 2;
    const double dx = static_cast<double>(p.x - c.x), dy = static_cast<double>(p.y - c.y);
    if (dx == 0 && dy == 0) return {r, c.y};
    const double k = 1 / std::sqrt((dx / a) * (dx / a) + (dy / e) * (dy / e));
    return {static_cast<std::int64_t>(std::floor(static_cast<double>(c.x) + k * dx)),
            static_cast<std::int64_t>(std::floor(static_cast<double>(c.y) + k * dy))};
}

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
    // Directions from the ellipse's centre, doubled and with y upwards.
    auto dir = [&](IPoint p) { return IPoint{2 * p.x - (l + r - 1), (t + b - 1) - 2 * p.y}; };
    IPoint d3 = dir(p3), d4 = dir(p4);
    if (d3.x == 0 && d3.y == 0) d3 = {1, 0};
    if (d4.x == 0 && d4.y == 0) d4 = {1, 0};
    // Radials that meet the ellipse at the same whole point sweep all of it, from the second.
    const IPoint m3 = Meets(l, t, r, b, centre, p3), m4 = Meets(l, t, r, b, centre, p4);
    // (A box one pixel wide or high has no ellipse to meet.)
    bool whole = r - l > 1 && b - t > 1 && m3.x == m4.x && m3.y == m4.y;
    if (whole) d3 = d4;
    // Turns counter-clockwise from the first radial, in [0, 2 pi): a direction along the
    // radial itself comes first. Compared exactly: the half turn a direction lies in, then
    // the cross product.
    auto secondHalf = [&](IPoint v) {
        const __int128 c = Cross(d3, v);
        return !(c > 0 || (c == 0 && Dot(d3, v) > 0));
    };
    // -1, 0 or 1 as u's turn is less than, equal to or greater than w's.
    auto order = [&](IPoint u, IPoint w) {
        const bool hu = secondHalf(u), hw = secondHalf(w);
        if (hu != hw) return hu ? 1 : -1;
        const __int128 c = Cross(u, w);
        return c > 0 ? -1 : c < 0 ? 1 : 0;
    };
    // The arc: the outline pixels whose turn is less than the second radial's. When it holds
    // none, it is the one pixel that comes first after the first radial, and both radials end
    // there.
    auto inArc = [&](IPoint v) { return (v.x != 0 || v.y != 0) && order(v, d4) < 0; };
    bool lone = false;
    IPoint next{};
    if (!whole) {
        bool any = false;
        IPoint nextDir{};
        for (const IPoint &p : outline) {
            const IPoint v = dir(p);
            if (inArc(v)) {
                any = true;
                break;
            }
            if (v.x == 0 && v.y == 0) continue; // the centre itself has no direction
            if (!lone || order(v, nextDir) < 0) {
                next = p;
                nextDir = v;
                lone = true;
            }
        }
        lone = lone && !any;
    }
    // The centre pixel itself, which has no direction, never belongs to the arc.
    auto taken = [&](const IPoint &p) {
        if (lone) return p.x == next.x && p.y == next.y;
        const IPoint v = dir(p);
        return (v.x != 0 || v.y != 0) && (whole || inArc(v));
    };
    if (!lone && std::none_of(outline.begin(), outline.end(), taken)) return true;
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
        IPoint first{}, last{}, firstDir{}, lastDir{};
        bool any = false, firstTie = false, lastTie = false;
        for (const IPoint &p : outline) {
            if (!taken(p)) continue;
            const IPoint v = dir(p);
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
