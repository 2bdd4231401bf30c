// The credits panel's gradient background: band counts, colour steps, band edges and the
// canvas state it leaves, through the canvas recorder; then the rendered bitmap.
#include "zelcredit/zelcredit.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace zelcredit;
using vcl::TColor;

namespace {

constexpr TColor Red(int r) { return TColor(r); }

// What one band should look like in the recorder's log.
struct Band {
    const char *Op;
    std::vector<int> Args;
    TColor Color;
};

std::string Describe(const vcl::TCanvasCall &c) {
    std::string s = c.Op.toStdString() + "(";
    for (size_t i = 0; i < c.Args.size(); ++i)
        s += (i ? ", " : "") + std::to_string(c.Args[i]);
    char color[16];
    std::snprintf(color, sizeof color, "%06X", static_cast<unsigned>(c.BrushColor.Value));
    return s + ") brush $" + color;
}

const char *StyleName(TZelGradStyle s) {
    static const char *const names[] = {"gsUpDown",          "gsRightLeft",   "gsUpLeftDownRight",
                                        "gsUpRightDownLeft", "gsHorizMiddle", "gsVertMiddle",
                                        "gsDiag1Middle",     "gsDiag2Middle"};
    return names[s];
}

constexpr TZelGradStyle AllStyles[] = {gsUpDown,          gsRightLeft,   gsUpLeftDownRight,
                                       gsUpRightDownLeft, gsHorizMiddle, gsVertMiddle,
                                       gsDiag1Middle,     gsDiag2Middle};

bool IsPolygonStyle(TZelGradStyle s) {
    return s == gsUpLeftDownRight || s == gsUpRightDownLeft || s == gsDiag1Middle ||
           s == gsDiag2Middle;
}

// A panel with its frame bitmap at the panel's size, as the frame cycle leaves it before the
// gradient is painted, and a recorder on the bitmap's canvas.
class GradientFixture {
public:
    GradientFixture() { panel.FrameBitmap->Canvas().SetRecorder(&rec); }
    ~GradientFixture() { panel.FrameBitmap->Canvas().SetRecorder(nullptr); }

    void Prepare(int width, int height, TColor from, TColor to, int maxBands, TZelGradStyle style) {
        panel.SetBounds(0, 0, width, height);
        panel.FrameBitmap->SetWidth(width);
        panel.FrameBitmap->SetHeight(height);
        panel.SetZelFromColor(from);
        panel.SetZelToColor(to);
        panel.SetZelMaxGradBands(maxBands);
        panel.SetZelGradStyle(style);
    }

    const std::vector<vcl::TCanvasCall> &Paint() {
        rec.Clear();
        panel.PaintGradient();
        return rec.Calls;
    }

    // Fills the whole bitmap with a colour no gradient below produces.
    void FillSentinel() {
        vcl::TCanvas &c = panel.FrameBitmap->Canvas();
        c.Brush().SetColor(Sentinel);
        const int w = panel.FrameBitmap->Width(), h = panel.FrameBitmap->Height();
        c.FillRect(vcl::Rect(0, 0, w, h));
        const QImage &img = panel.FrameBitmap->Image();
        for (const QPoint p :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            ASSERT_EQ(img.pixel(p) & 0xFFFFFFu, vcl::ColorToRgb(Sentinel) & 0xFFFFFFu);
    }

    QImage Image() { return panel.FrameBitmap->Image(); }

    static constexpr TColor Sentinel{0x123456};
    TZelCredits panel{nullptr};
    vcl::TCanvasRecorder rec;
};

void ExpectBands(const std::vector<vcl::TCanvasCall> &calls, const std::vector<Band> &expected) {
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i) + ": " + Describe(calls[i]));
        EXPECT_EQ(calls[i].Op, QString::fromLatin1(expected[i].Op));
        EXPECT_EQ(calls[i].Args, expected[i].Args);
        EXPECT_EQ(calls[i].BrushColor.Value, expected[i].Color.Value);
        EXPECT_EQ(calls[i].BrushStyle, vcl::bsSolid);
        EXPECT_EQ(calls[i].PenStyle, vcl::psClear);
    }
}

// Worked examples ------------------------------------------------------------------------

struct ExampleCase {
    const char *Name;
    int Width, Height;
    TColor From, To;
    int MaxBands;
    TZelGradStyle Style;
    std::vector<Band> Bands;
};

void PrintTo(const ExampleCase &c, std::ostream *os) { *os << c.Name; }

class GradientExample : public ::testing::TestWithParam<ExampleCase>, public GradientFixture {};

TEST_P(GradientExample, DrawsTheBandsInOrder) {
    const ExampleCase &c = GetParam();
    Prepare(c.Width, c.Height, c.From, c.To, c.MaxBands, c.Style);
    ExpectBands(Paint(), c.Bands);
}

// A system colour with the low three bytes red 15, green 0, blue 0.
const TColor SystemRed15{static_cast<std::int32_t>(0x8000000F)};

INSTANTIATE_TEST_SUITE_P(
    Gradient, GradientExample,
    ::testing::Values(
        // Red step 63.75, band height 12.5; 127.5 rounds to even; the fifth band lies wholly
        // below the bitmap, its red -63.75 wrapped to 192.
        ExampleCase{"UpDownFourBands",
                    100,
                    50,
                    vcl::clRed,
                    vcl::clBlack,
                    4,
                    gsUpDown,
                    {{"FillRect", {0, 0, 100, 13}, Red(191)},
                     {"FillRect", {0, 13, 100, 26}, Red(128)},
                     {"FillRect", {0, 26, 100, 38}, Red(64)},
                     {"FillRect", {0, 38, 100, 51}, Red(0)},
                     {"FillRect", {0, 51, 100, 63}, Red(192)}}},
        // Twice as many bands of half the height; black is met at pass 3 and the colour
        // climbs back, past 255 to 318.75, which wraps to 63.
        ExampleCase{"HorizMiddleTurnsAtTheMiddle",
                    100,
                    50,
                    vcl::clRed,
                    vcl::clBlack,
                    4,
                    gsHorizMiddle,
                    {{"FillRect", {0, 0, 100, 7}, Red(191)},
                     {"FillRect", {0, 7, 100, 13}, Red(128)},
                     {"FillRect", {0, 13, 100, 19}, Red(64)},
                     {"FillRect", {0, 19, 100, 26}, Red(0)},
                     {"FillRect", {0, 26, 100, 32}, Red(64)},
                     {"FillRect", {0, 32, 100, 38}, Red(128)},
                     {"FillRect", {0, 38, 100, 44}, Red(191)},
                     {"FillRect", {0, 44, 100, 51}, Red(255)},
                     {"FillRect", {0, 51, 100, 57}, Red(63)}}},
        // Doubled band sizes 50 and 25; the first band is a triangle at the top-right corner.
        ExampleCase{"UpRightDownLeftPolygons",
                    100,
                    50,
                    vcl::clRed,
                    vcl::clBlack,
                    4,
                    gsUpRightDownLeft,
                    {{"Polygon", {100, 0, 100, 0, 49, 0, 100, 26}, Red(191)},
                     {"Polygon", {100, 26, 49, 0, -1, 0, 100, 51}, Red(128)},
                     {"Polygon", {100, 51, -1, 0, -51, 0, 100, 76}, Red(64)},
                     {"Polygon", {100, 76, -51, 0, -101, 0, 100, 101}, Red(0)},
                     {"Polygon", {100, 101, -101, 0, -151, 0, 100, 126}, Red(192)}}},
        // 50 / 3 stored as a Single is 16.666666030883789; its running sums stay just under
        // 50, so the third band ends at row 50 and the fourth starts there.
        ExampleCase{"SingleBandHeight",
                    100,
                    50,
                    vcl::clRed,
                    vcl::clBlack,
                    3,
                    gsUpDown,
                    {{"FillRect", {0, 0, 100, 17}, Red(170)},
                     {"FillRect", {0, 17, 100, 34}, Red(85)},
                     {"FillRect", {0, 34, 100, 50}, Red(0)},
                     {"FillRect", {0, 50, 100, 67}, Red(171)}}},
        // A system colour never equals a built colour, so the middle style never turns back
        // and the red channel runs on below 0, wrapping.
        ExampleCase{"SystemColourNeverTurns",
                    100,
                    50,
                    vcl::clRed,
                    SystemRed15,
                    4,
                    gsHorizMiddle,
                    {{"FillRect", {0, 0, 100, 7}, Red(195)},
                     {"FillRect", {0, 7, 100, 13}, Red(135)},
                     {"FillRect", {0, 13, 100, 19}, Red(75)},
                     {"FillRect", {0, 19, 100, 26}, Red(15)},
                     {"FillRect", {0, 26, 100, 32}, Red(211)},
                     {"FillRect", {0, 32, 100, 38}, Red(151)},
                     {"FillRect", {0, 38, 100, 44}, Red(91)},
                     {"FillRect", {0, 44, 100, 51}, Red(31)},
                     {"FillRect", {0, 51, 100, 57}, Red(227)}}}),
    [](const auto &info) { return std::string(info.param.Name); });

// Equal colours: one band per family (two for the middle styles), plus one beyond the
// bitmap, all in that colour.
const TColor Gray = vcl::clGray;
INSTANTIATE_TEST_SUITE_P(
    EqualColours, GradientExample,
    ::testing::Values(
        ExampleCase{"UpDown",
                    100,
                    50,
                    Gray,
                    Gray,
                    40,
                    gsUpDown,
                    {{"FillRect", {0, 0, 100, 51}, Gray}, {"FillRect", {0, 51, 100, 101}, Gray}}},
        ExampleCase{"RightLeft",
                    100,
                    50,
                    Gray,
                    Gray,
                    40,
                    gsRightLeft,
                    {{"FillRect", {0, 0, 101, 50}, Gray}, {"FillRect", {101, 0, 201, 50}, Gray}}},
        ExampleCase{"UpLeftDownRight",
                    100,
                    50,
                    Gray,
                    Gray,
                    40,
                    gsUpLeftDownRight,
                    {{"Polygon", {0, 0, 0, 0, 201, 0, 0, 101}, Gray},
                     {"Polygon", {0, 101, 201, 0, 401, 0, 0, 201}, Gray}}},
        ExampleCase{"UpRightDownLeft",
                    100,
                    50,
                    Gray,
                    Gray,
                    40,
                    gsUpRightDownLeft,
                    {{"Polygon", {100, 0, 100, 0, -101, 0, 100, 101}, Gray},
                     {"Polygon", {100, 101, -101, 0, -301, 0, 100, 201}, Gray}}},
        ExampleCase{"HorizMiddle",
                    100,
                    50,
                    Gray,
                    Gray,
                    40,
                    gsHorizMiddle,
                    {{"FillRect", {0, 0, 100, 26}, Gray},
                     {"FillRect", {0, 26, 100, 51}, Gray},
                     {"FillRect", {0, 51, 100, 76}, Gray}}},
        ExampleCase{"VertMiddle",
                    100,
                    50,
                    Gray,
                    Gray,
                    40,
                    gsVertMiddle,
                    {{"FillRect", {0, 0, 51, 50}, Gray},
                     {"FillRect", {51, 0, 101, 50}, Gray},
                     {"FillRect", {101, 0, 151, 50}, Gray}}},
        ExampleCase{"Diag1Middle",
                    100,
                    50,
                    Gray,
                    Gray,
                    40,
                    gsDiag1Middle,
                    {{"Polygon", {0, 0, 0, 0, 101, 0, 0, 51}, Gray},
                     {"Polygon", {0, 51, 101, 0, 201, 0, 0, 101}, Gray},
                     {"Polygon", {0, 101, 201, 0, 301, 0, 0, 151}, Gray}}},
        ExampleCase{"Diag2Middle",
                    100,
                    50,
                    Gray,
                    Gray,
                    40,
                    gsDiag2Middle,
                    {{"Polygon", {100, 0, 100, 0, -1, 0, 100, 51}, Gray},
                     {"Polygon", {100, 51, -1, 0, -101, 0, 100, 101}, Gray},
                     {"Polygon", {100, 101, -101, 0, -201, 0, 100, 151}, Gray}}}),
    [](const auto &info) { return std::string(info.param.Name); });

// Edges past the 16-bit range: they are kept whole, so the far bands still reach the far
// edge and a band beyond it stays beyond it.
INSTANTIATE_TEST_SUITE_P(
    LargeBitmaps, GradientExample,
    ::testing::Values(
        // The one band ends at row 32768.
        ExampleCase{
            "TallestBitmap",
            1,
            32767,
            Gray,
            Gray,
            40,
            gsUpDown,
            {{"FillRect", {0, 0, 1, 32768}, Gray}, {"FillRect", {0, 32768, 1, 65535}, Gray}}},
        // The band beyond the bitmap ends below row 32767; it must not wrap over the bitmap.
        ExampleCase{"FarBandOfATallBitmap",
                    1,
                    30000,
                    vcl::clRed,
                    vcl::clBlack,
                    4,
                    gsUpDown,
                    {{"FillRect", {0, 0, 1, 7501}, Red(191)},
                     {"FillRect", {0, 7501, 1, 15001}, Red(128)},
                     {"FillRect", {0, 15001, 1, 22501}, Red(64)},
                     {"FillRect", {0, 22501, 1, 30001}, Red(0)},
                     {"FillRect", {0, 30001, 1, 37501}, Red(192)}}},
        // The doubled diagonal run of a 20000-pixel-wide bitmap.
        ExampleCase{"WideDiagonal",
                    20000,
                    1,
                    Gray,
                    Gray,
                    40,
                    gsUpLeftDownRight,
                    {{"Polygon", {0, 0, 0, 0, 40001, 0, 0, 3}, Gray},
                     {"Polygon", {0, 3, 40001, 0, 80001, 0, 0, 5}, Gray}}}),
    [](const auto &info) { return std::string(info.param.Name); });

// Band counts and channels -----------------------------------------------------------------

class GradientPanel : public ::testing::Test, public GradientFixture {};

// When the cap is at least the largest difference, that channel moves by exactly 1 per band:
// red 254 down to 0 in 255 bands, then a 256th pass beyond the bottom edge (red -1, wrapped).
TEST_F(GradientPanel, UncappedBandCountStepsTheWidestChannelByOne) {
    for (int maxBands : {255, 256, 32767}) {
        SCOPED_TRACE(maxBands);
        Prepare(100, 255, vcl::clRed, vcl::clBlack, maxBands, gsUpDown);
        const auto &calls = Paint();
        ASSERT_EQ(calls.size(), 256u);
        // A band height of exactly 1.0 puts each band's bottom at its pass + 2.
        for (int i = 0; i < 256; ++i) {
            SCOPED_TRACE(i);
            const int red = i < 255 ? 254 - i : 255;
            EXPECT_EQ(calls[i].BrushColor.Value, red);
            EXPECT_EQ(calls[i].Args, (std::vector<int>{0, i == 0 ? 0 : i + 1, 100, i + 2}));
        }
    }
}

struct ChannelCase {
    const char *Name;
    TColor From, To;
    int MaxBands;
    size_t Passes;
    TColor FirstBand, LastInside;
};

void PrintTo(const ChannelCase &c, std::ostream *os) { *os << c.Name; }

class GradientChannels : public ::testing::TestWithParam<ChannelCase>, public GradientFixture {};

// The channels are bytes 0, 1 and 2 of the colour values; the widest difference sets the band
// count and every channel steps by its own share.
TEST_P(GradientChannels, StepsEachChannelFromItsByte) {
    const ChannelCase &c = GetParam();
    Prepare(100, 50, c.From, c.To, c.MaxBands, gsUpDown);
    const auto &calls = Paint();
    ASSERT_EQ(calls.size(), c.Passes);
    EXPECT_EQ(calls.front().BrushColor.Value, c.FirstBand.Value);
    EXPECT_EQ(calls[c.Passes - 2].BrushColor.Value, c.LastInside.Value);
}

INSTANTIATE_TEST_SUITE_P(
    Gradient, GradientChannels,
    ::testing::Values(
        // Blue differs most (0xC0 = 192), capped to 4 bands: steps red 16, green 32, blue 48.
        ChannelCase{"ThreeChannels", TColor(0xC08040), vcl::clBlack, 4, 5, TColor(0x906030),
                    vcl::clBlack},
        // Rising channels: steps are negative and the colour climbs towards white.
        ChannelCase{"Rising", vcl::clBlack, vcl::clWhite, 5, 6, TColor(0x333333), vcl::clWhite},
        // Green from 0x80 up to 0xFF in 127 bands of 1; red and blue stay 0.
        ChannelCase{"GreenOnly", vcl::clGreen, vcl::clLime, 200, 128, TColor(0x008100),
                    vcl::clLime},
        // A red step of 42.5: 212.5 rounds to even, 212.
        ChannelCase{"TiesToEven", vcl::clRed, vcl::clBlack, 6, 7, Red(212), vcl::clBlack},
        // A system colour as the from colour is read by its low bytes, red 15: 15 bands.
        ChannelCase{"SystemFromColour", vcl::clBtnFace, vcl::clBlack, 40, 16, Red(14),
                    vcl::clBlack},
        // The top byte of an RGB value is ignored for the channels.
        ChannelCase{"TopByteIgnored", TColor(0x020000FF), vcl::clBlack, 4, 5, Red(191),
                    vcl::clBlack}),
    [](const auto &info) { return std::string(info.param.Name); });

// Canvas state -------------------------------------------------------------------------------

class GradientCanvasState : public ::testing::TestWithParam<TZelGradStyle>,
                            public GradientFixture {};

// The bands are drawn with a clear pen and a solid brush, even when the previous frame left
// the brush clear and the pen dashed; afterwards the pen is solid for the shapes and the brush
// is solid in the last band's colour.
TEST_P(GradientCanvasState, ClearPenDuringBandsSolidAfter) {
    Prepare(120, 60, vcl::clRed, vcl::clBlack, 6, GetParam());
    vcl::TCanvas &canvas = panel.FrameBitmap->Canvas();
    canvas.Pen().SetStyle(vcl::psDash);
    canvas.Brush().SetStyle(vcl::bsClear);
    const auto &calls = Paint();
    const int expectedPasses = GetParam() >= gsHorizMiddle ? 13 : 7;
    ASSERT_EQ(calls.size(), static_cast<size_t>(expectedPasses));
    const QString op = IsPolygonStyle(GetParam()) ? "Polygon" : "FillRect";
    for (const auto &call : calls) {
        SCOPED_TRACE(Describe(call));
        EXPECT_EQ(call.Op, op);
        EXPECT_EQ(call.PenStyle, vcl::psClear);
        EXPECT_EQ(call.BrushStyle, vcl::bsSolid);
    }
    EXPECT_EQ(canvas.Pen().Style(), vcl::psSolid);
    EXPECT_EQ(canvas.Brush().Style(), vcl::bsSolid);
    EXPECT_EQ(canvas.Brush().Color().Value, calls.back().BrushColor.Value);
}

// Neighbouring bands share their edges: each band starts where the previous one ended.
TEST_P(GradientCanvasState, BandsShareTheirEdges) {
    Prepare(549, 202, vcl::clRed, vcl::clBlack, 45, GetParam());
    const auto &calls = Paint();
    for (size_t i = 1; i < calls.size(); ++i) {
        SCOPED_TRACE(Describe(calls[i]));
        const auto &prev = calls[i - 1].Args;
        const auto &cur = calls[i].Args;
        switch (GetParam()) {
        case gsUpDown:
        case gsHorizMiddle:
            EXPECT_EQ(cur[1], prev[3]);
            break;
        case gsRightLeft:
        case gsVertMiddle:
            EXPECT_EQ(cur[0], prev[2]);
            break;
        default:
            // Points 1 and 2 of a band are points 4 and 3 of the one before.
            EXPECT_EQ(cur[0], prev[6]);
            EXPECT_EQ(cur[1], prev[7]);
            EXPECT_EQ(cur[2], prev[4]);
            EXPECT_EQ(cur[3], prev[5]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllStyles, GradientCanvasState, ::testing::ValuesIn(AllStyles),
                         [](const auto &info) { return std::string(StyleName(info.param)); });

// Rendering --------------------------------------------------------------------------------

// Where the two ends of each style lie in the picture, as (x, y) with negative values
// counted from the right or bottom edge (-1 is the last column or row).
struct EndsCase {
    TZelGradStyle Style;
    std::vector<vcl::TPoint> FromEnd; // within one step of the from colour
    std::vector<vcl::TPoint> ToEnd;   // within one step of the to colour
    std::vector<vcl::TPoint> ExactTo; // exactly the to colour
};

void PrintTo(const EndsCase &c, std::ostream *os) { *os << StyleName(c.Style); }

class GradientRendering : public ::testing::TestWithParam<EndsCase>, public GradientFixture {};

int Coord(int v, int size) { return v < 0 ? size + v : v; }

// The demo size, red to black in 45 bands: a red step of 5.67.
TEST_P(GradientRendering, EndsLieWhereTheStyleSays) {
    const EndsCase &c = GetParam();
    constexpr int W = 549, H = 202;
    Prepare(W, H, vcl::clRed, vcl::clBlack, 45, c.Style);
    Paint();
    const QImage img = Image();
    ASSERT_EQ(img.size(), QSize(W, H));

    const QString dir = QDir::temp().filePath(QStringLiteral("zelcredit-gradient"));
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(QString::fromLatin1(StyleName(c.Style)) + ".png");
    EXPECT_TRUE(img.save(file));
    RecordProperty("png", file.toStdString());

    constexpr int step = 6; // 255 / 45 rounded up
    auto check = [&](const std::vector<vcl::TPoint> &points, int red, int tolerance) {
        for (const vcl::TPoint &p : points) {
            const int x = Coord(p.X, W), y = Coord(p.Y, H);
            const QRgb px = img.pixel(x, y);
            SCOPED_TRACE("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            EXPECT_LE(std::abs(qRed(px) - red), tolerance) << qRed(px);
            EXPECT_EQ(qGreen(px), 0);
            EXPECT_EQ(qBlue(px), 0);
        }
    };
    check(c.FromEnd, 255, step);
    check(c.ToEnd, 0, step);
    check(c.ExactTo, 0, 0);

    // The picture runs from red to black: the from end is bright, the to end dark.
    for (const vcl::TPoint &p : c.FromEnd)
        EXPECT_GT(qRed(img.pixel(Coord(p.X, W), Coord(p.Y, H))), 240);
}

INSTANTIATE_TEST_SUITE_P(
    DemoSize, GradientRendering,
    ::testing::Values(
        EndsCase{gsUpDown, {{0, 0}, {274, 1}, {-1, 0}}, {{0, -3}}, {{0, -1}, {274, -1}, {-1, -1}}},
        EndsCase{
            gsRightLeft, {{0, 0}, {1, 101}, {0, -1}}, {{-3, 0}}, {{-1, 0}, {-1, 101}, {-1, -1}}},
        // The far edge of the last band inside runs through the bottom-right corner.
        EndsCase{gsUpLeftDownRight, {{0, 0}, {1, 1}}, {{-2, -2}, {-4, -1}}, {{-1, -1}}},
        EndsCase{gsUpRightDownLeft, {{-1, 0}, {-2, 1}}, {{1, -2}, {3, -1}}, {{0, -1}}},
        // The to colour at mid-height (mid-width), the from colour again at the far edge.
        EndsCase{gsHorizMiddle, {{0, 0}, {0, -1}, {-1, -1}}, {{0, 99}, {274, 101}}, {{274, 100}}},
        EndsCase{gsVertMiddle, {{0, 0}, {-1, 0}, {-1, -1}}, {{272, 0}, {274, 101}}, {{273, 101}}},
        // The to colour along the diagonal from the top-right to the bottom-left corner.
        EndsCase{gsDiag1Middle, {{0, 0}, {-1, -1}}, {{-1, 0}, {0, -1}, {274, 101}}, {}},
        EndsCase{gsDiag2Middle, {{-1, 0}, {0, -1}}, {{0, 0}, {-1, -1}, {274, 101}}, {}}),
    [](const auto &info) { return std::string(StyleName(info.param.Style)); });

// Every pixel of the bitmap is painted, whatever the style, size and colours.
struct CoverCase {
    int Width, Height;
    TColor From, To;
    int MaxBands;
};

void PrintTo(const CoverCase &c, std::ostream *os) {
    *os << c.Width << "x" << c.Height << " $" << std::hex << c.From.Value << " to $" << c.To.Value
        << std::dec << ", at most " << c.MaxBands << " bands";
}

class GradientCoverage : public ::testing::TestWithParam<std::tuple<TZelGradStyle, CoverCase>>,
                         public GradientFixture {};

TEST_P(GradientCoverage, PaintsEveryPixel) {
    const auto [style, c] = GetParam();
    Prepare(c.Width, c.Height, c.From, c.To, c.MaxBands, style);
    ASSERT_NO_FATAL_FAILURE(FillSentinel());
    Paint();
    const QImage img = Image();
    ASSERT_EQ(img.size(), QSize(c.Width, c.Height));
    const QRgb sentinel = vcl::ColorToRgb(Sentinel) & 0xFFFFFFu;
    int left = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) == sentinel) {
                if (left++ == 0) firstX = x, firstY = y;
            }
    EXPECT_EQ(left, 0) << "first unpainted pixel (" << firstX << ", " << firstY << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GradientCoverage,
    ::testing::Combine(::testing::ValuesIn(AllStyles),
                       ::testing::Values(CoverCase{549, 202, vcl::clRed, vcl::clBlack, 45},
                                         CoverCase{549, 202, vcl::clWhite, vcl::clNavy, 255},
                                         CoverCase{100, 50, vcl::clRed, vcl::clBlack, 4},
                                         CoverCase{100, 50, vcl::clRed, vcl::clBlack, 3},
                                         CoverCase{37, 301, vcl::clYellow, vcl::clBlue, 40},
                                         CoverCase{301, 7, vcl::clAqua, vcl::clBlack, 40},
                                         CoverCase{1, 1, vcl::clRed, vcl::clBlack, 40},
                                         CoverCase{2, 3, vcl::clRed, vcl::clBlack, 40},
                                         CoverCase{64, 64, vcl::clGray, vcl::clGray, 40},
                                         CoverCase{1, 32767, vcl::clRed, vcl::clBlack, 4},
                                         CoverCase{20000, 1, vcl::clGray, vcl::clGray, 40},
                                         CoverCase{100, 50, vcl::clRed, SystemRed15, 4})),
    [](const auto &info) {
        const CoverCase &c = std::get<1>(info.param);
        return std::string(StyleName(std::get<0>(info.param))) + "_" + std::to_string(c.Width) +
               "x" + std::to_string(c.Height) + "_" + std::to_string(info.index);
    });

} // namespace
