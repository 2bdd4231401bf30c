// The figures pixel for pixel as the old graphics interface draws them: tables of exact rows
// taken from that interface. '.' is the black background, '#' the white pen, 'o' the red
// brush, 'g' a green brush.
#include "vcl/graphics.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

// One test case: a blank bitmap size, the commands to run on it and the pixels that must result.
// The strings are literals that live as long as the program, so copying a Picture into the test
// parameters copies pointers that stay valid.
struct Picture {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char *name;
    // Must agree with the rows below: height strings of width characters. The comparison covers
    // the whole bitmap, so the empty margin round a figure is checked as well.
    int width, height;
    std::vector<const char *> script; // one drawing command a line
    std::vector<const char *> rows;
};

// GoogleTest finds this by its name and parameter type and uses it to print the parameter. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Picture &p, std::ostream *os) { *os << p.name; }

// Draws the commands: "pen COLOUR solid|clear", "brush COLOUR solid|clear" (COLOUR as
// 0xBBGGRR), then figures with their integer arguments as the canvas takes them.
void Draw(TCanvas &c, const char *command) {
    // Splits at single spaces and keeps empty parts, so a doubled space in a script would add an
    // empty word that reads as 0 and shift the arguments after it.
    const QStringList w = QString::fromLatin1(command).split(QLatin1Char(' '));
    std::vector<int> a;
    // Base 0 lets the prefix decide, so 0x0000ff is read as hex and 11 as decimal. The words solid
    // and clear do not parse and go in as 0, which does no harm because the pen and brush commands
    // use a[0] alone.
    for (qsizetype i = 1; i < w.size(); ++i)
        a.push_back(w[i].toInt(nullptr, 0));
    const QString &op = w[0];
    // Pen and brush settings stay on the canvas until the next such command. The script of
    // AdjacentBandsTile relies on this: it changes the brush between its second and third polygon
    // and keeps the clear pen from its first line.
    if (op == QLatin1String("pen")) {
        // The number goes in as a TColor, with red in the low byte, so 0x0000ff is red and shows
        // as 'o' in the rows.
        c.Pen().SetColor(TColor(a[0]));
        // Any word other than clear means solid, so a misspelt style is not reported. The word
        // itself must be there, since w[2] is read without a check.
        c.Pen().SetStyle(w[2] == QLatin1String("clear") ? psClear : psSolid);
    } else if (op == QLatin1String("brush")) {
        c.Brush().SetColor(TColor(a[0]));
        c.Brush().SetStyle(w[2] == QLatin1String("clear") ? bsClear : bsSolid);
    } else if (op == QLatin1String("fillrect")) {
        c.FillRect(Rect(a[0], a[1], a[2], a[3]));
    } else if (op == QLatin1String("rectangle")) {
        c.Rectangle(a[0], a[1], a[2], a[3]);
    } else if (op == QLatin1String("ellipse")) {
        // The four numbers are left, top, right and bottom, with right and bottom just outside the
        // figure. So ellipse 2 2 7 7 is five pixels wide and high and touches columns and rows 2
        // to 6.
        c.Ellipse(a[0], a[1], a[2], a[3]);
    } else if (op == QLatin1String("roundrect")) {
        // After the box come the width and height of the ellipse whose quarters form the corners.
        // They are full diameters, not radii.
        c.RoundRect(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else if (op == QLatin1String("pie")) {
        // After the box come two points that only give directions from its middle. The pie runs
        // counter-clockwise from the first to the second: with 17 9 and then 9 1 it goes from the
        // right up to the top, a quarter, and with the two swapped it goes the long way round,
        // three quarters.
        c.Pie(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    } else if (op == QLatin1String("polygon")) {
        std::vector<TPoint> pts;
        // Takes the numbers two at a time as x and y. The bound i + 1 keeps the second index
        // inside the list when the count is odd.
        for (std::size_t i = 0; i + 1 < a.size(); i += 2)
            pts.push_back(Point(a[i], a[i + 1]));
        // The canvas joins the last point to the first, so a script lists three points for a
        // triangle and does not repeat the start.
        c.Polygon(pts);
    } else {
        // Marks the test as failed but lets the remaining commands run, so a mistyped command is
        // named in the output next to the picture it spoilt.
        ADD_FAILURE() << "unknown command " << command;
    }
}

// Turns the image into the notation of the tables, one string for each row from the top. A failed
// comparison then prints as two small pictures and not as lists of numbers.
std::vector<std::string> Rows(const QImage &img) {
    std::vector<std::string> rows;
    for (int y = 0; y < img.height(); ++y) {
        std::string r;
        for (int x = 0; x < img.width(); ++x) {
            // pixel returns 0xAARRGGBB, the reverse channel order of a TColor, and the bitmap's
            // RGB32 format makes alpha 0xFF. The labels must be these full 32-bit values, or
            // nothing would match.
            switch (img.pixel(x, y)) {
            case 0xFF000000u: r += '.'; break;
            case 0xFFFFFFFFu: r += '#'; break;
            case 0xFFFF0000u: r += 'o'; break;
            case 0xFF00FF00u: r += 'g'; break;
            // No table contains a question mark, so a single pixel in another colour fails the
            // test. A smoothed edge, with its mixed colours, would show up here.
            default: r += '?'; break;
            }
        }
        rows.push_back(r);
    }
    return rows;
}

class PictureTest : public ::testing::TestWithParam<Picture> {};

// Runs one picture from start to end: blank bitmap, black background, the script in order, then
// one comparison of the finished image. The steps share a canvas, so each command sees the pen,
// brush and pixels left by those before it.
TEST_P(PictureTest, DrawsTheOldInterfacesPixels) {
    const Picture &p = GetParam();
    TBitmap bmp;
    bmp.SetWidth(p.width);
    bmp.SetHeight(p.height);
    // Black is painted explicitly, so the dots in the tables do not depend on what a new bitmap
    // contains. The brush stays black afterwards, which is why each script sets its own pen and
    // brush before it draws.
    bmp.Canvas().Brush().SetColor(clBlack);
    bmp.Canvas().FillRect(Rect(0, 0, p.width, p.height));
    for (const char *command : p.script)
        Draw(bmp.Canvas(), command);
    // Copies the literals into std::string, because comparing the char pointers would compare
    // addresses and not text.
    const std::vector<std::string> expected(p.rows.begin(), p.rows.end());
    EXPECT_EQ(Rows(bmp.Image()), expected);
}

// Lines and polygons -------------------------------------------------------------------------

const Picture kPolygons[] = {
    {"LineTiesRoundToTheSmallerRow", 14, 4,
     {"pen 0xffffff solid", "brush 0x0000ff clear", "polygon 1 1 11 2"},
     {
         "..............",
         ".######.......",
         ".......#####..",
         "..............",
     }},
    {"LineTiesRoundToTheSmallerRowUpwards", 14, 4,
     {"pen 0xffffff solid", "brush 0x0000ff clear", "polygon 1 2 11 1"},
     {
         "..............",
         "......######..",
         ".#####........",
         "..............",
     }},
    {"SteepLineTiesRoundToTheSmallerColumn", 4, 13,
     {"pen 0xffffff solid", "brush 0x0000ff clear", "polygon 1 1 2 11"},
     {
         "....",
         ".#..",
         ".#..",
         ".#..",
         ".#..",
         ".#..",
         ".#..",
         "..#.",
         "..#.",
         "..#.",
         "..#.",
         "..#.",
         "....",
     }},
    {"SteepLineTiesLeftwards", 4, 13,
     {"pen 0xffffff solid", "brush 0x0000ff clear", "polygon 2 1 1 11"},
     {
         "....",
         "..#.",
         "..#.",
         "..#.",
         "..#.",
         "..#.",
         ".#..",
         ".#..",
         ".#..",
         ".#..",
         ".#..",
         ".#..",
         "....",
     }},
    {"ShallowSlopes", 14, 6,
     {"pen 0xffffff solid", "brush 0x0000ff clear", "polygon 1 1 11 4"},
     {
         "..............",
         ".##...........",
         "...####.......",
         ".......###....",
         "..........##..",
         "..............",
     }},
    {"TriangleFilledAndOutlined", 14, 12,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "polygon 1 1 12 4 4 10"},
     {
         "..............",
         ".##...........",
         ".#o####.......",
         "..#oooo####...",
         "..#oooooooo##.",
         "..#ooooooo##..",
         "...#ooooo#....",
         "...#oooo#.....",
         "...#oo##......",
         "....##........",
         "....#.........",
         "..............",
     }},
    {"BowTieFillOnly", 12, 12,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "polygon 1 1 10 10 10 1 1 10"},
     {
         "............",
         "............",
         ".o.......o..",
         ".oo.....oo..",
         ".ooo...ooo..",
         ".oooo.oooo..",
         ".oooo.oooo..",
         ".ooo...ooo..",
         ".oo.....oo..",
         ".o.......o..",
         "............",
         "............",
     }},
    {"StarHasAHollowCentre", 13, 13,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "polygon 6 0 10 12 0 4 12 4 2 12"},
     {
         ".............",
         "......o......",
         "......o......",
         ".....oo......",
         "ooooo...oooo.",
         "..ooo...ooo..",
         "...o....oo...",
         ".............",
         "....o..oo....",
         "...ooo.oo....",
         "...oo...oo...",
         "...o.....o...",
         ".............",
     }},
    {"AdjacentBandsTile", 12, 10,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "polygon 0 0 5 0 0 7", "polygon 0 7 5 0 11 0 0 10", "brush 0x00ff00 solid", "polygon 0 10 11 0 12 0 12 10 0 10"},
     {
         "ooooooooooog",
         "oooooooooogg",
         "oooooooooggg",
         "oooooooogggg",
         "oooooooggggg",
         "oooooogggggg",
         "oooooggggggg",
         "oooogggggggg",
         "oooggggggggg",
         "oogggggggggg",
     }},
    {"FarOutsidePoints", 12, 10,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "polygon -100000 3 6 -100000 100000 8"},
     {
         "oooooooooooo",
         "oooooooooooo",
         "oooooooooooo",
         "oooooooooooo",
         "oooooooooooo",
         "#ooooooooooo",
         ".###########",
         "............",
         "............",
         "............",
     }},
    {"TwoPointsDrawALine", 10, 6,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "polygon 1 4 8 1"},
     {
         "..........",
         ".......##.",
         ".....##...",
         "...##.....",
         ".##.......",
         "..........",
     }},
    {"RepeatedPointsAndAHorizontalEdge", 10, 8,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "polygon 1 1 1 1 8 1 8 6 8 6 3 6"},
     {
         "..........",
         ".########.",
         ".#oooooo#.",
         "..#ooooo#.",
         "..#ooooo#.",
         "...#oooo#.",
         "...######.",
         "..........",
     }},
};

// The line cases fix the rounding of ties. From (1,1) to (11,2) the line is at 1.5 when x is 6 and
// takes row 1. A two-point polygon is drawn there and back, so both directions must agree or the
// picture would gain extra pixels. In FarOutsidePoints the lower edge is at 5.5 when x is 0 and
// takes row 5, then passes 5.5 at x 1 and takes row 6, which leaves no room for inexact arithmetic
// or clipped end points. The star's hollow centre shows the fill to be even-odd, and the adjacent
// bands must leave no gap.
INSTANTIATE_TEST_SUITE_P(Polygon, PictureTest, ::testing::ValuesIn(kPolygons),
                         [](const auto &info) { return std::string(info.param.name); });

// Ellipses -------------------------------------------------------------------------------------
// Boxes one or two pixels narrow are covered by a solid pen (one pixel draws nothing) and
// filled less their last column and row with a clear pen; bigger ones follow the curve.

const Picture kEllipses[] = {
    {"Ellipse1x1", 5, 5,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 3 3"},
     {
         ".....",
         ".....",
         ".....",
         ".....",
         ".....",
     }},
    {"Ellipse1x1ClearPen", 5, 5,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 3 3"},
     {
         ".....",
         ".....",
         ".....",
         ".....",
         ".....",
     }},
    {"Ellipse1x3", 5, 7,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 3 5"},
     {
         ".....",
         ".....",
         "..#..",
         "..#..",
         "..#..",
         ".....",
         ".....",
     }},
    {"Ellipse1x3ClearPen", 5, 7,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 3 5"},
     {
         ".....",
         ".....",
         ".....",
         ".....",
         ".....",
         ".....",
         ".....",
     }},
    {"Ellipse2x1", 6, 5,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 4 3"},
     {
         "......",
         "......",
         "..##..",
         "......",
         "......",
     }},
    {"Ellipse2x1ClearPen", 6, 5,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 4 3"},
     {
         "......",
         "......",
         "......",
         "......",
         "......",
     }},
    {"Ellipse2x2", 6, 6,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 4 4"},
     {
         "......",
         "......",
         "..##..",
         "..##..",
         "......",
         "......",
     }},
    {"Ellipse2x2ClearPen", 6, 6,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 4 4"},
     {
         "......",
         "......",
         "..o...",
         "......",
         "......",
         "......",
     }},
    {"Ellipse3x2", 7, 6,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 5 4"},
     {
         ".......",
         ".......",
         "..###..",
         "..###..",
         ".......",
         ".......",
     }},
    {"Ellipse3x2ClearPen", 7, 6,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 5 4"},
     {
         ".......",
         ".......",
         "..oo...",
         ".......",
         ".......",
         ".......",
     }},
    {"Ellipse3x3", 7, 7,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 5 5"},
     {
         ".......",
         ".......",
         "...#...",
         "..#o#..",
         "...#...",
         ".......",
         ".......",
     }},
    {"Ellipse3x3ClearPen", 7, 7,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 5 5"},
     {
         ".......",
         ".......",
         "...o...",
         "..ooo..",
         "...o...",
         ".......",
         ".......",
     }},
    {"Ellipse4x3", 8, 7,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 6 5"},
     {
         "........",
         "........",
         "...##...",
         "..#oo#..",
         "...##...",
         "........",
         "........",
     }},
    {"Ellipse4x3ClearPen", 8, 7,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 6 5"},
     {
         "........",
         "........",
         "...oo...",
         "..oooo..",
         "...oo...",
         "........",
         "........",
     }},
    {"Ellipse5x5", 9, 9,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 7 7"},
     {
         ".........",
         ".........",
         "...###...",
         "..#ooo#..",
         "..#ooo#..",
         "..#ooo#..",
         "...###...",
         ".........",
         ".........",
     }},
    {"Ellipse5x5ClearPen", 9, 9,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 7 7"},
     {
         ".........",
         ".........",
         "...ooo...",
         "..ooooo..",
         "..ooooo..",
         "..ooooo..",
         "...ooo...",
         ".........",
         ".........",
     }},
    {"Ellipse6x6", 10, 10,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 8 8"},
     {
         "..........",
         "..........",
         "....##....",
         "...#oo#...",
         "..#oooo#..",
         "..#oooo#..",
         "...#oo#...",
         "....##....",
         "..........",
         "..........",
     }},
    {"Ellipse6x6ClearPen", 10, 10,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 8 8"},
     {
         "..........",
         "..........",
         "....oo....",
         "...oooo...",
         "..oooooo..",
         "..oooooo..",
         "...oooo...",
         "....oo....",
         "..........",
         "..........",
     }},
    {"Ellipse6x3", 10, 7,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 8 5"},
     {
         "..........",
         "..........",
         "...####...",
         "..#oooo#..",
         "...####...",
         "..........",
         "..........",
     }},
    {"Ellipse6x3ClearPen", 10, 7,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 8 5"},
     {
         "..........",
         "..........",
         "...oooo...",
         "..oooooo..",
         "...oooo...",
         "..........",
         "..........",
     }},
    {"Ellipse9x9", 13, 13,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 11 11"},
     {
         ".............",
         ".............",
         ".....###.....",
         "...##ooo##...",
         "...#ooooo#...",
         "..#ooooooo#..",
         "..#ooooooo#..",
         "..#ooooooo#..",
         "...#ooooo#...",
         "...##ooo##...",
         ".....###.....",
         ".............",
         ".............",
     }},
    {"Ellipse9x9ClearPen", 13, 13,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 11 11"},
     {
         ".............",
         ".............",
         ".....ooo.....",
         "...ooooooo...",
         "...ooooooo...",
         "..ooooooooo..",
         "..ooooooooo..",
         "..ooooooooo..",
         "...ooooooo...",
         "...ooooooo...",
         ".....ooo.....",
         ".............",
         ".............",
     }},
    {"Ellipse12x12", 16, 16,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 14 14"},
     {
         "................",
         "................",
         "......####......",
         "....##oooo##....",
         "...#oooooooo#...",
         "...#oooooooo#...",
         "..#oooooooooo#..",
         "..#oooooooooo#..",
         "..#oooooooooo#..",
         "..#oooooooooo#..",
         "...#oooooooo#...",
         "...#oooooooo#...",
         "....##oooo##....",
         "......####......",
         "................",
         "................",
     }},
    {"Ellipse12x12ClearPen", 16, 16,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 14 14"},
     {
         "................",
         "................",
         "......oooo......",
         "....oooooooo....",
         "...oooooooooo...",
         "...oooooooooo...",
         "..oooooooooooo..",
         "..oooooooooooo..",
         "..oooooooooooo..",
         "..oooooooooooo..",
         "...oooooooooo...",
         "...oooooooooo...",
         "....oooooooo....",
         "......oooo......",
         "................",
         "................",
     }},
    {"Ellipse7x22", 11, 26,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "ellipse 2 2 9 24"},
     {
         "...........",
         "...........",
         ".....#.....",
         "....#o#....",
         "...#ooo#...",
         "...#ooo#...",
         "...#ooo#...",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "..#ooooo#..",
         "...#ooo#...",
         "...#ooo#...",
         "...#ooo#...",
         "....#o#....",
         ".....#.....",
         "...........",
         "...........",
     }},
    {"Ellipse7x22ClearPen", 11, 26,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "ellipse 2 2 9 24"},
     {
         "...........",
         "...........",
         ".....o.....",
         "....ooo....",
         "...ooooo...",
         "...ooooo...",
         "...ooooo...",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "..ooooooo..",
         "...ooooo...",
         "...ooooo...",
         "...ooooo...",
         "....ooo....",
         ".....o.....",
         "...........",
         "...........",
     }},
};

// Each box comes with a solid and a clear pen. From 3x3 upwards both cover the same pixels, the
// clear pen having 'o' where the other has '#'. The small boxes do not: 2x2 gives four pen pixels
// but a single brush pixel, and 1x3 gives three against none. 3x2 belongs with the small ones, as
// its height is 2, and fills two pixels. Even and odd sizes are both here because an even box has
// its centre between two pixels, as in the two-pixel tips of 6x6 against the single tip of 3x3.
INSTANTIATE_TEST_SUITE_P(Ellipse, PictureTest, ::testing::ValuesIn(kEllipses),
                         [](const auto &info) { return std::string(info.param.name); });

// Pies -----------------------------------------------------------------------------------------
// The arc is the ellipse's outline where it lies in the sweep, the radials run from the box's
// middle pixel to the arc's ends, the fill is the polygon through the middle and the arc.

const Picture kPies[] = {
    {"PieQuarter", 18, 18,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "pie 1 1 17 17 17 9 9 1"},
     {
         "..................",
         "..........##......",
         "..........#o#.....",
         "..........#oo##...",
         "..........#ooo#...",
         ".........#ooooo#..",
         ".........#oooooo#.",
         ".........#oooooo#.",
         ".........#ooo####.",
         ".........####.....",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
     }},
    {"PieQuarterClearPen", 18, 18,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "pie 1 1 17 17 17 9 9 1"},
     {
         "..................",
         "..........o.......",
         "..........oo......",
         "..........oooo....",
         "..........oooo....",
         "..........ooooo...",
         "..........oooooo..",
         "..........oooooo..",
         "..........oooooo..",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
     }},
    {"PieThreeQuarters", 18, 18,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "pie 1 1 17 17 9 1 17 9"},
     {
         "..................",
         "......####........",
         ".....#ooo#........",
         "...##oooo#........",
         "...#ooooo#........",
         "..#oooooo#........",
         ".#ooooooo#........",
         ".#ooooooo#........",
         ".#ooooooo#........",
         ".#ooooooo########.",
         ".#oooooooooooooo#.",
         ".#oooooooooooooo#.",
         "..#oooooooooooo#..",
         "...#oooooooooo#...",
         "...##oooooooo##...",
         ".....#oooooo#.....",
         "......######......",
         "..................",
     }},
    {"PieNearlyEqualRadialsIsWhole", 18, 18,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "pie 1 1 17 17 14 9 60 9"},
     {
         "..................",
         "......######......",
         ".....#oooooo#.....",
         "...##oooooooo##...",
         "...#oooooooooo#...",
         "..#oooooooooooo#..",
         ".#oooooooooooooo#.",
         ".#oooooooooooooo#.",
         ".#ooooooooooo####.",
         ".#ooooooo########.",
         ".#oooooooooooooo#.",
         ".#oooooooooooooo#.",
         "..#oooooooooooo#..",
         "...#oooooooooo#...",
         "...##oooooooo##...",
         ".....#oooooo#.....",
         "......######......",
         "..................",
     }},
    {"PieRadialsFarOutside", 18, 18,
     {"pen 0xffffff solid", "brush 0x0000ff clear", "pie 1 1 17 16 -3000 40 3000 39"},
     {
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         "..................",
         ".....########.....",
         ".####........####.",
         ".#..............#.",
         "..#............#..",
         "..#............#..",
         "...#..........#...",
         "....##......##....",
         "......######......",
         "..................",
         "..................",
     }},
};

// The box 1 1 17 17 has its middle pixel at (9, 9), where the radials meet. With a clear pen the
// quarter ends at row 8, since the fill polygon leaves out row 9, which the solid pen covers with
// a radial. In PieNearlyEqualRadialsIsWhole both points lie straight to the right, so the sweep is
// the whole ellipse and not an empty one. In PieRadialsFarOutside the points are thousands of
// pixels away on the left and right, and the result is the lower half, drawn at the box's own
// size.
INSTANTIATE_TEST_SUITE_P(Pie, PictureTest, ::testing::ValuesIn(kPies),
                         [](const auto &info) { return std::string(info.param.name); });

// Rounded rectangles -------------------------------------------------------------------------
// The corners are quarters of the corner box's ellipse (the corner box at most the box's
// size); corners one or two pixels wide or high leave a plain rectangle.

const Picture kRoundRects[] = {
    {"RoundRectSmallCornerIsARectangle", 14, 10,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "roundrect 1 1 12 8 2 20"},
     {
         "..............",
         ".###########..",
         ".#ooooooooo#..",
         ".#ooooooooo#..",
         ".#ooooooooo#..",
         ".#ooooooooo#..",
         ".#ooooooooo#..",
         ".###########..",
         "..............",
         "..............",
     }},
    {"RoundRectSmallCornerClearPen", 14, 10,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "roundrect 1 1 12 8 15 2"},
     {
         "..............",
         ".oooooooooo...",
         ".oooooooooo...",
         ".oooooooooo...",
         ".oooooooooo...",
         ".oooooooooo...",
         ".oooooooooo...",
         "..............",
         "..............",
         "..............",
     }},
    {"RoundRect", 16, 12,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "roundrect 1 1 15 11 7 5"},
     {
         "................",
         "...##########...",
         ".##oooooooooo##.",
         ".#oooooooooooo#.",
         ".#oooooooooooo#.",
         ".#oooooooooooo#.",
         ".#oooooooooooo#.",
         ".#oooooooooooo#.",
         ".#oooooooooooo#.",
         ".##oooooooooo##.",
         "...##########...",
         "................",
     }},
    {"RoundRectClearPen", 16, 12,
     {"pen 0xffffff clear", "brush 0x0000ff solid", "roundrect 1 1 15 11 7 5"},
     {
         "................",
         "...oooooooooo...",
         ".oooooooooooooo.",
         ".oooooooooooooo.",
         ".oooooooooooooo.",
         ".oooooooooooooo.",
         ".oooooooooooooo.",
         ".oooooooooooooo.",
         ".oooooooooooooo.",
         ".oooooooooooooo.",
         "...oooooooooo...",
         "................",
     }},
    {"RoundRectCornerBiggerThanTheBox", 16, 12,
     {"pen 0xffffff solid", "brush 0x0000ff solid", "roundrect 1 1 15 11 40 30"},
     {
         "................",
         ".....######.....",
         "...##oooooo##...",
         "..#oooooooooo#..",
         ".#oooooooooooo#.",
         ".#oooooooooooo#.",
         ".#oooooooooooo#.",
         ".#oooooooooooo#.",
         "..#oooooooooo#..",
         "...##oooooo##...",
         ".....######.....",
         "................",
     }},
};

// A corner of 2 by 20 counts as small because one side is enough. With the solid pen it gives the
// full rectangle, columns 1 to 11 and rows 1 to 7. With the clear pen the small-corner figure
// loses its last column and row and ends at column 10 and row 6. A truly rounded figure does not
// shrink: with corners of 7 by 5 both pens cover columns 1 to 14. Corners of 40 by 30 are cut down
// to the box, 14 by 10, so the four quarters meet and form an ellipse.
INSTANTIATE_TEST_SUITE_P(RoundRect, PictureTest, ::testing::ValuesIn(kRoundRects),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
