#include "vcl/raster/raster_polygon.h"

#include "vcl/raster/raster_step.h"
#include "vcl/system/wide_int.h"

#include <algorithm>
#include <climits>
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

// Puts the points in order of their rows (all within y0 .. y1 - 1), keeping the order of
// those on one row: counted row by row when there are as many points as rows or more, which
// takes no comparison.
void SortByRow(std::vector<IPoint> &points, std::int64_t y0, std::int64_t y1) {
    const auto rows = static_cast<std::size_t>(y1 - y0);
    if (points.size() < 32 || points.size() < rows) {
        std::stable_sort(points.begin(), points.end(),
                         [](const IPoint &p, const IPoint &q) { return p.y < q.y; });
        return;
    }
    thread_local std::vector<std::size_t> keptStarts;
    thread_local std::vector<IPoint> keptSorted;
    std::vector<std::size_t> &starts = keptStarts;
    std::vector<IPoint> &sorted = keptSorted;
    starts.assign(rows + 1, 0);
    for (const IPoint &p : points)
        ++starts[static_cast<std::size_t>(p.y - y0) + 1];
    for (std::size_t r = 1; r <= rows; ++r)
        starts[r] += starts[r - 1];
    sorted.resize(points.size());
    for (const IPoint &p : points)
        sorted[starts[static_cast<std::size_t>(p.y - y0)]++] = p;
    points.swap(sorted);
}

} // namespace

void FillPolygon(SpanTarget &target, std::span<const IPoint> points) {
    const std::size_t n = points.size();
    if (n < 3) return;
    // An edge one row high crosses only its upper row, at its upper end's column: those are
    // kept apart as (row, column), with no stepper to set up (a polygon through the pixels of
    // a curve is mostly such edges).
    thread_local std::vector<Edge> keptEdges;
    thread_local std::vector<IPoint> keptShort;
    std::vector<Edge> &edges = keptEdges;
    std::vector<IPoint> &shortEdges = keptShort;
    edges.clear();
    shortEdges.clear();
    std::int64_t yBegin = INT64_MAX, yEnd = INT64_MIN;
    for (std::size_t i = 0; i < n; ++i) {
        IPoint a = points[i], b = points[i + 1 < n ? i + 1 : 0];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        yBegin = std::min(yBegin, a.y);
        yEnd = std::max(yEnd, b.y);
        if (b.y - a.y == 1)
            shortEdges.push_back({a.x, a.y});
        else
            edges.push_back({a.y, b.y, a, b});
    }
    if (yBegin == INT64_MAX) return;
    std::sort(edges.begin(), edges.end(),
              [](const Edge &p, const Edge &q) { return p.top < q.top; });
    SortByRow(shortEdges, yBegin, yEnd);

    const QRect &clip = target.clip();
    yEnd = std::min<std::int64_t>(std::max<std::int64_t>(yEnd, clip.top()),
                                  static_cast<std::int64_t>(clip.bottom()) + 1);
    std::int64_t y = std::max<std::int64_t>(yBegin, clip.top());

    std::vector<ActiveEdge> active;
    std::vector<std::int64_t> xs;
    xs.reserve(16);
    // The row loop reads the edges through plain pointers: a reference into thread-local
    // storage would be looked up again after every call the loop makes.
    const IPoint *const shorts = shortEdges.data();
    const Edge *const tall = edges.data();
    const std::size_t tallCount = edges.size();
    const std::size_t shortCount = shortEdges.size();
    std::size_t next = 0, nextShort = 0;
    for (; nextShort < shortCount && shorts[nextShort].y < y; ++nextShort) {
    }
    std::int64_t firstEnd = INT64_MAX; // the first row an active edge no longer holds
    for (; y < yEnd; ++y) {
        // Edges that end above this row go, those that start on it or above come in.
        if (firstEnd <= y) {
            std::erase_if(active, [y](const ActiveEdge &a) { return a.bottom <= y; });
            firstEnd = INT64_MAX;
            for (const ActiveEdge &a : active)
                firstEnd = std::min(firstEnd, a.bottom);
        }
        for (; next < tallCount && tall[next].top <= y; ++next) {
            const Edge &e = tall[next];
            if (e.bottom <= y) continue;
            firstEnd = std::min(firstEnd, e.bottom);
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
        for (; nextShort < shortCount && shorts[nextShort].y == y; ++nextShort)
            xs.push_back(shorts[nextShort].x);
        // A row crosses few edges: sorted by insertion, the common case of two in order
        // costing one comparison.
        if (xs.size() <= 32) {
            for (std::size_t i = 1; i < xs.size(); ++i) {
                const std::int64_t v = xs[i];
                std::size_t j = i;
                for (; j > 0 && v < xs[j - 1]; --j)
                    xs[j] = xs[j - 1];
                xs[j] = v;
            }
        } else {
            std::sort(xs.begin(), xs.end());
        }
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
