#include "vcl/raster/raster_polygon.h"

#include "vcl/raster/raster_step.h"
#include "vcl/system/wide_int.h"

#include <algorithm>
#include <vector>

namespace vcl::qt {

namespace {

// An edge running down from row top to row bottom (exclusive), starting at column x at the top.
struct Edge {
    std::int64_t top, bottom;
    IPoint upper, lower;
};

struct ActiveEdge {
    std::int64_t bottom;
    CeilStepper x;
};

} // namespace

void FillPolygon(SpanTarget &target, std::span<const IPoint> points) {
    const std::size_t n = points.size();
    if (n < 3) return;
    std::vector<Edge> edges;
    edges.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        IPoint a = points[i], b = points[(i + 1) % n];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        edges.push_back({a.y, b.y, a, b});
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(),
              [](const Edge &p, const Edge &q) { return p.top < q.top; });

    const QRect &clip = target.clip();
    std::int64_t yEnd = clip.top();
    for (const Edge &e : edges)
        yEnd = std::max(yEnd, e.bottom);
    yEnd = std::min<std::int64_t>(yEnd, static_cast<std::int64_t>(clip.bottom()) + 1);
    std::int64_t y = std::max<std::int64_t>(edges.front().top, clip.top());

    std::vector<ActiveEdge> active;
    std::vector<std::int64_t> xs;
    std::size_t next = 0;
    for (; y < yEnd; ++y) {
        // Edges that end above this row go, those that start on it or above come in.
        std::erase_if(active, [y](const ActiveEdge &a) { return a.bottom <= y; });
        for (; next < edges.size() && edges[next].top <= y; ++next) {
            const Edge &e = edges[next];
            if (e.bottom <= y) continue;
            // x at row y = upper.x + (lower.x - upper.x) * (y - top) / (bottom - top).
            const std::int64_t d = e.bottom - e.top;
            const std::int64_t dx = e.lower.x - e.upper.x;
            const Int128 num =
                static_cast<Int128>(e.upper.x) * d + static_cast<Int128>(dx) * (y - e.top);
            active.push_back({e.bottom, CeilStepper(num, d, dx)});
        }
        xs.clear();
        for (const ActiveEdge &a : active)
            xs.push_back(a.x.value());
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            target.span(y, xs[i], xs[i + 1]);
        for (ActiveEdge &a : active)
            a.x.next();
    }
}

void OutlinePolygon(SpanTarget &target, std::span<const IPoint> points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        DrawLine(target, points[i], points[(i + 1) % n]);
}

} // namespace vcl::qt
