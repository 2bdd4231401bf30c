// The canvas on an image made for a high-density screen: each figure is the one its
// coordinates give in device pixels (every coordinate times the ratio, to the nearest device
// pixel), drawn by the same pixel rules; text is drawn at the device's size and measured in
// units. At ratio 1 nothing changes (the figure tables of test_raster.cpp hold there).
#include "vcl/graphics.h"

#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vcl;

namespace {

constexpr int kW = 60, kH = 50;

// A coordinate in device pixels, as the canvas maps it: the nearest, halves up.
int Dev(int v, double ratio) { return static_cast<int>(std::floor(v * ratio + 0.5)); }

struct Figure {
    const char *name;
    // Draws the figure on `c` with every coordinate (and pen width) passed through `at`.
    std::function<void(TCanvas &c, const std::function<int(int)> &at)> draw;
    int penWidth = 1;
};

void PrintTo(const Figure &f, std::ostream *os) { *os << f.name; }

void Pens(TCanvas &c, int penWidth, bool penOn, bool brushOn) {
    c.Pen().SetColor(clWhite);
    c.Pen().SetWidth(penWidth);
    c.Pen().SetStyle(penOn ? psSolid : psClear);
    c.Brush().SetColor(clRed);
    c.Brush().SetStyle(brushOn ? bsSolid : bsClear);
}

const Figure kFigures[] = {
    {"FillRect", [](TCanvas &c, auto at) { c.FillRect(Rect(at(3), at(4), at(41), at(29))); }},
    {"FillRectReversed", [](TCanvas &c, auto at) { c.FillRect(Rect(at(41), at(29), at(3), at(4))); }},
    {"Rectangle", [](TCanvas &c, auto at) { c.Rectangle(at(10), at(10), at(20), at(20)); }},
    {"RectangleNoPen",
     [](TCanvas &c, auto at) {
         c.Pen().SetStyle(psClear);
         c.Rectangle(at(5), at(7), at(33), at(21));
     }},
    {"RectangleWidePen", [](TCanvas &c, auto at) { c.Rectangle(at(4), at(4), at(40), at(30)); }, 3},
    {"Ellipse", [](TCanvas &c, auto at) { c.Ellipse(at(2), at(3), at(45), at(31)); }},
    {"EllipseNoBrush",
     [](TCanvas &c, auto at) {
         c.Brush().SetStyle(bsClear);
         c.Ellipse(at(10), at(10), at(20), at(20));
     }},
    {"EllipseWidePen", [](TCanvas &c, auto at) { c.Ellipse(at(1), at(1), at(39), at(29)); }, 2},
    {"Pie", [](TCanvas &c, auto at) { c.Pie(at(0), at(0), at(40), at(40), at(40), at(20), at(20), at(0)); }},
    {"PieMostOfIt", [](TCanvas &c, auto at) { c.Pie(at(3), at(2), at(37), at(44), at(3), at(9), at(30), at(2)); }},
    {"RoundRect", [](TCanvas &c, auto at) { c.RoundRect(at(10), at(10), at(30), at(30), at(8), at(8)); }},
    {"RoundRectNarrowCorners", [](TCanvas &c, auto at) { c.RoundRect(at(2), at(5), at(50), at(40), at(2), at(9)); }},
    {"PolygonBowTie",
     [](TCanvas &c, auto at) {
         const TPoint pts[] = {Point(at(10), at(10)), Point(at(30), at(30)), Point(at(30), at(10)),
                               Point(at(10), at(30))};
         c.Polygon(pts);
     }},
    {"PolygonFarOff",
     [](TCanvas &c, auto at) {
         const TPoint pts[] = {Point(at(-3000), at(5)), Point(at(55), at(48)), Point(at(20), at(-900))};
         c.Polygon(pts);
     }},
};

class AtRatio : public ::testing::TestWithParam<std::tuple<Figure, double>> {};

// A figure drawn at ratio r on an image of units is, pixel for pixel, the figure of the
// mapped coordinates drawn at ratio 1 on an image of the device's size.
TEST_P(AtRatio, IsTheFigureOfItsDeviceCoordinates) {
    const auto &[figure, ratio] = GetParam();
    TBitmap scaled;
    scaled.SetPixelRatio(ratio);
    scaled.SetWidth(kW);
    scaled.SetHeight(kH);
    EXPECT_EQ(scaled.Canvas().PixelRatio(), ratio);
    TBitmap device;
    const QSize size = DeviceSize(QSize(kW, kH), ratio);
    device.SetWidth(size.width());
    device.SetHeight(size.height());
    ASSERT_EQ(scaled.Image().size(), size);
    EXPECT_EQ(scaled.Image().devicePixelRatio(), ratio);
    for (TBitmap *b : {&scaled, &device}) {
        b->Canvas().Brush().SetColor(clBlack);
        b->Canvas().FillRect(Rect(0, 0, b == &scaled ? kW : size.width(), b == &scaled ? kH : size.height()));
    }
    // A wide pen is that many units wide; a 1-pixel pen stays one device pixel.
    const int devicePen = figure.penWidth == 1 ? 1 : static_cast<int>(std::round(figure.penWidth * ratio));
    Pens(scaled.Canvas(), figure.penWidth, true, true);
    Pens(device.Canvas(), devicePen, true, true);
    figure.draw(scaled.Canvas(), [](int v) { return v; });
    figure.draw(device.Canvas(), [ratio](int v) { return Dev(v, ratio); });
    QImage got = scaled.Image();
    got.setDevicePixelRatio(1);
    const QImage &want = device.Image();
    ASSERT_EQ(got.size(), want.size());
    int differing = 0, touched = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            differing += got.pixel(x, y) != want.pixel(x, y);
            touched += want.pixel(x, y) != qRgb(0, 0, 0);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(touched, 0) << "the figure draws something";
}

INSTANTIATE_TEST_SUITE_P(Figures, AtRatio, ::testing::Combine(::testing::ValuesIn(kFigures), ::testing::Values(2.0, 1.5, 3.0)),
                         [](const auto &info) {
                             const double r = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_x" +
                                    std::to_string(static_cast<int>(r * 10));
                         });

// The rule in numbers: Rectangle(10, 10, 20, 20) outlines columns and rows 10..19 at ratio 1;
// at ratio 2 it outlines device columns and rows 20..39 with a one-pixel line, and the brush
// fills 21..38.
TEST(AtRatio, RectangleOutlineIsOneDevicePixel) {
    TBitmap b;
    b.SetPixelRatio(2);
    b.SetWidth(30);
    b.SetHeight(30);
    TCanvas &c = b.Canvas();
    c.Brush().SetColor(clBlack);
    c.FillRect(Rect(0, 0, 30, 30));
    Pens(c, 1, true, true);
    c.Rectangle(10, 10, 20, 20);
    const QImage &img = b.Image();
    const QRgb pen = qRgb(255, 255, 255), brush = qRgb(255, 0, 0), none = qRgb(0, 0, 0);
    for (int x : {19, 20, 21, 38, 39, 40}) {
        const QRgb want = x == 20 || x == 39 ? pen : x == 19 || x == 40 ? none : brush;
        EXPECT_EQ(img.pixel(x, 30), want) << "column " << x;
        EXPECT_EQ(img.pixel(30, x), want) << "row " << x;
    }
}

// Text at ratio 2 is drawn at the device's size, not doubled: its glyphs have edges on odd
// device pixels; it is measured in units, as at ratio 1, and lies inside its doubled cell.
TEST(AtRatio, TextAtTheDeviceSizeMeasuredInUnits) {
    const QString text = QStringLiteral("Thanks for watching");
    TBitmap one, two;
    two.SetPixelRatio(2);
    for (TBitmap *b : {&one, &two}) {
        b->SetWidth(200);
        b->SetHeight(40);
        TCanvas &c = b->Canvas();
        c.Brush().SetColor(clBlack);
        c.FillRect(Rect(0, 0, 200, 40));
        c.Font().SetName(QStringLiteral("Arial"));
        c.Font().SetHeight(-17);
        c.Font().SetColor(clWhite);
        c.Brush().SetStyle(bsClear);
        c.TextOut(5, 6, text);
    }
    EXPECT_EQ(two.Canvas().TextWidth(text), one.Canvas().TextWidth(text));
    EXPECT_EQ(two.Canvas().TextHeight(text), one.Canvas().TextHeight(text));
    const int w = one.Canvas().TextWidth(text), h = one.Canvas().TextHeight(text);
    const QImage &img = two.Image();
    ASSERT_EQ(img.size(), QSize(400, 80));
    std::set<int> starts, lengths; // of the glyphs' horizontal runs
    int outside = 0, lit = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128) continue;
            ++lit;
            // The cell is (5, 6) .. (5 + w, 6 + h) in units; glyphs may reach a unit beyond.
            if (x < 8 || x >= 2 * (5 + w) + 2 || y < 10 || y >= 2 * (6 + h) + 2) ++outside;
            if (x == 0 || qGray(img.pixel(x - 1, y)) < 128) {
                int end = x;
                while (end < img.width() && qGray(img.pixel(end, y)) >= 128) ++end;
                starts.insert(x % 2);
                lengths.insert((end - x) % 2);
            }
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(starts.count(1) && lengths.count(1)) << "runs start and end on odd device pixels too";
}

// A frame copied between images of one ratio is copied pixel for pixel; onto an image of
// ratio 1 it is brought to that image's size.
TEST(AtRatio, CopyRectKeepsDevicePixels) {
    TBitmap from, same, plain;
    from.SetPixelRatio(2);
    same.SetPixelRatio(2);
    for (TBitmap *b : {&from, &same, &plain}) {
        b->SetWidth(40);
        b->SetHeight(30);
    }
    TCanvas &c = from.Canvas();
    c.Brush().SetColor(clBlack);
    c.FillRect(Rect(0, 0, 40, 30));
    Pens(c, 1, true, false);
    c.Ellipse(3, 3, 37, 27);
    same.Canvas().CopyRect(Rect(0, 0, 40, 30), c, Rect(0, 0, 40, 30));
    EXPECT_EQ(same.Image(), from.Image());
    plain.Canvas().CopyRect(Rect(0, 0, 40, 30), c, Rect(0, 0, 40, 30));
    EXPECT_EQ(plain.Image().size(), QSize(40, 30));
    EXPECT_EQ(plain.Image().pixel(20, 15), qRgb(0, 0, 0)) << "inside the outline";
    EXPECT_EQ(plain.Image().pixel(0, 0), qRgb(0, 0, 0));
    int pen = 0;
    for (int x = 0; x < 40; ++x) pen += plain.Image().pixel(x, 3) == qRgb(255, 255, 255) || plain.Image().pixel(x, 4) == qRgb(255, 255, 255);
    EXPECT_GT(pen, 0) << "the outline's top comes along";
}

// Figures from one end of int's range to the other, at ratios that take them beyond it in
// device pixels: drawn without a fault (the sanitizers' builds check the arithmetic), each
// covering the image where it covers it at ratio 1.
TEST(AtRatio, FarOffFiguresStayWithinReach) {
    constexpr int lo = INT_MIN, hi = INT_MAX;
    for (const double ratio : {2.0, 3.0, 1.5}) {
        TBitmap b;
        b.SetPixelRatio(ratio);
        b.SetWidth(20);
        b.SetHeight(20);
        TCanvas &c = b.Canvas();
        Pens(c, 1, true, true);
        for (int width : {1, 4}) {
            c.Pen().SetWidth(width);
            c.Brush().SetColor(clBlack);
            c.FillRect(Rect(lo, lo, hi, hi));
            EXPECT_EQ(b.Image().pixel(7, 7), qRgb(0, 0, 0));
            c.Brush().SetColor(clRed);
            c.Rectangle(lo, lo, hi, hi);
            EXPECT_EQ(b.Image().pixel(7, 7), qRgb(255, 0, 0)) << "the rectangle's inside, ratio " << ratio;
            c.Ellipse(lo, lo, hi, hi);
            c.Pie(lo, lo, hi, hi, hi, 0, 0, lo);
            c.RoundRect(lo, lo, hi, hi, hi, hi);
            const TPoint pts[] = {Point(lo, lo), Point(hi, 5), Point(5, hi), Point(lo, hi)};
            c.Polygon(pts);
            c.TextOut(lo, lo, QStringLiteral("far"));
        }
    }
}

// The device size covers every unit; ratios below 1 draw at the units' own size.
TEST(AtRatio, DeviceSizes) {
    EXPECT_EQ(DeviceSize(QSize(549, 202), 2), QSize(1098, 404));
    EXPECT_EQ(DeviceSize(QSize(549, 202), 1.5), QSize(824, 303));
    EXPECT_EQ(DeviceSize(QSize(10, 11), 1.1), QSize(11, 13));
    EXPECT_EQ(DeviceSize(QSize(549, 202), 1), QSize(549, 202));
    EXPECT_EQ(DeviceSize(QSize(549, 202), 0.5), QSize(549, 202));
    TBitmap b;
    b.SetPixelRatio(0.5);
    EXPECT_EQ(b.PixelRatio(), 1);
    b.SetPixelRatio(1.5);
    b.SetWidth(549);
    b.SetHeight(202);
    EXPECT_EQ(b.Image().size(), QSize(824, 303));
    const int generation = b.ImageGeneration();
    b.SetPixelRatio(1.5);
    EXPECT_EQ(b.ImageGeneration(), generation) << "the same ratio makes no new image";
    b.SetPixelRatio(1);
    EXPECT_EQ(b.Image().size(), QSize(549, 202));
    EXPECT_EQ(b.Image().devicePixelRatio(), 1);
}

} // namespace
