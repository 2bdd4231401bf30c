#pragma once
// Row-by-row rasterisation of the canvas's figures (private to vcl/).
//
// A figure is a set of pixels, described one row at a time as runs of columns. The outline is
// the set's pixels that have a neighbour outside (left, right, above or below), thickened
// inwards for wider pens; the rest is the fill. Only rows and columns near the
// visible area are computed, so coordinates of any size cost what the visible part costs.

#include "vcl/raster/raster_ellipse.h"

#include <QRect>

#include <cstdint>
#include <vector>

namespace vcl::qt {

// Columns x0..x1 of one row, inclusive.
struct Span {
    int x0 = 0;
    int x1 = 0;
    bool operator==(const Span &) const = default;
};
using Spans = std::vector<Span>;

// A figure seen row by row.
class RowShape {
public:
    virtual ~RowShape() = default;
    // Rows top() .. bottom() - 1 may hold pixels; the others are empty.
    virtual std::int64_t top() const = 0;
    virtual std::int64_t bottom() const = 0;
    // Appends row y's runs, sorted and disjoint, cut to the columns xmin..xmax.
    virtual void row(std::int64_t y, int xmin, int xmax, Spans &out) const = 0;
};

// The axis-parallel box Left..Right x Top..Bottom (pixels Left..Right-1, Top..Bottom-1).
class RectShape : public RowShape {
public:
    RectShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
        : l_(l), t_(t), r_(r), b_(b) {}
    std::int64_t top() const override { return t_; }
    std::int64_t bottom() const override { return b_; }
    void row(std::int64_t y, int xmin, int xmax, Spans &out) const override;

private:
    std::int64_t l_, t_, r_, b_;
};

// The ellipse of a box (see EllipseRows).
class EllipseShape : public RowShape {
public:
    EllipseShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
        : rows_(l, t, r, b) {}
    std::int64_t top() const override { return rows_.top(); }
    std::int64_t bottom() const override { return rows_.bottom(); }
    void row(std::int64_t y, int xmin, int xmax, Spans &out) const override;

private:
    EllipseRows rows_;
};

// The part of an ellipse swept counter-clockwise from the radial through (x3, y3) to the
// radial through (x4, y4), both radials from the ellipse's centre. Equal radials give the
// whole ellipse.
class PieShape : public RowShape {
public:
    PieShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t x3,
             std::int64_t y3, std::int64_t x4, std::int64_t y4);
    std::int64_t top() const override { return ellipse_.top(); }
    std::int64_t bottom() const override { return ellipse_.bottom(); }
    void row(std::int64_t y, int xmin, int xmax, Spans &out) const override;

private:
    enum class Sweep { Whole, AtMostHalf, MoreThanHalf };
    EllipseRows ellipse_;
    double cx_, cy_;
    // The radials' directions with y pointing up, doubled so that they are whole numbers.
    double d3x_, d3y_, d4x_, d4y_;
    Sweep sweep_;
};

// A box whose corners are quarters of the ellipse of a cornerWidth by cornerHeight box (both
// at most the box's own size); rows between the corners run the box's full width.
class RoundRectShape : public RowShape {
public:
    RoundRectShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                   std::int64_t cornerWidth, std::int64_t cornerHeight);
    std::int64_t top() const override { return t_; }
    std::int64_t bottom() const override { return b_; }
    void row(std::int64_t y, int xmin, int xmax, Spans &out) const override;
    // The row at the top and the row at the bottom that the corners' stepping reaches only as
    // its ends cross (see EllipseRows::crossedRow): the brush alone fills columns x0 .. x1
    // there, between where the corners' ends stopped, and the pen draws nothing. False when
    // the corners have no such row.
    bool crossedRows(std::int64_t &top, std::int64_t &bottom, std::int64_t &x0,
                     std::int64_t &x1) const;

private:
    // The corner ellipse's row for row y, or -1 on a row between the corners.
    std::int64_t cornerRow(std::int64_t y) const;
    std::int64_t l_, t_, r_, b_, cw_, ch_;
    EllipseRows corner_;
};

// The pixels of a figure split into outline and fill, as rectangles (rows of equal runs are
// merged).
struct Raster {
    std::vector<QRect> outline;
    std::vector<QRect> fill;
};

// Rasterises `shape` where it can touch `visible` (the target's pixels). penWidth 0 means no
// outline: every pixel is fill. Without keepFill the fill under an outline is left out of
// `out` (for a clear brush); penWidth 0 still gives the fill.
void rasterize(const RowShape &shape, const QRect &visible, int penWidth, Raster &out,
               bool keepFill = true);

} // namespace vcl::qt
