#pragma once
// Ellipses row by row, as the old graphics interface fills and outlines them (private to vcl/).

#include <cstdint>

namespace vcl::qt {

// The ellipse of the box l .. r-1 by t .. b-1. Pixel centres are whole numbers, and the
// ellipse runs through the centres of the box's outermost pixels. A pixel belongs to it when
// the ellipse's width on the pixel's row, or its height on the pixel's column, rounded to
// whole pixels (halves inwards), takes the pixel in. A box one or two rows high is taken
// whole.
class EllipseRows {
public:
    EllipseRows(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
    std::int64_t top() const { return t_; }
    std::int64_t bottom() const { return b_; } // exclusive
    // Row y's columns x0 .. x1 (inclusive); false when the row holds none.
    bool row(std::int64_t y, std::int64_t &x0, std::int64_t &x1) const;

private:
    // Twice the distances from the centre, so that all of them are whole numbers.
    bool widthTakes(std::int64_t dx2, std::int64_t dy2) const;
    bool heightTakes(std::int64_t dx2, std::int64_t dy2) const;
    std::int64_t widest(std::int64_t dy2, bool byWidth) const;
    std::int64_t l_, t_, r_, b_;
    std::int64_t a2_, b2_; // the axes, r - l - 1 and b - t - 1
};

} // namespace vcl::qt
