#include "vcl/raster/painter_spans.h"

#include "vcl/system/wide_int.h"

#include <algorithm>
#include <cmath>

namespace vcl::qt {

namespace {

// Appends the columns x with lo <= x <= hi, cut to xmin..xmax. Works in double until the
// values are known to fit an int.
void appendRun(double lo, double hi, int xmin, int xmax, Spans &out) {
    if (!(lo <= hi)) return; // also false for NaN
    double a = std::ceil(lo);
    double b = std::floor(hi);
    a = std::max(a, static_cast<double>(xmin));
    b = std::min(b, static_cast<double>(xmax));
    if (a > b) return;
    out.push_back({static_cast<int>(a), static_cast<int>(b)});
}

// Appends the columns x0 .. x1, cut to xmin .. xmax.
void appendColumns(std::int64_t x0, std::int64_t x1, int xmin, int xmax, Spans &out) {
    x0 = std::max<std::int64_t>(x0, xmin);
    x1 = std::min<std::int64_t>(x1, xmax);
    if (x0 <= x1) out.push_back({static_cast<int>(x0), static_cast<int>(x1)});
}

// Sorts runs and joins those that overlap or touch.
void normalise(Spans &s) {
    if (s.size() < 2) return;
    std::sort(s.begin(), s.end(), [](const Span &p, const Span &q) { return p.x0 < q.x0; });
    std::size_t w = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (static_cast<std::int64_t>(s[i].x0) <= static_cast<std::int64_t>(s[w].x1) + 1)
            s[w].x1 = std::max(s[w].x1, s[i].x1);
        else
            s[++w] = s[i];
    }
    s.resize(w + 1);
}

// Each run narrowed by k columns at both ends.
void shrink(const Spans &in, int k, Spans &out) {
    out.clear();
    for (const Span &s : in) {
        const std::int64_t a = static_cast<std::int64_t>(s.x0) + k;
        const std::int64_t b = static_cast<std::int64_t>(s.x1) - k;
        if (a <= b) out.push_back({static_cast<int>(a), static_cast<int>(b)});
    }
}

void intersect(const Spans &p, const Spans &q, Spans &out) {
    out.clear();
    std::size_t i = 0, j = 0;
    while (i < p.size() && j < q.size()) {
        const int a = std::max(p[i].x0, q[j].x0);
        const int b = std::min(p[i].x1, q[j].x1);
        if (a <= b) out.push_back({a, b});
        if (p[i].x1 < q[j].x1)
            ++i;
        else
            ++j;
    }
}

// The columns of `all` that are not in `part`, where `part` lies within `all`.
void subtract(const Spans &all, const Spans &part, Spans &out) {
    out.clear();
    std::size_t j = 0;
    for (const Span &s : all) {
        std::int64_t x = s.x0;
        while (j < part.size() && part[j].x1 < s.x0)
            ++j;
        std::size_t k = j;
        while (k < part.size() && part[k].x0 <= s.x1) {
            if (part[k].x0 > x) out.push_back({static_cast<int>(x), part[k].x0 - 1});
            x = static_cast<std::int64_t>(part[k].x1) + 1;
            ++k;
        }
        if (x <= s.x1) out.push_back({static_cast<int>(x), s.x1});
    }
}

// Collects a row's runs into rectangles, one per run, taller where rows repeat.
class RowMerger {
public:
    // `prev` holds the open rows' runs (kept by the caller, so that it keeps its memory).
    RowMerger(std::vector<QRect> &out, Spans &prev) : out_(out), prev_(prev) {}
    void add(int y, const Spans &runs) {
        if (open_ && runs == prev_) return;
        flush(y);
        prev_ = runs;
        startY_ = y;
        open_ = true;
    }
    void flush(int endY) {
        if (!open_) return;
        for (const Span &s : prev_)
            out_.emplace_back(s.x0, startY_, s.x1 - s.x0 + 1, endY - startY_);
        open_ = false;
    }

private:
    std::vector<QRect> &out_;
    Spans &prev_;
    int startY_ = 0;
    bool open_ = false;
};

// One condition of the pie's sector on a row: all of the row, none of it, or the part on one
// side of a boundary x.
struct HalfLine {
    enum Kind { All, None, AtMost, AtLeast } kind = All;
    double x = 0;
};

// The interval [lo, hi] narrowed by a half-line; false when nothing is left.
bool clip(HalfLine h, double &lo, double &hi) {
    switch (h.kind) {
    case HalfLine::All:
        return lo <= hi;
    case HalfLine::None:
        return false;
    case HalfLine::AtMost:
        hi = std::min(hi, h.x);
        return lo <= hi;
    case HalfLine::AtLeast:
        lo = std::max(lo, h.x);
        return lo <= hi;
    }
    return false;
}

} // namespace

void RectShape::row(std::int64_t y, int xmin, int xmax, Spans &out) const {
    if (y < t_ || y >= b_) return;
    const std::int64_t a = std::max<std::int64_t>(l_, xmin);
    const std::int64_t b = std::min<std::int64_t>(r_ - 1, xmax);
    if (a <= b) out.push_back({static_cast<int>(a), static_cast<int>(b)});
}

void EllipseShape::row(std::int64_t y, int xmin, int xmax, Spans &out) const {
    std::int64_t x0 = 0, x1 = 0;
    if (rows_.row(y, x0, x1)) appendColumns(x0, x1, xmin, xmax, out);
}

PieShape::PieShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t x3,
                   std::int64_t y3, std::int64_t x4, std::int64_t y4)
    : ellipse_(l, t, r, b), cx_(static_cast<double>(l + r - 1) / 2),
      cy_(static_cast<double>(t + b - 1) / 2) {
    // Each radial ends where it meets the ellipse, at the nearest whole pixel; the sweep runs
    // between those two pixels, so radials that end on the same pixel give the whole ellipse.
    // Doubled offsets from the centre keep every value whole; y turns upwards so that angles
    // grow counter-clockwise on screen.
    const double ha = static_cast<double>(r - l - 1) / 2, hb = static_cast<double>(b - t - 1) / 2;
    auto end = [&](std::int64_t x, std::int64_t y, std::int64_t &ex, std::int64_t &ey) {
        const double dx = static_cast<double>(x) - cx_, dy = static_cast<double>(y) - cy_;
        ex = 2 * x - (l + r - 1);
        ey = (t + b - 1) - 2 * y;
        if ((dx == 0 && dy == 0) || ha <= 0 || hb <= 0) return;
        const double k = 1 / std::sqrt((dx / ha) * (dx / ha) + (dy / hb) * (dy / hb));
        const double px = std::round(cx_ + k * dx), py = std::round(cy_ + k * dy);
        ex = static_cast<std::int64_t>(2 * px) - (l + r - 1);
        ey = (t + b - 1) - static_cast<std::int64_t>(2 * py);
    };
    std::int64_t ax = 0, ay = 0, bx = 0, by = 0;
    end(x3, y3, ax, ay);
    end(x4, y4, bx, by);
    if (ax == 0 && ay == 0) ax = 1; // a radial through the centre points right
    if (bx == 0 && by == 0) bx = 1;
    const Int128 cross = static_cast<Int128>(ax) * by - static_cast<Int128>(ay) * bx;
    const Int128 dot = static_cast<Int128>(ax) * bx + static_cast<Int128>(ay) * by;
    if (cross == 0 && dot > 0)
        sweep_ = Sweep::Whole;
    else if (cross >= 0)
        sweep_ = Sweep::AtMostHalf; // up to and including a half turn
    else
        sweep_ = Sweep::MoreThanHalf;
    d3x_ = static_cast<double>(ax);
    d3y_ = static_cast<double>(ay);
    d4x_ = static_cast<double>(bx);
    d4y_ = static_cast<double>(by);
}

void PieShape::row(std::int64_t y, int xmin, int xmax, Spans &out) const {
    std::int64_t e0 = 0, e1 = 0;
    if (!ellipse_.row(y, e0, e1)) return;
    if (sweep_ == Sweep::Whole) {
        appendColumns(e0, e1, xmin, xmax, out);
        return;
    }
    double lo = static_cast<double>(e0), hi = static_cast<double>(e1);
    // With v = (x - cx, cy - y): the first condition is "v is not clockwise of radial 3"
    // (cross(d3, v) >= 0), the second "radial 4 is not clockwise of v" (cross(v, d4) >= 0).
    // A sweep up to half a turn needs both, a longer one either.
    const double vy = cy_ - static_cast<double>(y);
    HalfLine c1, c2;
    if (d3y_ > 0)
        c1 = {HalfLine::AtMost, cx_ + d3x_ * vy / d3y_};
    else if (d3y_ < 0)
        c1 = {HalfLine::AtLeast, cx_ + d3x_ * vy / d3y_};
    else
        c1.kind = d3x_ * vy >= 0 ? HalfLine::All : HalfLine::None;
    if (d4y_ > 0)
        c2 = {HalfLine::AtLeast, cx_ + d4x_ * vy / d4y_};
    else if (d4y_ < 0)
        c2 = {HalfLine::AtMost, cx_ + d4x_ * vy / d4y_};
    else
        c2.kind = -vy * d4x_ >= 0 ? HalfLine::All : HalfLine::None;

    if (sweep_ == Sweep::AtMostHalf) {
        if (clip(c1, lo, hi) && clip(c2, lo, hi)) appendRun(lo, hi, xmin, xmax, out);
        return;
    }
    const std::size_t first = out.size();
    double lo1 = lo, hi1 = hi, lo2 = lo, hi2 = hi;
    if (clip(c1, lo1, hi1)) appendRun(lo1, hi1, xmin, xmax, out);
    if (clip(c2, lo2, hi2)) appendRun(lo2, hi2, xmin, xmax, out);
    if (out.size() - first == 2) {
        Spans two(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
        normalise(two);
        out.resize(first);
        out.insert(out.end(), two.begin(), two.end());
    }
}

namespace {
std::int64_t CornerSize(std::int64_t size, std::int64_t box) {
    return std::min(size < 0 ? -size : size, box);
}
} // namespace

RoundRectShape::RoundRectShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                               std::int64_t cornerWidth, std::int64_t cornerHeight)
    : l_(l), t_(t), r_(r), b_(b), cw_(CornerSize(cornerWidth, r - l)),
      ch_(CornerSize(cornerHeight, b - t)), corner_(0, 0, cw_, ch_) {
    if (r_ <= l_) b_ = t_;
}

std::int64_t RoundRectShape::cornerRow(std::int64_t y) const {
    // Rows of the corners' upper half at the top, of their lower half at the bottom.
    if (2 * (y - t_) < ch_) return y - t_;
    if (2 * (b_ - 1 - y) < ch_) return ch_ - (b_ - y);
    return -1;
}

bool RoundRectShape::crossedRows(std::int64_t &top, std::int64_t &bottom, std::int64_t &x0,
                                 std::int64_t &x1) const {
    std::int64_t k = 0, inset = 0;
    if (b_ <= t_ || cw_ <= 0 || ch_ <= 0 || !corner_.crossedRow(k, inset)) return false;
    const std::int64_t cy = (ch_ - 1) / 2 - k; // the corner's row in its upper half
    top = t_ + cy;
    bottom = b_ - 1 - cy;
    x0 = l_ + inset;
    x1 = r_ - 1 - inset;
    return x0 <= x1;
}

void RoundRectShape::row(std::int64_t y, int xmin, int xmax, Spans &out) const {
    if (y < t_ || y >= b_) return;
    const std::int64_t cy = cornerRow(y);
    std::int64_t x0 = 0, x1 = cw_ - 1;
    if (cw_ > 0 && ch_ > 0 && cy >= 0 && !corner_.row(cy, x0, x1)) return;
    appendColumns(l_ + x0, r_ - cw_ + x1, xmin, xmax, out);
}

namespace {

// The rows' runs and the working runs, kept from figure to figure so that a figure allocates
// nothing once the buffers have grown to the rows it needs. Reached through a call that is
// not inlined: a thread_local of a shared library named in a loop is looked up again on
// every pass, at the cost of a call each time.
struct RasterScratch {
    std::vector<Spans> rows;
    Spans runs[4];
    Spans outlinePrev, fillPrev;
};

[[gnu::noinline]] RasterScratch &Scratch() {
    thread_local RasterScratch scratch;
    return scratch;
}

} // namespace

void rasterize(const RowShape &shape, const QRect &visible, int penWidth, Raster &out, bool keepFill) {
    if (visible.isEmpty()) return;
    const int pw = std::max(penWidth, 0);
    const std::int64_t y0 = std::max<std::int64_t>(shape.top(), visible.top());
    const std::int64_t y1 = std::min<std::int64_t>(shape.bottom() - 1, visible.bottom());
    if (y0 > y1) return;
    // Columns and rows beyond the visible ones by the pen's width decide which visible pixels
    // are outline; the outline cut out at those limits lies outside the target.
    const int xmin = visible.left() - pw - 1;
    const int xmax = visible.right() + pw + 1;
    const std::int64_t r0 = y0 - pw;
    const std::int64_t r1 = y1 + pw;
    RasterScratch &scratch = Scratch();
    std::vector<Spans> &rows = scratch.rows;
    Spans &inner = scratch.runs[0], &narrowed = scratch.runs[1], &tmp = scratch.runs[2],
          &ring = scratch.runs[3];
    const std::size_t n = static_cast<std::size_t>(r1 - r0 + 1);
    if (rows.size() < n) rows.resize(n);
    for (std::int64_t y = r0; y <= r1; ++y) {
        Spans &row = rows[static_cast<std::size_t>(y - r0)];
        row.clear();
        shape.row(y, xmin, xmax, row);
    }

    RowMerger outline(out.outline, scratch.outlinePrev), fill(out.fill, scratch.fillPrev);
    for (std::int64_t y = y0; y <= y1; ++y) {
        const Spans &all = rows[static_cast<std::size_t>(y - r0)];
        const int yi = static_cast<int>(y);
        if (pw == 0) {
            fill.add(yi, all);
            continue;
        }
        if (pw == 1) {
            // The common 1-pixel pen on rows of one run each (every convex figure): the inside
            // is the run narrowed by one column, cut to the runs above and below.
            const Spans &up = rows[static_cast<std::size_t>(y - 1 - r0)];
            const Spans &down = rows[static_cast<std::size_t>(y + 1 - r0)];
            if (all.size() <= 1 && up.size() <= 1 && down.size() <= 1) {
                ring.clear();
                inner.clear();
                if (!all.empty()) {
                    const std::int64_t a = all[0].x0, b = all[0].x1;
                    std::int64_t lo = a + 1, hi = b - 1;
                    if (up.empty() || down.empty()) {
                        hi = lo - 1;
                    } else {
                        lo = std::max<std::int64_t>({lo, up[0].x0, down[0].x0});
                        hi = std::min<std::int64_t>({hi, up[0].x1, down[0].x1});
                    }
                    if (lo <= hi) {
                        inner.push_back({static_cast<int>(lo), static_cast<int>(hi)});
                        if (lo > a) ring.push_back({static_cast<int>(a), static_cast<int>(lo - 1)});
                        if (hi < b) ring.push_back({static_cast<int>(hi + 1), static_cast<int>(b)});
                    } else {
                        ring.push_back(all[0]);
                    }
                }
                outline.add(yi, ring);
                if (keepFill) fill.add(yi, inner);
                continue;
            }
        }
        // A pixel is inside when every pixel within pw steps (left, right, up, down) is in the
        // figure.
        shrink(all, pw, inner);
        for (int d = 1; d <= pw && !inner.empty(); ++d) {
            for (const std::int64_t yy : {y - d, y + d}) {
                shrink(rows[static_cast<std::size_t>(yy - r0)], pw - d, narrowed);
                intersect(inner, narrowed, tmp);
                inner.swap(tmp);
            }
        }
        subtract(all, inner, ring);
        outline.add(yi, ring);
        if (keepFill) fill.add(yi, inner);
    }
    outline.flush(static_cast<int>(y1) + 1);
    fill.flush(static_cast<int>(y1) + 1);
}

} // namespace vcl::qt
