#pragma once
// Row-by-row rasterisation of the canvas's figures (private to vcl/).
//
// A figure is a set of pixels, described one row at a time as runs of columns: a pixel
// belongs to it when its centre (x + 0.5, y + 0.5) lies inside the figure's geometry. The
// outline is the set's pixels that have a neighbour outside (left, right, above or below),
// thickened inwards for wider pens; the rest is the fill. Only rows and columns near the
// visible area are computed, so coordinates of any size cost what the visible part costs.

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

// The ellipse inscribed in a box.
class EllipseShape : public RowShape {
public:
    EllipseShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
    std::int64_t top() const override { return t_; }
    std::int64_t bottom() const override { return b_; }
    void row(std::int64_t y, int xmin, int xmax, Spans &out) const override;
    // The ellipse's extent across row y's pixel centres, as a closed interval of x.
    bool extent(std::int64_t y, double &lo, double &hi) const;

private:
    std::int64_t t_, b_;
    double cx_, cy_, a_, b2_;
};

// The part of an ellipse swept counter-clockwise from the radial through (x3, y3) to the
// radial through (x4, y4), both radials from the box's centre. Equal radials give the whole
// ellipse.
class PieShape : public RowShape {
public:
    PieShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t x3,
             std::int64_t y3, std::int64_t x4, std::int64_t y4);
    std::int64_t top() const override { return ellipse_.top(); }
    std::int64_t bottom() const override { return ellipse_.bottom(); }
    void row(std::int64_t y, int xmin, int xmax, Spans &out) const override;

private:
    enum class Sweep { Whole, AtMostHalf, MoreThanHalf };
    EllipseShape ellipse_;
    double cx_, cy_;
    // The radials' directions with y pointing up, doubled so that they are whole numbers.
    double d3x_, d3y_, d4x_, d4y_;
    Sweep sweep_;
};

// A box whose corners are quarters of an ellipse cornerWidth wide and cornerHeight high.
class RoundRectShape : public RowShape {
public:
    RoundRectShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                   std::int64_t cornerWidth, std::int64_t cornerHeight);
    std::int64_t top() const override { return t_; }
    std::int64_t bottom() const override { return b_; }
    void row(std::int64_t y, int xmin, int xmax, Spans &out) const override;

private:
    std::int64_t l_, t_, r_, b_;
    double rx_, ry_;
};

// The pixels of a figure split into outline and fill, as rectangles (rows of equal runs are
// merged).
struct Raster {
    std::vector<QRect> outline;
    std::vector<QRect> fill;
};

// Rasterises `shape` where it can touch `visible` (the target's pixels). penWidth 0 means no
// outline: every pixel is fill.
void rasterize(const RowShape &shape, const QRect &visible, int penWidth, Raster &out);

} // namespace vcl::qt
