#pragma once
// Ellipses row by row, as the old graphics interface fills and outlines them (private to vcl/).

#include "vcl/raster/raster_spans.h"

#include <QRgb>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vcl::qt {

// The ellipse of the box l .. r-1 by t .. b-1, as a run of columns on each row, symmetric
// about the box's middle column and middle row. A box one or two rows high is taken whole.
//
// Boxes up to kMaxSteppedSide pixels a side are stepped the way the old interface steps
// them: from the middle row (or the two middle rows of an even height) outwards, the left
// end starting at the box's left column and the right end at its right one. With
// A = width - 1 and B = height - 1, an error term starts at
//     E = 4 (1 - A) B^2 + 4 (1 + B mod 2) A^2 + (B mod 2) A^2
// beside the increments DX = 4 (1 - A) B^2 and DY = 4 (1 + B mod 2) A^2. Each step looks at
// 2E once: when 2E <= DY it moves a row out (DY += 8 A^2, then E += DY), and when 2E >= DX
// it moves both ends a column in (DX += 8 B^2, then E += DX); both may happen in one step.
// A row's run is where the ends stand when the step first reaches it, and the stepping stops
// as soon as the ends cross (a row reached by that last step holds nothing). So a long thin
// ellipse stops short of its box's top and bottom rows (an 11 x 400 box loses two rows at
// each end).
//
// Bigger boxes, which that stepping would take too long over, take a pixel when the exact
// ellipse through the centres of the box's outermost pixels, its width on the pixel's row or
// its height on the pixel's column rounded to whole pixels (halves inwards), takes it in.
class EllipseRows {
public:
    static constexpr std::int64_t kMaxSteppedSide = std::int64_t(1) << 16;

    EllipseRows(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
    std::int64_t top() const { return t_; }
    std::int64_t bottom() const { return b_; } // exclusive
    // Row y's columns x0 .. x1 (inclusive); false when the row holds none.
    bool row(std::int64_t y, std::int64_t &x0, std::int64_t &x1) const {
        if (y < t_ || y >= b_) return false;
        if (b2_ <= 1) { // one or two rows: no room for a curve
            x0 = l_;
            x1 = r_ - 1;
            return true;
        }
        if (!stepped_) return exactRow(y, x0, x1);
        const std::int64_t dy2 = 2 * y - (t_ + b_ - 1);
        const std::int64_t k = (dy2 < 0 ? -dy2 : dy2) / 2;
        if (k >= reach_) return false;
        const std::int64_t in = (more_.empty() ? inPlace_ : more_.data())[k];
        x0 = l_ + in;
        x1 = r_ - 1 - in;
        return true;
    }
    // When the stepping's last step moved a row out as the ends crossed: the row's offset
    // from the middle (`k`, so rows top() + (height - 1) / 2 - k and its mirror image) and how
    // far in from the box's sides the ends then stood. The ellipse leaves that row empty; a
    // rounded rectangle fills the straight part between its corners there.
    bool crossedRow(std::int64_t &k, std::int64_t &inset) const;

private:
    void step();
    bool exactRow(std::int64_t y, std::int64_t &x0, std::int64_t &x1) const;
    // Twice the distances from the centre, so that all of them are whole numbers.
    bool widthTakes(std::int64_t dx2, std::int64_t dy2) const;
    bool heightTakes(std::int64_t dx2, std::int64_t dy2) const;
    std::int64_t widest(std::int64_t dy2, bool byWidth) const;
    std::int64_t l_, t_, r_, b_;
    std::int64_t a2_, b2_; // the axes, r - l - 1 and b - t - 1
    // For a stepped box: how many rows out from the middle the stepping reaches, and the
    // left end's offset from l on each of them (in place for boxes up to 2 * kInPlace rows
    // high, so that the common sizes allocate nothing).
    static constexpr std::size_t kInPlace = 128;
    bool stepped_ = false;
    std::int64_t reach_ = 0, crossed_ = -1, crossedInset_ = 0;
    std::int32_t inPlace_[kInPlace];
    std::vector<std::int32_t> more_;
};

// Calls row(y, x0, x1, in0, in1) for the ellipse's rows from y0 to y1 that hold pixels, in
// order: the row's columns x0 .. x1, and in0 .. in1 those of them whose four neighbours all
// lie in the figure (none when in0 > in1). The others are its outline. Each row's run is
// worked out once.
template <class Row>
void ForEachEllipseRow(const EllipseRows &e, std::int64_t y0, std::int64_t y1, Row row) {
    // A row's run; an empty one (as above the top row and below the bottom one) has x0 > x1.
    struct Run {
        std::int64_t x0 = 1, x1 = 0;
    };
    auto runOf = [&](std::int64_t y) {
        Run r;
        if (!e.row(y, r.x0, r.x1)) r = Run{};
        return r;
    };
    y0 = y0 < e.top() ? e.top() : y0;
    y1 = y1 >= e.bottom() ? e.bottom() - 1 : y1;
    if (y0 > y1) return;
    Run up = runOf(y0 - 1), here = runOf(y0);
    for (std::int64_t y = y0; y <= y1; ++y) {
        const Run down = runOf(y + 1);
        if (here.x0 <= here.x1) {
            const std::int64_t in0 = std::max({here.x0 + 1, up.x0, down.x0});
            const std::int64_t in1 = std::min({here.x1 - 1, up.x1, down.x1});
            row(y, here.x0, here.x1, in0, in1);
        }
        up = here;
        here = down;
    }
}

// The ellipse of the box l .. r-1 by t .. b-1 (at least three pixels both ways) with a
// 1-pixel pen or none: with a pen its outline (see ForEachEllipseRow) in the pen and the rest
// in the brush, without one all of it in the brush. Only the target's rows are worked out.
void PaintEllipse(SpanTarget &target, std::int64_t l, std::int64_t t, std::int64_t r,
                  std::int64_t b, std::optional<QRgb> pen, std::optional<QRgb> brush);

} // namespace vcl::qt
