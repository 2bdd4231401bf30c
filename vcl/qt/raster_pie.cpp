#include "vcl/qt/raster_pie.h"

#include "vcl/qt/raster_ellipse.h"
#include "vcl/qt/raster_polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vcl::qt {

namespace {

// Where the ray from the box's centre through p meets the ellipse inscribed in the box's
// corners, rounded to a whole point.
IPoint Meets(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, IPoint p) {
    const double cx = static_cast<double>(l + r) / 2, cy = static_cast<double>(t + b) / 2;
    const double a = static_cast<double>(r - l) / 2, c = static_cast<double>(b - t) / 2;
    const double dx = static_cast<double>(p.x) - cx, dy = static_cast<double>(p.y) - cy;
    if (dx == 0 && dy == 0) return {r, static_cast<std::int64_t>(std::round(cy))};
    const double k = 1 / std::sqrt((dx / a) * (dx / a) + (dy / c) * (dy / c));
    return {static_cast<std::int64_t>(std::round(cx + k * dx)),
            static_cast<std::int64_t>(std::round(cy + k * dy))};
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
    if (r - l <= 2) return true; // one or two columns: nothing to sweep
    if (b <= t) return true;     // no rows: no curve for a radial to meet
    const EllipseRows ellipse(l, t, r, b);
    const std::vector<IPoint> outline = Outline(ellipse);
    // Directions from the ellipse's centre, doubled and with y upwards.
    auto dir = [&](IPoint p) { return IPoint{2 * p.x - (l + r - 1), (t + b - 1) - 2 * p.y}; };
    IPoint d3 = dir(p3), d4 = dir(p4);
    if (d3.x == 0 && d3.y == 0) d3 = {1, 0};
    if (d4.x == 0 && d4.y == 0) d4 = {1, 0};
    const IPoint m3 = Meets(l, t, r, b, p3), m4 = Meets(l, t, r, b, p4);
    const bool whole = m3.x == m4.x && m3.y == m4.y;
    const bool atMostHalf = Cross(d3, d4) > 0 || (Cross(d3, d4) == 0 && Dot(d3, d4) < 0);
    auto inSweep = [&](IPoint v) {
        if (whole) return true;
        const bool afterStart = Cross(d3, v) > 0 || (Cross(d3, v) == 0 && Dot(d3, v) > 0);
        const bool beforeEnd = Cross(v, d4) > 0;
        return atMostHalf ? afterStart && beforeEnd : afterStart || beforeEnd;
    };
    // The arc in order, counter-clockwise from the first radial; the whole ellipse runs from
    // the second radial round to it.
    if (whole) d3 = d4;
    const IPoint centre{(l + r) / 2 - ((l + r) % 2 < 0 ? 1 : 0),
                        (t + b) / 2 - ((t + b) % 2 < 0 ? 1 : 0)};
    // All but the sector's fill: the whole ellipse's fill, the arc and the radials to its ends.
    auto paint = [&](IPoint first, IPoint last) {
        if (whole && brush) {
            target.setColor(*brush);
            for (std::int64_t y = ellipse.top(); y < ellipse.bottom(); ++y) {
                std::int64_t x0, x1;
                if (ellipse.row(y, x0, x1)) target.span(y, x0, x1 + 1);
            }
        }
        if (pen) {
            target.setColor(*pen);
            for (const IPoint &p : outline)
                if (inSweep(dir(p))) target.span(p.y, p.x, p.x + 1);
            DrawLine(target, centre, first);
            DrawLine(target, last, centre);
        }
    };
    // Without a fill only the arc's first and last pixels matter: the radials end there.
    // Directions are compared exactly (the half turn from d3 they lie in, then the cross
    // product), which orders distinct directions as their angles from d3 do. Pixels on the
    // same ray from the centre tie; their order is the sort's, so a tie at either end takes
    // the sorted path below.
    if (!brush || whole) {
        auto secondHalf = [&](IPoint v) {
            const __int128 c = Cross(d3, v);
            return !(c > 0 || (c == 0 && Dot(d3, v) > 0));
        };
        // -1, 0 or 1 as u's turn from d3 is less than, equal to or greater than w's.
        auto order = [&](IPoint u, IPoint w) {
            const bool hu = secondHalf(u), hw = secondHalf(w);
            if (hu != hw) return hu ? 1 : -1;
            const __int128 c = Cross(u, w);
            return c > 0 ? -1 : c < 0 ? 1 : 0;
        };
        bool any = false;
        IPoint first{}, last{}, firstDir{}, lastDir{};
        bool firstTie = false, lastTie = false;
        for (const IPoint &p : outline) {
            const IPoint v = dir(p);
            if (!inSweep(v)) continue;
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
        if (!any) return false;
        if (!firstTie && !lastTie) {
            paint(first, last);
            return true;
        }
    }
    struct ArcPixel {
        double turn;
        IPoint p;
    };
    std::vector<ArcPixel> arc;
    for (const IPoint &p : outline) {
        const IPoint v = dir(p);
        if (!inSweep(v)) continue;
        double turn =
            std::atan2(static_cast<double>(Cross(d3, v)), static_cast<double>(Dot(d3, v)));
        if (turn < 0) turn += 2 * M_PI;
        arc.push_back({turn, p});
    }
    if (arc.empty()) return false;
    std::sort(arc.begin(), arc.end(),
              [](const ArcPixel &u, const ArcPixel &w) { return u.turn < w.turn; });
    if (brush && !whole) {
        std::vector<IPoint> poly;
        poly.reserve(arc.size() + 1);
        poly.push_back(centre);
        for (const ArcPixel &a : arc)
            poly.push_back(a.p);
        target.setColor(*brush);
        FillPolygon(target, poly);
    }
    paint(arc.front().p, arc.back().p);
    return true;
}

} // namespace vcl::qt
