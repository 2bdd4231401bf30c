// The canvas: figures, fills, text and copies checked by their pixels; the recorder.
#include "vcl/graphics.h"
#include "vcl/text/font_cell.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The tests draw with a black pen and a red brush on a small white bitmap and then read the pixels
// back, so exact colour tells outline, fill and untouched background apart. ExtentOf and InkOf
// reduce an image to the box of its matching pixels, and tables of figures feed parameterised
// tests that compare those boxes, single pixels or whole images. The fixture resets size, colours
// and styles before each test. Later tests apply the same method to text, copies, large images,
// canvas binding and the recorder.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

// The inclusive columns and rows that hold some pixels.
struct Extent {
    // The bounds start inverted, so the first pixel found sets both ends through min and max. An
    // extent that never meets a pixel stays inverted, which is what empty() looks for.
    int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
    bool empty() const { return x0 > x1; }
    // Compares member by member. Two empty extents are equal because both still hold the same
    // starting values, so a result can be compared with Nothing() directly.
    bool operator==(const Extent &) const = default;
};
// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it has to stay
// in the namespace of Extent. Without it a failure would show raw bytes instead of columns and
// rows.
void PrintTo(const Extent &e, std::ostream *os) {
    if (e.empty())
        *os << "(nothing)";
    else
        *os << "columns " << e.x0 << ".." << e.x1 << ", rows " << e.y0 << ".." << e.y1;
}
// The order is both columns, then both rows, and the ends are inclusive. That differs from Rect,
// which takes left, top, right, bottom and leaves out the last two: Rect(5, 5, 15, 12) covers
// Cols(5, 14, 5, 11).
constexpr Extent Cols(int x0, int x1, int y0, int y1) { return {x0, x1, y0, y1}; }
constexpr Extent Nothing() { return {}; }

// Looks at every pixel and keeps only the bounding box. One stray pixel widens the result, but a
// hole inside a figure goes unnoticed, so tests that care about the inside also read single
// pixels.
Extent ExtentWhere(const QImage &img, const std::function<bool(QRgb)> &pick) {
    Extent e;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pick(img.pixel(x, y))) {
                e.x0 = std::min(e.x0, x);
                e.x1 = std::max(e.x1, x);
                e.y0 = std::min(e.y0, y);
                e.y1 = std::max(e.y1, y);
            }
    return e;
}
// Matches the colour exactly, so a pixel blended from two colours isn't counted here, though InkOf
// does count it.
Extent ExtentOf(const QImage &img, QRgb colour) {
    return ExtentWhere(img, [colour](QRgb p) { return p == colour; });
}
// Ink is whatever is not pure white. Anything drawn in white is therefore invisible to this check,
// which is why the fixtures use other colours for pen, brush and font.
Extent InkOf(const QImage &img) {
    return ExtentWhere(img, [](QRgb p) { return p != kWhite; });
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size comes before Clear(), which fills exactly the width and height the bitmap has
        // at that moment.
        bmp.SetWidth(64);
        bmp.SetHeight(64);
        Clear();
        C().Pen().SetColor(clBlack);
        C().Pen().SetStyle(psSolid);
        C().Brush().SetColor(clRed);
    }
    TCanvas &C() { return bmp.Canvas(); }
    // Paints the whole bitmap white through the canvas's own brush, then puts the brush back, so a
    // test can draw several figures in turn without setting its colours again. The pen is left as
    // it is.
    void Clear() {
        const TColor keep = C().Brush().Color();
        const TBrushStyle keepStyle = C().Brush().Style();
        C().Brush().SetColor(clWhite);
        C().FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));
        // The colour goes back before the style. Setting a colour turns a clear brush solid, so in
        // the other order a test that had chosen bsClear would go on with a filling brush.
        C().Brush().SetColor(keep);
        C().Brush().SetStyle(keepStyle);
    }
    const QImage &Img() { return bmp.Image(); }
    TBitmap bmp;
};

// The rules each figure must keep, pixel by pixel ----------------------------------------

struct FigureFact {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char *name;
    TPenStyle pen;
    std::function<void(TCanvas &)> draw;
    // An unset optional means the fact is not checked. Nothing() is different: it is checked, and
    // demands that no pixel of that colour exists.
    std::optional<Extent> penPixels;   // where the outline (black) lies
    std::optional<Extent> brushPixels; // where the fill (red) lies
    std::optional<Extent> ink;         // everything drawn
    // The first and last inked columns of the topmost row, which pin down the curve and not just
    // the box. For the ellipse in columns 10..19 they are 13 and 16, three columns in from each
    // side.
    std::optional<std::pair<int, int>> firstInkRowColumns;
};

// The second and fourth edges are the vertical sides, and the two diagonals cross at (20, 20). The
// shape is two triangles, left and right, open at the top and bottom.
const TPoint kBowTie[] = {{10, 10}, {30, 30}, {30, 10}, {10, 30}};

// With a solid pen the box (10, 10, 20, 20) is outlined on 10..19 and filled on 11..18. With a
// clear pen the rectangle's fill grows to 10..18 only, losing the last column and row, while the
// ellipse fills the full 10..19.
const FigureFact kFigureFacts[] = {
    {"Rectangle",
     psSolid,
     [](TCanvas &c) { c.Rectangle(10, 10, 20, 20); },
     Cols(10, 19, 10, 19),
     Cols(11, 18, 11, 18),
     {},
     {}},
    {"RectangleClearPen",
     psClear,
     [](TCanvas &c) { c.Rectangle(10, 10, 20, 20); },
     Nothing(),
     Cols(10, 18, 10, 18),
     Cols(10, 18, 10, 18),
     {}},
    {"Ellipse",
     psSolid,
     [](TCanvas &c) { c.Ellipse(10, 10, 20, 20); },
     Cols(10, 19, 10, 19),
     Cols(11, 18, 11, 18),
     {},
     std::pair(13, 16)},
    {"EllipseClearPen", psClear, [](TCanvas &c) { c.Ellipse(10, 10, 20, 20); }, Nothing(),
     Cols(10, 19, 10, 19), Cols(10, 19, 10, 19), std::pair(13, 16)},
    {"RoundRect",
     psSolid,
     [](TCanvas &c) { c.RoundRect(10, 10, 30, 30, 8, 8); },
     Cols(10, 29, 10, 29),
     Cols(11, 28, 11, 28),
     {},
     {}},
    // Unlike Rectangle, a clear pen leaves the rounded box its full size.
    {"RoundRectClearPen",
     psClear,
     [](TCanvas &c) { c.RoundRect(10, 10, 30, 30, 8, 8); },
     Nothing(),
     Cols(10, 29, 10, 29),
     {},
     {}},
    // The outline reaches row 20: the radial to the right runs from the centre pixel (20, 20).
    {"Pie",
     psSolid,
     [](TCanvas &c) { c.Pie(0, 0, 40, 40, 40, 20, 20, 0); },
     Cols(20, 39, 0, 20),
     Cols(21, 38, 1, 19),
     {},
     {}},
    {"BowTie", psSolid, [](TCanvas &c) { c.Polygon(kBowTie); }, {}, {}, Cols(10, 30, 10, 30), {}},
    // Its top row holds only the two vertices, which belong to no edge that crosses it.
    {"BowTieClearPen",
     psClear,
     [](TCanvas &c) { c.Polygon(kBowTie); },
     Nothing(),
     Cols(10, 29, 11, 29),
     {},
     {}},
};

class FigureFactTest : public CanvasTest, public ::testing::WithParamInterface<FigureFact> {};

TEST_P(FigureFactTest, CoversTheAgreedPixels) {
    const FigureFact &f = GetParam();
    // The row's pen replaces the solid one from SetUp. The pen colour stays black, so under
    // psClear any black pixel is an error.
    C().Pen().SetStyle(f.pen);
    f.draw(C());
    const QImage &img = Img();
    if (f.penPixels) {
        EXPECT_EQ(ExtentOf(img, kBlack), *f.penPixels) << "outline";
    }
    if (f.brushPixels) {
        EXPECT_EQ(ExtentOf(img, kRed), *f.brushPixels) << "fill";
    }
    if (f.ink) {
        EXPECT_EQ(InkOf(img), *f.ink) << "everything drawn";
    }
    if (f.firstInkRowColumns) {
        const Extent ink = InkOf(img);
        // Only the columns of this extent are filled in and used. The row comes from ink.y0, so an
        // entry that sets firstInkRowColumns must draw at least one pixel.
        Extent row;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, ink.y0) != kWhite)
                row.x0 = std::min(row.x0, x), row.x1 = std::max(row.x1, x);
        EXPECT_EQ(std::pair(row.x0, row.x1), *f.firstInkRowColumns)
            << "first row drawn, row " << ink.y0;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, FigureFactTest, ::testing::ValuesIn(kFigureFacts),
                         [](const auto &info) { return std::string(info.param.name); });

// The box (5, 8, 50, 40) covers rows 8..39, which is why the first loop stops before 40. The two
// loops check different things: the first that both ends of each row are outline, the second that
// the outline has no gap through which fill meets background.
TEST_F(CanvasTest, OutlineIsClosedAndOnePixelThin) {
    // Every row of an outlined ellipse holds outline pixels at both ends of the figure, and
    // nothing of the fill touches the background.
    C().Ellipse(5, 8, 50, 40);
    const QImage &img = Img();
    for (int y = 8; y < 40; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kWhite) {
                if (first < 0) first = x;
                last = x;
            }
        // An assertion and not an expectation, because first is still -1 for a row without ink and
        // would then be used as a column below.
        ASSERT_GE(first, 0) << "row " << y;
        EXPECT_EQ(img.pixel(first, y), kBlack) << "row " << y;
        EXPECT_EQ(img.pixel(last, y), kBlack) << "row " << y;
    }
    // The border pixels are skipped so that all four neighbours read below lie inside the image.
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (img.pixel(x, y) == kRed) {
                // Only side neighbours count. Red may touch white at a corner, as happens where a
                // thin outline steps diagonally.
                for (auto [dx, dy] : {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}})
                    EXPECT_NE(img.pixel(x + dx, y + dy), kWhite) << x << "," << y;
            }
}

TEST_F(CanvasTest, ClearBrushLeavesTheInsideAlone) {
    C().Brush().SetStyle(bsClear);
    C().Ellipse(10, 10, 40, 40);
    C().Rectangle(42, 10, 60, 30);
    // The red brush colour is still set, so any fill at all would show here. The two pixels that
    // follow confirm that the ellipse's middle is untouched while its top edge at (25, 10) is
    // drawn.
    EXPECT_EQ(ExtentOf(Img(), kRed), Nothing());
    EXPECT_EQ(Img().pixel(25, 25), kWhite);
    EXPECT_EQ(Img().pixel(25, 10), kBlack);
}

// FillRect ---------------------------------------------------------------------------------

struct FillCase {
    TRect rect;
    Extent filled;
};

class FillRectTest : public CanvasTest, public ::testing::WithParamInterface<FillCase> {};

// Comparing both extents also rules out an outline. A black border inside the rectangle would
// shrink the red extent, and one outside it would widen the ink.
TEST_P(FillRectTest, FillsLeftToRightMinusOneWithTheBrushOnly) {
    C().FillRect(GetParam().rect);
    EXPECT_EQ(ExtentOf(Img(), kRed), GetParam().filled);
    EXPECT_EQ(InkOf(Img()), GetParam().filled) << "the pen never draws";
}

// The starting side is included and the ending side left out, whichever way the rectangle runs.
// Rect(20, 10, 10, 20) starts at column 20 and goes down to 11, since 10 is the end. In the last
// case the width is 2^32 - 1, which doesn't fit an int, so clipping can't rely on a plain int
// subtraction.
INSTANTIATE_TEST_SUITE_P(
    Canvas, FillRectTest,
    ::testing::Values(FillCase{Rect(5, 5, 15, 12), Cols(5, 14, 5, 11)},
                      FillCase{Rect(0, 0, 1, 1), Cols(0, 0, 0, 0)},
                      FillCase{Rect(-10, 60, 3, 100), Cols(0, 2, 60, 63)},
                      FillCase{Rect(10, 10, 10, 20), Nothing()}, // no width
                      FillCase{Rect(10, 10, 20, 10), Nothing()}, // no height
                      // A side the wrong way round fills from the other end.
                      FillCase{Rect(20, 10, 10, 20), Cols(11, 20, 10, 19)},
                      FillCase{Rect(10, 20, 20, 10), Cols(10, 19, 11, 20)},
                      FillCase{Rect(3, 3, 0, 0), Cols(1, 3, 1, 3)},
                      FillCase{Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), Cols(0, 63, 0, 63)}));

TEST_F(CanvasTest, ClearBrushFillsNothing) {
    C().Brush().SetStyle(bsClear);
    C().FillRect(Rect(5, 5, 30, 30));
    EXPECT_EQ(InkOf(Img()), Nothing());
}

// This is the rule that fixes the order of calls in CanvasTest::Clear(): a style of bsClear has to
// be set after the colour, or it is lost.
TEST(Brush, ColourMakesAClearBrushSolid) {
    TBrush b;
    b.SetStyle(bsClear);
    b.SetColor(clLime);
    EXPECT_EQ(b.Style(), bsSolid);
    EXPECT_EQ(b.Color(), clLime);
    b.SetColor(clLime); // the same colour again keeps it solid
    EXPECT_EQ(b.Style(), bsSolid);
}

// The same rule seen from the canvas: a colour alone is enough to make FillRect paint again, with
// no call to SetStyle. Lime reads back as 0xFF00FF00.
TEST_F(CanvasTest, ColourOnAClearBrushFillsAgain) {
    C().Brush().SetStyle(bsClear);
    C().Brush().SetColor(clLime);
    C().FillRect(Rect(2, 2, 6, 6));
    EXPECT_EQ(ExtentOf(Img(), 0xFF00FF00), Cols(2, 5, 2, 5));
}

// Corners in any order -------------------------------------------------------------------

struct Figure {
    const char *name;
    // Takes the two corners of the box and nothing else. Whatever more a figure needs, such as the
    // rounding or the pie's radial points, is fixed in the table, so that only the corners vary
    // between drawings.
    std::function<void(TCanvas &, int, int, int, int)> draw;
};

const Figure kFigures[] = {
    {"Rectangle", [](TCanvas &c, int a, int b, int x, int y) { c.Rectangle(a, b, x, y); }},
    {"Ellipse", [](TCanvas &c, int a, int b, int x, int y) { c.Ellipse(a, b, x, y); }},
    {"RoundRect", [](TCanvas &c, int a, int b, int x, int y) { c.RoundRect(a, b, x, y, 12, 8); }},
    {"Pie", [](TCanvas &c, int a, int b, int x, int y) { c.Pie(a, b, x, y, 60, 10, 10, 10); }},
};

class CornerOrderTest : public CanvasTest, public ::testing::WithParamInterface<Figure> {};

TEST_P(CornerOrderTest, AnyCornerOrderDrawsTheSameFigure) {
    GetParam().draw(C(), 10, 12, 41, 33);
    // A deep copy, so the bitmap stays the only owner of its pixels while it is cleared and drawn
    // on again.
    const QImage expected = Img().copy();
    // Without this, a figure that drew nothing in any order would pass, since empty images are
    // equal too.
    ASSERT_NE(InkOf(expected), Nothing());
    // The three orders swap the columns, the rows, and both. Whole images are compared afterwards,
    // so a shift of one pixel at an edge fails.
    for (auto [x1, y1, x2, y2] :
         {std::array{41, 12, 10, 33}, std::array{10, 33, 41, 12}, std::array{41, 33, 10, 12}}) {
        Clear();
        GetParam().draw(C(), x1, y1, x2, y2);
        EXPECT_EQ(Img(), expected) << x1 << "," << y1 << "," << x2 << "," << y2;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CornerOrderTest, ::testing::ValuesIn(kFigures),
                         [](const auto &info) { return std::string(info.param.name); });

class FlatBoxTest : public CanvasTest, public ::testing::WithParamInterface<Figure> {};

// A box without height or width holds nothing to draw, for every figure; a pie's radials then
// lie on the box's own line (the case where the ray from the centre meets no curve).
TEST_P(FlatBoxTest, ABoxWithoutHeightOrWidthDrawsNothing) {
    // In turn: no height, no height with the columns swapped, no width, and a single point. With
    // the solid black pen from SetUp, even a line left along the box would be seen as ink.
    for (auto [x1, y1, x2, y2] : {std::array{10, 10, 41, 10}, std::array{41, 10, 10, 10},
                                  std::array{10, 10, 10, 33}, std::array{10, 10, 10, 10}}) {
        Clear();
        GetParam().draw(C(), x1, y1, x2, y2);
        EXPECT_EQ(InkOf(Img()), Nothing()) << x1 << "," << y1 << "," << x2 << "," << y2;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, FlatBoxTest, ::testing::ValuesIn(kFigures),
                         [](const auto &info) { return std::string(info.param.name); });

// Pie --------------------------------------------------------------------------------------

struct PieCase {
    const char *name;
    int x3, y3, x4, y4;
    // Bit q of this mask belongs to entry q of the sample points in the test, so the two orders
    // have to be kept alike.
    unsigned quarters; // 1 top right, 2 top left, 4 bottom left, 8 bottom right
};

class PieTest : public CanvasTest, public ::testing::WithParamInterface<PieCase> {};

// The box is 40 by 40 with its centre at (20, 20), and each sample lies 10 columns and 10 rows
// from the centre, about 14 pixels away. That is well inside the radius of 20 and clear of radials
// that run straight up, down or sideways.
TEST_P(PieTest, SweepsCounterClockwiseFromTheFirstRadial) {
    const PieCase &p = GetParam();
    C().Pie(0, 0, 40, 40, p.x3, p.y3, p.x4, p.y4);
    const std::pair<int, int> samples[] = {{30, 10}, {10, 10}, {10, 30}, {30, 30}};
    for (unsigned q = 0; q < 4; ++q) {
        const auto [x, y] = samples[q];
        EXPECT_EQ(Img().pixel(x, y), (p.quarters >> q) & 1u ? kRed : kWhite)
            << "quarter " << q << " at " << x << "," << y;
    }
}

// SwappedTopRight starts straight up and goes counter-clockwise to the right, through top left,
// bottom left and bottom right: 2 | 4 | 8 = 14. Only the direction of a radial point counts, not
// its distance, so (30, 20) and (100, 20) are the same radial, and equal radials give the whole
// ellipse, 15.
INSTANTIATE_TEST_SUITE_P(
    Canvas, PieTest,
    ::testing::Values(PieCase{"TopRight", 40, 20, 20, 0, 1}, PieCase{"TopLeft", 20, 0, 0, 20, 2},
                      PieCase{"BottomLeft", 0, 20, 20, 40, 4},
                      PieCase{"BottomRight", 20, 40, 40, 20, 8},
                      PieCase{"SwappedTopRight", 20, 0, 40, 20, 2 | 4 | 8},
                      PieCase{"UpperHalf", 40, 20, 0, 20, 1 | 2},
                      PieCase{"EqualRadials", 40, 20, 40, 20, 15},
                      PieCase{"SameDirectionOtherPoints", 30, 20, 100, 20, 15},
                      PieCase{"RadialPointsFarOutside", 1000, 20, 20, -1000, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasTest, PieOutlineRunsAlongBothRadials) {
    C().Pie(0, 0, 40, 40, 40, 20, 20, 0);
    // The radial up runs from the centre pixel (20, 20) to the arc's last pixel (21, 0),
    // stepping over to column 21 half way.
    EXPECT_EQ(Img().pixel(21, 5), kBlack);
    EXPECT_EQ(Img().pixel(20, 15), kBlack);
    // Like the upward radial, this one doesn't stay on its starting line: by column 30 it has
    // stepped from row 20 up to row 19. Row 20 is therefore background there.
    EXPECT_EQ(Img().pixel(30, 19), kBlack); // the radial to the right
    EXPECT_EQ(Img().pixel(19, 10), kWhite);
    EXPECT_EQ(Img().pixel(30, 20), kWhite);
}

// Text -------------------------------------------------------------------------------------

class TextTest : public CanvasTest {
protected:
    void SetUp() override {
        // The base goes first, since it sizes and clears the bitmap and sets a red brush that
        // would otherwise replace the yellow one. Blue on yellow keeps glyphs, cell and white
        // background apart.
        CanvasTest::SetUp();
        C().Font().SetName(QStringLiteral("Arial"));
        C().Font().SetSize(14);
        C().Font().SetColor(clBlue);
        C().Brush().SetColor(clYellow);
    }
};

// The measured width and height must be exactly the painted cell: starting at column 5, the last
// column is 5 + w - 1. Yellow at three corners shows that the fill reaches the edges and isn't
// just implied by the glyphs.
TEST_F(TextTest, SolidBrushFillsTheWholeCellFirst) {
    const QString s = QStringLiteral("Hg");
    const int w = C().TextWidth(s), h = C().TextHeight(s);
    C().TextOut(5, 7, s);
    EXPECT_EQ(InkOf(Img()), Cols(5, 5 + w - 1, 7, 7 + h - 1));
    EXPECT_EQ(Img().pixel(5, 7), 0xFFFFFF00);
    EXPECT_EQ(Img().pixel(5 + w - 1, 7), 0xFFFFFF00);
    EXPECT_EQ(Img().pixel(5, 7 + h - 1), 0xFFFFFF00);
    // The limits accept shades of the font's blue but neither other colour: yellow has no blue,
    // and white has full red.
    EXPECT_NE(ExtentWhere(Img(), [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60; }), Nothing())
        << "glyphs in the font's colour";
}

// The colours of the canvas's pixels.
std::set<QRgb> ColoursOf(const QImage &img) {
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
    return colours;
}

TEST_F(TextTest, TextIsUnsmoothedUnlessSmoothingIsAskedFor) {
    ASSERT_FALSE(TextSmoothing()) << "the old look is the default";
    C().Brush().SetStyle(bsClear);
    C().TextOut(2, 2, QStringLiteral("Sm&oth @"));
    EXPECT_EQ(ColoursOf(Img()), (std::set<QRgb>{0xFFFFFFFF, 0xFF0000FF})) << "the glyphs in one colour, nothing between";

    // The setting is global and not tied to a canvas, so it is put back before the check below.
    // Left on, it would change the text of tests that run later in the same process.
    SetTextSmoothing(true);
    TBitmap b; // a canvas whose fonts are made from now on
    b.SetWidth(64);
    b.SetHeight(64);
    b.Canvas().Brush().SetColor(clWhite);
    b.Canvas().FillRect(Rect(0, 0, 64, 64));
    b.Canvas().Brush().SetStyle(bsClear);
    // Takes over the name and size, so that both bitmaps show the same text in the same font and
    // only the smoothing differs.
    b.Canvas().Font().Assign(C().Font());
    b.Canvas().Font().SetColor(clBlue);
    b.Canvas().TextOut(2, 2, QStringLiteral("Sm&oth @"));
    SetTextSmoothing(false);
    EXPECT_GT(ColoursOf(b.Image()).size(), 2u) << "smoothed edges mix the colours";
}

TEST_F(TextTest, ClearBrushDrawsOnlyTheGlyphs) {
    const QString s = QStringLiteral("Hg");
    const int w = C().TextWidth(s), h = C().TextHeight(s);
    C().Brush().SetStyle(bsClear);
    C().TextOut(5, 7, s);
    const Extent ink = InkOf(Img());
    ASSERT_FALSE(ink.empty());
    // The ink may start no earlier than column 5 but may run one column past the cell on the
    // right. The first row of the cell must stay empty, hence the strict comparison with 7.
    EXPECT_GT(ink.x0, 5 - 1);
    EXPECT_LT(ink.x1, 5 + w + 1);
    EXPECT_GT(ink.y0, 7);
    EXPECT_LT(ink.y1, 7 + h);
    EXPECT_EQ(Img().pixel(5, 7), kWhite);
    EXPECT_EQ(ExtentOf(Img(), 0xFFFFFF00), Nothing()) << "no brush colour anywhere";
}

// H has no part below the baseline and no rounded bottom, so its lowest ink is the last row above
// the baseline. With the top at 9 that is row 9 + ascent - 1.
TEST_F(TextTest, BaselineSitsAtTopPlusAscent) {
    C().Brush().SetStyle(bsClear);
    C().TextOut(4, 9, QStringLiteral("HH"));
    // The cell's ascent: the old interface's, a pixel above the design's box.
    const int ascent = vcl::qt::CellOf(C().Font().QtFont()).ascent;
    EXPECT_EQ(ascent, C().TextHeight(QStringLiteral("HH")) - QFontMetrics(C().Font().QtFont()).descent());
    EXPECT_EQ(InkOf(Img()).y1, 9 + ascent - 1) << "the flat bottom of H rests on the baseline";
}

// The ink is compared with the width of three ampersands and not four, because the last glyph may
// have blank columns at its right edge. Two glyphs still fall clearly short of that.
TEST_F(TextTest, AmpersandsAreDrawnLiterally) {
    C().Brush().SetStyle(bsClear);
    const QString s = QStringLiteral("&&&&");
    C().TextOut(2, 2, s);
    // Read as mnemonics the four would show as two.
    EXPECT_GT(InkOf(Img()).x1 - 2, C().TextWidth(QStringLiteral("&&&")));
}

TEST_F(TextTest, GlyphColourGoesThroughTheSystemPalette) {
    C().Brush().SetStyle(bsClear);
    C().Font().SetHeight(-40);
    // A system colour is an index and not an RGB value, so it has to be looked up before drawing.
    // The test expects the palette entry for the highlight, RGB (0, 0, 128).
    C().Font().SetColor(clHighlight);
    C().TextOut(2, 2, QStringLiteral("I"));
    EXPECT_NE(ExtentOf(Img(), qRgb(0, 0, 128)), Nothing());
}

// The brush is solid here, so a cell background that strayed into the image would show as well as
// a glyph. The positions (0, 64) and (64, 0) are the first ones outside the bitmap, and at INT_MAX
// adding the text's size to the position would overflow an int.
TEST_F(TextTest, LinesFarOutsideDrawNothingAndReturn) {
    for (auto [x, y] : {std::pair(INT_MIN, INT_MIN),
                        {INT_MAX, INT_MAX},
                        {0, 64},
                        {0, -1000},
                        {-100000, 10},
                        {64, 0}})
        C().TextOut(x, y, QStringLiteral("Hello"));
    EXPECT_EQ(InkOf(Img()), Nothing());
}

// Extreme coordinates --------------------------------------------------------------------

struct HugeCase {
    const char *name;
    std::function<void(TCanvas &)> draw;
    QRgb atCentre; // what the pixel (32, 32) shows afterwards
};

// Small enough that a sum such as 5 + 2 * M stays well inside an int. The cases named IntLimits go
// further and use INT_MIN and INT_MAX, where even the width of the box doesn't fit.
constexpr int M = 32767;
const TPoint kHugeQuad[] = {{-M, -M}, {M, -M}, {M, M}, {-M, M}};
// Crossing well left of the target, which lies inside the right-hand triangle.
const TPoint kHugeBowTie[] = {
    {-1000 - M, 32 - M}, {-1000 + M, 32 + M}, {-1000 + M, 32 - M}, {-1000 - M, 32 + M}};
// The corners go round without crossing, so the inside is simple and the whole target lies in it.
// The difficulty is only in the edges, each of which is 2^32 - 1 long.
const TPoint kExtremeQuad[] = {
    {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};

// The target is a tiny window near the origin. In PieMissingTheTarget the centre is (0, 0) and the
// sweep goes from the right to straight up, so it covers the top right quarter, while the target
// lies to the bottom right and stays white.
const HugeCase kHugeCases[] = {
    {"Rectangle", [](TCanvas &c) { c.Rectangle(-M, -M, M, M); }, kRed},
    {"Ellipse", [](TCanvas &c) { c.Ellipse(-M, -M, M, M); }, kRed},
    {"RoundRect", [](TCanvas &c) { c.RoundRect(-M, -M, M, M, M, M); }, kRed},
    // Centred above and left of the target, sweeping from straight down to the right.
    {"Pie", [](TCanvas &c) { c.Pie(-M - 100, -M - 100, M - 100, M - 100, -100, M, M, -100); },
     kRed},
    {"PieMissingTheTarget", [](TCanvas &c) { c.Pie(-M, -M, M, M, M, 0, 0, -M); }, kWhite},
    {"Polygon", [](TCanvas &c) { c.Polygon(kHugeQuad); }, kRed},
    {"BowTie", [](TCanvas &c) { c.Polygon(kHugeBowTie); }, kRed},
    {"FillRect", [](TCanvas &c) { c.FillRect(Rect(-M, -M, M, M)); }, kRed},
    {"RectangleIntLimits", [](TCanvas &c) { c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
     kRed},
    {"EllipseIntLimits", [](TCanvas &c) { c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, kRed},
    {"RoundRectIntLimits",
     [](TCanvas &c) { c.RoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN); }, kRed},
    {"PieIntLimits",
     [](TCanvas &c) {
         // The first radial points to the bottom left and the second to the top right. Going
         // counter-clockwise between them passes through the bottom right, where (32, 32) lies.
         c.Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN);
     },
     kRed},
    {"PolygonIntLimits", [](TCanvas &c) { c.Polygon(kExtremeQuad); }, kRed},
    {"EllipseFarAway", [](TCanvas &c) { c.Ellipse(M - 10, M - 10, M, M); }, kWhite},
    {"RectangleFarAway", [](TCanvas &c) { c.Rectangle(-M, -M, -M + 100, -M + 100); }, kWhite},
    {"WidePenSmallFigure",
     [](TCanvas &c) {
         // The centre is about 32 pixels from this outline, so a wide pen has to cover it in
         // black, over the red fill.
         c.Pen().SetWidth(INT_MAX);
         c.Ellipse(0, 0, 64, 64);
     },
     kBlack},
    {"WidePenHugeFigure",
     [](TCanvas &c) {
         // The same pen on an outline some 32767 pixels away must not reach the target. Together
         // with the small figure this bounds the width that is really drawn: enough to cover 64
         // pixels, but not the full INT_MAX.
         c.Pen().SetWidth(INT_MAX);
         c.Ellipse(-M, -M, M, M);
     },
     kRed},
    {"WideDashedPen",
     [](TCanvas &c) {
         // Adds a dotted style to the wide pen, so the outline is made of separate pieces and its
         // length matters too. The target still shows only the fill.
         c.Pen().SetWidth(INT_MAX);
         c.Pen().SetStyle(psDot);
         c.Rectangle(-M, -M, M, M);
     },
     kRed},
};

class HugeTest : public CanvasTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeTest, DrawsOnlyTheVisiblePart) {
    GetParam().draw(C());
    EXPECT_EQ(Img().pixel(32, 32), GetParam().atCentre);
    // A red centre means the target lies wholly inside the figure, so no outline pixel may appear
    // anywhere in it, not just at the centre.
    if (GetParam().atCentre == kRed) {
        EXPECT_EQ(ExtentOf(Img(), kBlack), Nothing()) << "the outline lies far outside";
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, HugeTest, ::testing::ValuesIn(kHugeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasTest, HugeFiguresShowTheirEdgesWhereTheyCross) {
    // Only the left and top sides cross the 64 by 64 target, while the right and bottom ones lie
    // far beyond it. The corner pixel (63, 63) is therefore fill.
    C().Rectangle(10, 20, M, M);
    EXPECT_EQ(Img().pixel(10, 40), kBlack);
    EXPECT_EQ(Img().pixel(63, 20), kBlack);
    EXPECT_EQ(Img().pixel(63, 63), kRed);
    Clear();
    // The ellipse's top touches row 5 at its centre column.
    C().Ellipse(-M + 30, 5, M + 30, 5 + 2 * M);
    EXPECT_EQ(Img().pixel(30, 5), kBlack);
    EXPECT_EQ(Img().pixel(30, 4), kWhite);
    EXPECT_EQ(Img().pixel(30, 20), kRed);
}

TEST_F(CanvasTest, DegenerateFiguresDrawNothingOrALine) {
    C().Ellipse(10, 10, 10, 30);
    C().Rectangle(20, 10, 40, 10);
    C().RoundRect(5, 5, 5, 5, 0, 0);
    C().Pie(30, 30, 30, 40, 0, 0, 0, 0);
    // A box of one by one pixel draws nothing, while the box one column wide and ten rows high at
    // the end of this test draws its outline. The limit lies between these two.
    C().Rectangle(40, 40, 41, 41); // a single pixel
    C().Ellipse(44, 40, 45, 41);
    // An array can't have zero elements, so one point is declared and the span passes a length of
    // zero.
    const TPoint none[] = {{0, 0}};
    C().Polygon(std::span<const TPoint>(none, 0));
    // Checked before the last rectangle is drawn, so that its line can't hide ink from the figures
    // above.
    EXPECT_EQ(InkOf(Img()), Nothing());
    C().Rectangle(50, 10, 51, 20); // one column wide: only outline
    EXPECT_EQ(InkOf(Img()), Cols(50, 50, 10, 19));
}

// Copies -----------------------------------------------------------------------------------

class CopyTest : public CanvasTest {
protected:
    void SetUp() override {
        // The base prepares the target bitmap, and src is a second one to copy from. None of its
        // colours is white, so each copied pixel counts as ink and InkOf gives the exact area of a
        // copy.
        CanvasTest::SetUp();
        src.SetWidth(20);
        src.SetHeight(20);
        // Four quarters of different colours, and one marked corner pixel.
        const std::pair<TRect, TColor> parts[] = {{Rect(0, 0, 10, 10), clRed},
                                                  {Rect(10, 0, 20, 10), clLime},
                                                  {Rect(0, 10, 10, 20), clBlue},
                                                  {Rect(10, 10, 20, 20), clYellow},
                                                  {Rect(19, 19, 20, 20), clBlack}};
        // Order matters: the black corner pixel lies inside the yellow quarter and has to be
        // painted after it.
        for (const auto &[r, c] : parts) {
            src.Canvas().Brush().SetColor(c);
            src.Canvas().FillRect(r);
        }
    }
    TBitmap src;
};

TEST_F(CopyTest, CopiesPixelForPixel) {
    C().CopyRect(Rect(30, 30, 50, 50), src.Canvas(), Rect(0, 0, 20, 20));
    const QImage &s = src.Image();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(Img().pixel(30 + x, 30 + y), s.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(InkOf(Img()), Cols(30, 49, 30, 49));
}

TEST_F(CopyTest, PartsBeyondTheSourceOrTargetAreLeftOut) {
    // Of the source columns 15..24 only 15..19 exist, and they land on 0..4. The marked pixel (19,
    // 19) moves by -15 to (4, 4).
    C().CopyRect(Rect(0, 0, 10, 10), src.Canvas(), Rect(15, 15, 25, 25));
    EXPECT_EQ(InkOf(Img()), Cols(0, 4, 0, 4));
    EXPECT_EQ(Img().pixel(4, 4), kBlack);
    Clear();
    // The part above row 0 is cut, so target row 0 shows source row 5, which is red, and target
    // row 5 shows source row 10, where blue begins. On the right only columns 60..63 remain.
    C().CopyRect(Rect(60, -5, 80, 15), src.Canvas(), Rect(0, 0, 20, 20));
    EXPECT_EQ(InkOf(Img()), Cols(60, 63, 0, 14));
    EXPECT_EQ(Img().pixel(60, 0), kRed);
    EXPECT_EQ(Img().pixel(60, 5), 0xFF0000FF);
}

// A plain copy between two images is done byte for byte; an image that is shared goes
// through the painter instead. Both give the same pixels, cut the same way at every edge.
TEST_F(CopyTest, ByteCopyAndPainterCopyGiveTheSamePixels) {
    // Both rectangles of each pair have the same size, since a different size would stretch
    // instead of copying plainly. The pair at column 70 misses the target altogether.
    const std::pair<TRect, TRect> cases[] = {
        {Rect(0, 0, 20, 20), Rect(0, 0, 20, 20)},     {Rect(30, 30, 50, 50), Rect(0, 0, 20, 20)},
        {Rect(0, 0, 10, 10), Rect(15, 15, 25, 25)},   {Rect(60, -5, 80, 15), Rect(0, 0, 20, 20)},
        {Rect(-7, -3, 13, 17), Rect(0, 0, 20, 20)},   {Rect(5, 5, 25, 25), Rect(-5, -5, 15, 15)},
        {Rect(0, 0, 64, 64), Rect(-10, 0, 54, 64)},   {Rect(-100, 0, 100, 20), Rect(-100, 0, 100, 20)},
        {Rect(3, 60, 23, 80), Rect(0, 0, 20, 20)},    {Rect(70, 0, 90, 20), Rect(0, 0, 20, 20)},
    };
    for (const auto &[to, from] : cases) {
        TBitmap direct, painted;
        for (TBitmap *b : {&direct, &painted}) {
            b->SetWidth(Img().width());
            b->SetHeight(Img().height());
            b->Canvas().Brush().SetColor(clGray);
            b->Canvas().FillRect(Rect(0, 0, b->Width(), b->Height()));
        }
        // constBits() reads the address without detaching. If the copy gave the bitmap new memory,
        // the address would differ afterwards and the check below would fail.
        const uchar *before = direct.Image().constBits();
        const QImage held = painted.Image(); // shared: the copy must not write into it
        direct.Canvas().CopyRect(to, src.Canvas(), from);
        painted.Canvas().CopyRect(to, src.Canvas(), from);
        EXPECT_EQ(direct.Image().constBits(), before) << "copied byte for byte, in place";
        EXPECT_EQ(direct.Image(), painted.Image())
            << "to " << to.Left << "," << to.Top << " from " << from.Left << "," << from.Top;
        // The held image still shows the grey from before the copy, so the painted bitmap moved to
        // pixels of its own. The first pair, which puts red on (0, 0), would reveal a write into
        // the shared ones.
        EXPECT_EQ(held.pixel(0, 0), 0xFF808080u);
    }
}

// Each source pixel becomes a block of two by two without blending. Target (38, 38) comes from
// source 19, the black corner, and (37, 37) from source 18, which is yellow.
TEST_F(CopyTest, DifferentSizesStretch) {
    C().CopyRect(Rect(0, 0, 40, 40), src.Canvas(), Rect(0, 0, 20, 20));
    EXPECT_EQ(Img().pixel(0, 0), kRed);
    EXPECT_EQ(Img().pixel(19, 19), kRed);
    EXPECT_EQ(Img().pixel(21, 21), 0xFFFFFF00);
    EXPECT_EQ(Img().pixel(38, 38), kBlack);
    EXPECT_EQ(Img().pixel(37, 37), 0xFFFFFF00);
}

// The block moves right by five columns onto itself. Copied column by column from the left without
// a buffer, column 10 would already hold red from column 5 when column 15 reads it, so (15, 0)
// would come out red instead of lime.
TEST_F(CopyTest, CopyWithinOneCanvasUsesThePixelsBeforeTheCopy) {
    src.Canvas().CopyRect(Rect(5, 0, 20, 20), src.Canvas(), Rect(0, 0, 15, 20));
    const QImage &s = src.Image();
    EXPECT_EQ(s.pixel(0, 0), kRed);  // left alone
    EXPECT_EQ(s.pixel(14, 0), kRed); // from column 9
    EXPECT_EQ(s.pixel(15, 0), 0xFF00FF00);
    EXPECT_EQ(s.pixel(19, 19), 0xFFFFFF00); // from column 14
}

TEST_F(CopyTest, SourceBoundToAPainterOnAnImage) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    // Image, painter and canvas are declared in this order so that they are destroyed in reverse:
    // the canvas goes before the painter it draws through, and the painter before its image.
    QPainter painter(&img);
    TCanvas source;
    source.BindPainter(&painter, 8, 8);
    source.Brush().SetColor(clBlue);
    source.FillRect(Rect(0, 0, 4, 8));
    C().CopyRect(Rect(0, 0, 8, 8), source, Rect(0, 0, 8, 8));
    // Blue was drawn through the source canvas and green was in the image before it was bound. The
    // copy has to show both, so it reads the painter's image and not just what the canvas drew.
    EXPECT_EQ(Img().pixel(0, 0), 0xFF0000FF);
    EXPECT_EQ(Img().pixel(7, 7), 0xFF00FF00);
    EXPECT_EQ(InkOf(Img()), Cols(0, 7, 0, 7));
}

// Covers a source without a target, a bitmap without a size, a target rectangle without width, and
// a source rectangle turned round at the int limits. None of them may leave ink.
TEST_F(CopyTest, UnboundOrEmptySourcesCopyNothing) {
    TCanvas unbound;
    TBitmap empty;
    C().CopyRect(Rect(0, 0, 20, 20), unbound, Rect(0, 0, 20, 20));
    C().CopyRect(Rect(0, 0, 20, 20), empty.Canvas(), Rect(0, 0, 20, 20));
    C().CopyRect(Rect(0, 0, 0, 20), src.Canvas(), Rect(0, 0, 20, 20));
    C().CopyRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), src.Canvas(),
                 Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN));
    EXPECT_EQ(InkOf(Img()), Nothing());
    // Twenty source pixels are spread over 2^32 - 1, so each covers about 215 million target
    // pixels. The scaling must keep enough precision for the visible 64 to land on the source.
    C().CopyRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), src.Canvas(), Rect(0, 0, 20, 20));
    EXPECT_NE(InkOf(Img()), Nothing()) << "a huge stretch still shows the source";
}

// Large images (placed on huge pages): fills of whole rows go as one run, long runs in wide
// stores whose ends are ragged, and copies of whole rows as one block. A pattern that differs
// in every column and in many rows shows any pixel moved, dropped or written twice.
void PaintPattern(TBitmap &b) {
    TCanvas &c = b.Canvas();
    // The low byte of the column goes into red and the rest into green, so column 300 gets red 44
    // and green 1. The columns come first, and every seventh row is then painted over them.
    for (int x = 0; x < b.Width(); ++x) {
        c.Brush().SetColor(RgbToColor(qRgb(x & 0xFF, (x >> 8) & 0xFF, 0x40)));
        c.FillRect(Rect(x, 0, x + 1, b.Height()));
    }
    for (int y = 0; y < b.Height(); y += 7) {
        // Blue has its 0x80 bit set here and is 0x40 in the columns, so a row's colour is never
        // mistaken for a column's. Row 700 gets green 188 and blue 130.
        c.Brush().SetColor(RgbToColor(qRgb(0x11, y & 0xFF, (y >> 8) | 0x80)));
        c.FillRect(Rect(0, y, b.Width(), y + 1));
    }
}

// QPainter's own fillRect is the reference. Both images get the same fills in the same order, so a
// later fill covers an earlier one alike in both.
TEST(LargeImages, FillsMatchThePaintersFillAtEveryPixel) {
    // 4.8 MB: placed as the large images are. Odd widths and starts leave ragged run ends.
    constexpr int W = 1501, H = 801;
    TBitmap bmp;
    bmp.SetWidth(W);
    bmp.SetHeight(H);
    // QImage leaves new pixels uninitialised, so the first fill in the list has to cover the whole
    // image.
    QImage expected(W, H, QImage::Format_RGB32);
    QPainter p(&expected);
    const std::pair<TRect, TColor> fills[] = {
        {Rect(0, 0, W, H), clWhite},         {Rect(0, 10, W, 31), clRed},       // whole rows
        {Rect(3, 40, W - 5, 61), clLime},    {Rect(1, 70, 66, 90), clBlue},     // long runs
        {Rect(5, 100, 40, 130), clYellow},   {Rect(-20, 140, W + 9, 141), clAqua},
        {Rect(W - 70, H - 3, W, H), clFuchsia}, {Rect(0, H - 1, W, H + 50), clNavy},
    };
    for (const auto &[r, c] : fills) {
        bmp.Canvas().Brush().SetColor(c);
        bmp.Canvas().FillRect(r);
        // QRect takes a width and a height and not the far corner, so the exclusive right and
        // bottom sides give the size by plain subtraction.
        p.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), QColor::fromRgb(ColorToRgb(c)));
    }
    // The painter is ended before the image is read, so that its drawing is finished.
    p.end();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(bmp.Image().pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

#if defined(__linux__)
// The name of the mapping of this process that holds `p` ("[heap]", "" for an anonymous one),
// or "none".
[[maybe_unused]] std::string MappingOf(const void *p) { // unused without huge pages
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream in(line);
        // An anonymous mapping has no name on its line, so the last extraction fails and the
        // string stays empty. That is how "" differs from "none".
        std::string range, perms, offset, device, inode, name;
        in >> range >> perms >> offset >> device >> inode >> name;
        const auto dash = range.find('-');
        const auto lo = std::stoull(range.substr(0, dash), nullptr, 16);
        const auto hi = std::stoull(range.substr(dash + 1), nullptr, 16);
        if (at >= lo && at < hi) return name;
    }
    return "none";
}

TEST(LargeImages, LieInFreshMemoryOfTheirOwnOnHugePageBoundaries) {
    // Once a large block has been freed, the allocator serves the next ones from its heap,
    // whose pages earlier small allocations have already touched, so they can't become huge
    // pages. Free a large block and leave small ones about, as a running program does.
    std::free(std::malloc(std::size_t(12) << 20));
    std::vector<void *> small;
    // Sizes run from 64 to 763 bytes. Freeing every second block afterwards leaves holes between
    // blocks still in use.
    for (int i = 0; i < 2000; ++i) small.push_back(std::malloc(std::size_t(64 + i % 700)));
    for (std::size_t i = 0; i < small.size(); i += 2) std::free(small[i]);
    // At four bytes a pixel these are about 8.3 MB, exactly 4 MiB and 4.8 MB, so the size need not
    // be a multiple of the huge page for the start to be aligned.
    for (const auto &[w, h] : {std::pair{1920, 1080}, std::pair{1024, 1024}, std::pair{4000, 300}}) {
        TBitmap bmp;
        bmp.SetWidth(w);
        bmp.SetHeight(h);
        const uchar *bits = bmp.Image().constBits();
        // 2 << 20 is 2 MiB, the boundary each image must start on. This is checked in each build,
        // and the kind of mapping only where huge pages are built in.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bits) % (std::uintptr_t(2) << 20), 0u) << w << " x " << h;
#if defined(ZEL_WITH_HUGE_PAGES)
        EXPECT_EQ(MappingOf(bits), "") << w << " x " << h << ": an anonymous mapping, not the heap";
#endif
        bmp.Canvas().Brush().SetColor(clRed);
        bmp.Canvas().FillRect(Rect(0, 0, w, h));
        EXPECT_EQ(bmp.Image().pixel(w - 1, h - 1), qRgb(255, 0, 0));
    }
    // The checks in the loop are expectations and not assertions, so a failure doesn't leave the
    // test before the remaining blocks are freed.
    for (std::size_t i = 1; i < small.size(); i += 2) std::free(small[i]);
}
#endif

TEST(LargeImages, ByteCopyAndPainterCopyGiveTheSamePixels) {
    // 1031 x 1100 pixels is 4.5 MB; the block starts a row down in the destination, or three
    // rows down in the source, or is cut at both images' ends.
    constexpr int W = 1031, H = 1100;
    // One source serves all the cases, as it is only read. The last case shifts by two columns, so
    // its rows no longer join up into one block of memory.
    TBitmap src;
    src.SetWidth(W);
    src.SetHeight(H);
    PaintPattern(src);
    const std::pair<TRect, TRect> cases[] = {
        {Rect(0, 0, W, H), Rect(0, 0, W, H)},
        {Rect(0, 1, W, H), Rect(0, 0, W, H - 1)},
        {Rect(0, 0, W, H), Rect(0, 3, W, H + 3)},
        {Rect(0, -2, W, H + 5), Rect(0, 0, W, H + 7)},
        {Rect(2, 0, W + 2, H), Rect(0, 0, W, H)}, // rows apart: copied row by row
    };
    for (const auto &[to, from] : cases) {
        TBitmap direct, painted;
        for (TBitmap *b : {&direct, &painted}) {
            b->SetWidth(W);
            b->SetHeight(H);
            b->Canvas().Brush().SetColor(clGray);
            b->Canvas().FillRect(Rect(0, 0, W, H));
        }
        const uchar *before = direct.Image().constBits();
        const QImage held = painted.Image(); // shared: this one goes through the painter
        direct.Canvas().CopyRect(to, src.Canvas(), from);
        painted.Canvas().CopyRect(to, src.Canvas(), from);
        EXPECT_EQ(direct.Image().constBits(), before) << "copied byte for byte, in place";
        EXPECT_EQ(direct.Image(), painted.Image()) << "to " << to.Top << " from " << from.Top;
        // Both bitmaps start grey and would be equal if neither copy did anything. The pattern has
        // no grey, so a grey centre means nothing arrived.
        EXPECT_NE(direct.Image().pixel(W / 2, H / 2), 0xFF808080u) << "something was copied";
    }
}

// Binding ------------------------------------------------------------------------------------

TEST(CanvasBinding, PainterTargetGetsTheSameFigures) {
    QImage viaPainter(40, 40, QImage::Format_RGB32);
    viaPainter.fill(Qt::white);
    {
        // The inner block ends the painter before its image is compared. The canvas is unbound
        // first, while the painter still exists, and it has no image of its own to give while
        // bound to one.
        QPainter painter(&viaPainter);
        TCanvas c;
        c.BindPainter(&painter, 40, 40);
        EXPECT_TRUE(c.IsBound());
        EXPECT_EQ(c.Image(), nullptr);
        c.Brush().SetColor(clRed);
        c.Ellipse(3, 4, 30, 25);
        c.Rectangle(20, 20, 38, 38);
        c.Unbind();
        EXPECT_FALSE(c.IsBound());
    }
    QImage viaImage(40, 40, QImage::Format_RGB32);
    viaImage.fill(Qt::white);
    TCanvas c;
    c.BindImage(&viaImage);
    c.Brush().SetColor(clRed);
    c.Ellipse(3, 4, 30, 25);
    c.Rectangle(20, 20, 38, 38);
    ASSERT_NE(c.Image(), nullptr);
    // Compares whole images, so both ways of binding must give the same pixels where the rectangle
    // covers the ellipse too.
    EXPECT_EQ(*c.Image(), viaPainter);
}

TEST(CanvasBinding, ImageIsCompleteWhenAskedForAndDrawingGoesOn) {
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    TCanvas c;
    c.BindImage(&img);
    c.Brush().SetColor(clRed);
    c.FillRect(Rect(0, 0, 5, 5));
    // Asking for the image must bring pending drawing into it, and the next fill must still work
    // without binding again.
    EXPECT_EQ(c.Image()->pixel(0, 0), kRed);
    c.FillRect(Rect(5, 5, 10, 10));
    EXPECT_EQ(c.Image()->pixel(9, 9), kRed);
    c.Unbind();
    // Read from the variable and not from the canvas: binding draws into the caller's image, and
    // unbinding leaves the finished pixels there.
    EXPECT_EQ(img.pixel(9, 9), kRed);
}

// Measuring needs only the font, so code can lay out text before there is a target. Drawing calls
// without one simply return.
TEST(CanvasBinding, UnboundCanvasMeasuresButDrawsNowhere) {
    TCanvas c;
    EXPECT_FALSE(c.IsBound());
    EXPECT_GT(c.TextWidth(QStringLiteral("Hello")), 0);
    EXPECT_GT(c.TextHeight(QStringLiteral("Hello")), 0);
    c.Rectangle(0, 0, 10, 10);
    c.TextOut(0, 0, QStringLiteral("x"));
    EXPECT_EQ(c.Image(), nullptr);
}

// Recorder and notifications -------------------------------------------------------------

TEST_F(CanvasTest, RecorderLogsEveryDrawingCallWithItsState) {
    TCanvasRecorder rec;
    // The recorder is attached before the pen, brush and font are set, and these changes make no
    // entries, as the count of eight below shows.
    C().SetRecorder(&rec);
    C().Pen().SetColor(clBlue);
    C().Pen().SetStyle(psDash);
    C().Brush().SetColor(clLime);
    C().Font().SetName(QStringLiteral("Arial"));
    C().Font().SetSize(12);
    C().Font().SetStyle(fsBold);
    C().Font().SetColor(clMaroon);
    TBitmap other;
    other.SetWidth(4);
    other.SetHeight(4);
    const TPoint tri[] = {{1, 2}, {3, 4}, {5, 6}};

    C().FillRect(Rect(40, 41, 60, 62));
    C().Rectangle(5, 6, 7, 8);
    // Changed between two figures on purpose: each entry keeps the brush style of its own moment,
    // so the first two must still say solid after this.
    C().Brush().SetStyle(bsClear);
    C().Ellipse(9, 10, 11, 12);
    C().Pie(1, 2, 3, 4, 5, 6, 7, 8);
    C().RoundRect(1, 2, 30, 40, 5, 6);
    C().Polygon(tri);
    EXPECT_GT(C().TextWidth(QStringLiteral("a&b")), 0);
    EXPECT_GT(C().TextHeight(QStringLiteral("a&b")), 0);
    C().TextOut(7, 8, QStringLiteral("a&b"));
    C().CopyRect(Rect(1, 2, 3, 4), other.Canvas(), Rect(5, 6, 7, 8));

    struct Expected {
        const char *op;
        std::vector<int> args;
        TBrushStyle brush;
    };
    const Expected expected[] = {
        {"FillRect", {40, 41, 60, 62}, bsSolid},
        {"Rectangle", {5, 6, 7, 8}, bsSolid},
        {"Ellipse", {9, 10, 11, 12}, bsClear},
        {"Pie", {1, 2, 3, 4, 5, 6, 7, 8}, bsClear},
        {"RoundRect", {1, 2, 30, 40, 5, 6}, bsClear},
        {"Polygon", {1, 2, 3, 4, 5, 6}, bsClear},
        {"TextOut", {7, 8}, bsClear},
        {"CopyRect", {1, 2, 3, 4, 5, 6, 7, 8}, bsClear},
    };
    // Stops here on a wrong count, since the loop below indexes the calls by the expected list.
    ASSERT_EQ(rec.Calls.size(), std::size(expected)) << "measurements are not logged";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TCanvasCall &call = rec.Calls[i];
        SCOPED_TRACE(expected[i].op);
        EXPECT_EQ(call.Op, QLatin1String(expected[i].op));
        EXPECT_EQ(call.Args, expected[i].args);
        // Index 6 is the TextOut row of the expected list, and the other calls carry no text. A
        // row inserted before it would shift this number.
        EXPECT_EQ(call.Text, i == 6 ? QStringLiteral("a&b") : QString());
        EXPECT_EQ(call.PenColor, clBlue);
        EXPECT_EQ(call.PenStyle, psDash);
        EXPECT_EQ(call.BrushColor, clLime);
        EXPECT_EQ(call.BrushStyle, expected[i].brush);
        EXPECT_EQ(call.FontName, QStringLiteral("Arial"));
        EXPECT_EQ(call.FontSize, 12);
        // At 96 dots per inch a size of 12 points is 12 * 96 / 72 = 16 pixels. The sign is
        // negative because the height is that of the characters and not of the whole cell.
        EXPECT_EQ(call.FontHeight, -16);
        EXPECT_EQ(call.FontStyle, TFontStyles(fsBold));
        EXPECT_EQ(call.FontColor, clMaroon);
    }
    EXPECT_NE(ExtentOf(Img(), 0xFF00FF00), Nothing()) << "recorded calls still draw";
    rec.Clear();
    // The recorder is local to this test while the canvas belongs to the fixture and outlives it,
    // so the canvas has to let go of the pointer. The fill that follows shows that nothing more is
    // logged.
    C().SetRecorder(nullptr);
    C().FillRect(Rect(0, 0, 1, 1));
    EXPECT_TRUE(rec.Calls.empty());
}

TEST(CanvasRecorder, UnboundCanvasOnlyRecords) {
    TCanvas c;
    TCanvasRecorder rec;
    c.SetRecorder(&rec);
    c.Font().SetSize(20);
    const QString s = QStringLiteral("line");
    c.TextOut(0, c.TextHeight(s) - 1, s);
    ASSERT_EQ(rec.Calls.size(), 1u);
    EXPECT_EQ(rec.Calls[0].Args, (std::vector<int>{0, c.TextHeight(s) - 1}));
    EXPECT_EQ(rec.Calls[0].FontSize, 20);
    // 20 * 96 / 72 is 26.67, which rounds to 27, so the conversion rounds to nearest instead of
    // cutting off.
    EXPECT_EQ(rec.Calls[0].FontHeight, -27);
}

TEST_F(CanvasTest, OnDrawnFollowsEachDrawingCall) {
    int drawn = 0;
    C().OnDrawn = [&] { ++drawn; };
    const TPoint tri[] = {{1, 2}, {3, 4}, {5, 6}};
    C().FillRect(Rect(1, 2, 3, 4));
    C().Rectangle(5, 6, 7, 8);
    C().Ellipse(9, 10, 11, 12);
    C().Pie(1, 2, 3, 4, 5, 6, 7, 8);
    C().RoundRect(1, 2, 30, 40, 5, 6);
    C().Polygon(tri);
    C().TextOut(7, 8, QStringLiteral("a"));
    C().CopyRect(Rect(1, 2, 3, 4), C(), Rect(5, 6, 7, 8));
    C().TextWidth(QStringLiteral("a"));
    C().TextHeight(QStringLiteral("a"));
    // Eight drawing calls, one notice each, even for figures that have both a fill and an outline
    // and for the copy of the canvas onto itself. The two measurements add nothing.
    EXPECT_EQ(drawn, 8);
}

} // namespace
