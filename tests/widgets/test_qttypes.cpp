// The translation between Qt's value types and the components': colours both ways (system
// colours through the palette), fonts with their size and style, string lists, 16-bit
// values and enumerations, with what each refuses.
#include "widgets/qttypes.h"

#include "Zelverlbl/Zelverlbl.h"
#include "zelcredit/zelcredit.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace vcl;

namespace {

// Expected channels stand beside a TColor, whose lowest byte is red: 0x123456 reads as red 0x56,
// green 0x34, blue 0x12.
struct ColorCase {
    TColor Color;
    int R, G, B;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as ColorCase. Without it a failing case would print as raw bytes.
void PrintTo(const ColorCase &c, std::ostream *os) { *os << std::hex << c.Color.Value; }

class ColorConversion : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorConversion, ReadsTheBytesRedFirstAndBack) {
    const ColorCase &c = GetParam();
    const QColor q = zelqt::ToQColor(c.Color);
    EXPECT_EQ(q, QColor(c.R, c.G, c.B));
    EXPECT_EQ(q.alpha(), 255);
    const auto back = zelqt::ToTColor(q);
    // The conversion can refuse a colour, so the result is asserted before it is dereferenced. The
    // fatal assertion ends the test there.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Value, c.Color.Value);
}

// The last case has three different bytes, so a mix-up of any two channels shows, which black and
// grey could not reveal.
INSTANTIATE_TEST_SUITE_P(Colors, ColorConversion,
                         ::testing::Values(ColorCase{clBlack, 0, 0, 0}, ColorCase{clRed, 255, 0, 0},
                                           ColorCase{clLime, 0, 255, 0},
                                           ColorCase{clBlue, 0, 0, 255},
                                           ColorCase{clGray, 128, 128, 128},
                                           ColorCase{TColor(0x123456), 0x56, 0x34, 0x12}));

TEST(ColorConversionEdges, SystemColoursShowThroughThePaletteAndComeBackAsRgb) {
    // A system colour has no RGB of its own: it shows as its palette entry, and a QColor
    // read from it is that RGB.
    const QColor window = zelqt::ToQColor(clWindow);
    // QColor::rgb() packs alpha, red, green, blue from the top byte down, with alpha 255 here.
    // ColorToRgb has to give that layout and not TColor's, which has red lowest.
    EXPECT_EQ(window.rgb(), ColorToRgb(clWindow));
    const auto back = zelqt::ToTColor(window);
    ASSERT_TRUE(back);
    // A value of zero or more has its top bit clear. The way back therefore yields a fixed RGB and
    // no longer refers to the palette entry.
    EXPECT_GE(back->Value, 0);
    EXPECT_EQ(ColorToRgb(*back), ColorToRgb(clWindow));
}

TEST(ColorConversionEdges, InvalidColourIsRefusedAndAlphaDropped) {
    // A default QColor and one made from an unknown name are both invalid. They must come back
    // empty, since black would look like a real choice.
    EXPECT_FALSE(zelqt::ToTColor(QColor()));
    EXPECT_FALSE(zelqt::ToTColor(QColor(QStringLiteral("no such colour"))));
    // Alpha 40 is dropped, not blended in: red stays at the full 255.
    const auto translucent = zelqt::ToTColor(QColor(255, 0, 0, 40));
    ASSERT_TRUE(translucent);
    EXPECT_EQ(translucent->Value, clRed.Value);
    // Other colour models are read as their RGB.
    const auto hsv = zelqt::ToTColor(QColor::fromHsv(240, 255, 255));
    // Hue 240 at full saturation and value is RGB 0, 0, 255.
    ASSERT_TRUE(hsv);
    EXPECT_EQ(hsv->Value, clBlue.Value);
}

// Height is negative, which means an em height in pixels; its size is taken at 96 pixels per inch.
struct FontCase {
    const char *Name;
    int Height;
    TFontStyles Style;
};
void PrintTo(const FontCase &c, std::ostream *os) {
    *os << c.Name << " " << c.Height << " style " << int(c.Style);
}

class FontConversion : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontConversion, RoundTripKeepsNameHeightAndStyle) {
    const FontCase &c = GetParam();
    TFont f;
    f.SetName(QString::fromLatin1(c.Name));
    f.SetHeight(c.Height);
    f.SetStyle(c.Style);
    f.SetColor(clRed);
    const QFont q = zelqt::ToQFont(f);
    EXPECT_EQ(q.family(), QString::fromLatin1(c.Name));
    // Height -13 is 13 * 72 / 96 = 9.75 points, so the size must travel as a fraction; QFont's
    // integer point size could not hold it.
    EXPECT_DOUBLE_EQ(q.pointSizeF(), -c.Height * 72.0 / 96.0);
    EXPECT_EQ(q.bold(), c.Style.testFlag(fsBold));
    EXPECT_EQ(q.italic(), c.Style.testFlag(fsItalic));
    EXPECT_EQ(q.underline(), c.Style.testFlag(fsUnderline));
    EXPECT_EQ(q.strikeOut(), c.Style.testFlag(fsStrikeOut));

    TFont back;
    // Lime differs from the red of the source font, so a colour carried over by mistake would show
    // below.
    back.SetColor(clLime);
    EXPECT_FALSE(zelqt::SameFont(back, q));
    int changes = 0;
    // The handler is attached after SetColor so that only AssignFont is counted. Name, height and
    // style may all change, yet they must be reported as one change.
    back.OnChange = [&changes](TObject *) { ++changes; };
    zelqt::AssignFont(back, q);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(back.Name(), f.Name());
    EXPECT_EQ(back.Height(), f.Height());
    EXPECT_EQ(back.Style(), f.Style());
    EXPECT_EQ(back.Color().Value, clLime.Value); // the colour is not a QFont's
    EXPECT_TRUE(zelqt::SameFont(back, q));
    // Assigning an equal font again must not notify, so the count stays at 1.
    zelqt::AssignFont(back, q);
    EXPECT_EQ(changes, 1);
}

// The heights include -1, which is 0.75 points, and -97, which is 72.75. One case joins two style
// flags.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontConversion,
    ::testing::Values(FontCase{"Arial", -13, {}}, FontCase{"Arial", -16, fsBold},
                      FontCase{"Liberation Serif", -20, TFontStyles(fsItalic) | fsUnderline},
                      FontCase{"System", -1, fsStrikeOut}, FontCase{"Arial", -97, {}}));

TEST(FontConversionEdges, QtSizesBecomePixelHeights) {
    TFont f;
    QFont points(QStringLiteral("Arial"));
    points.setPointSize(12); // 16 pixels at 96 per inch
    zelqt::AssignFont(f, points);
    EXPECT_EQ(f.Height(), -16);
    EXPECT_EQ(f.Size(), 12);
    QFont pixels(QStringLiteral("Arial"));
    pixels.setPixelSize(30);
    // A QFont sized in pixels reports -1 as its point size, so the pixel size has to be read
    // instead, without any scaling.
    zelqt::AssignFont(f, pixels);
    EXPECT_EQ(f.Height(), -30);
    // A cell height has no QFont of its own: the em height of the font it makes stands in.
    f.SetHeight(20);
    const QFont cell = zelqt::ToQFont(f);
    EXPECT_GT(cell.pointSizeF(), 0);
    EXPECT_DOUBLE_EQ(cell.pointSizeF(), f.QtFont().pixelSize() * 72.0 / 96.0);
    // A QFont without a family keeps the name.
    f.SetName(QStringLiteral("Arial"));
    // A default QFont carries the application's family, so both the family list and the single
    // name are cleared.
    QFont nameless;
    nameless.setFamilies({});
    nameless.setFamily(QString());
    nameless.setPixelSize(11);
    zelqt::AssignFont(f, nameless);
    EXPECT_EQ(f.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(f.Height(), -11);
}

// A point size far past any int's worth of pixels is the largest height, never a wrapped one.
TEST(FontConversionEdges, AHugePointSizeIsTheLargestHeight) {
    // 1.7e9 fits an int as points but becomes about 2.27e9 pixels, past 2147483647. The limit must
    // therefore be applied after scaling.
    for (const double points : {1e10, 1.7e9, std::numeric_limits<double>::infinity()}) {
        TFont f;
        QFont q(QStringLiteral("Arial"));
        q.setPointSizeF(points);
        zelqt::AssignFont(f, q);
        // The limit is the negated maximum, not the int minimum, so its sign can be turned round
        // again without overflow.
        EXPECT_EQ(f.Height(), -std::numeric_limits<int>::max()) << points;
        EXPECT_GT(f.QtFont().pixelSize(), 0) << points;
    }
}

TEST(DoubleConversion, RoundsToNearestWithinTheRangeAndNeverOutside) {
    struct Case {
        double v;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round up, 2.5 to 3, not to the even neighbour. NaN compares false with both bounds,
    // so it needs an answer of its own, here 0.
    for (const Case c : {Case{0.0, 0}, Case{2.5, 3}, Case{-0.4, 0}, Case{100.49, 100}, Case{32766.6, 32767},
                         Case{1e10, 32767}, Case{-1e10, 0}, Case{inf, 32767}, Case{-inf, 0},
                         Case{std::numeric_limits<double>::quiet_NaN(), 0}, Case{4e9, 32767}})
        EXPECT_EQ(zelqt::RoundClamped(c.v, 0, 32767), c.expected) << c.v;
    EXPECT_EQ(zelqt::RoundClamped(-3e9, -50, 50), -50);
    EXPECT_EQ(zelqt::RoundClamped(1e300, 1, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    // This rounds to 2147483647, exactly the upper bound and the last value an int can hold.
    EXPECT_EQ(zelqt::RoundClamped(2147483646.6, 1, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST(StringListConversion, LinesKeepTheirOrderEmptyLinesIncluded) {
    const QStringList lines{QStringLiteral("First"), QString(), QStringLiteral("  spaced "),
                            QStringLiteral("Zoë & co")};
    const auto list = zelqt::ToTStringList(lines);
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Strings(1), QString());
    EXPECT_EQ(list->Strings(3), QStringLiteral("Zoë & co"));
    // Comparing the whole list also covers the order and the blanks around "spaced".
    EXPECT_EQ(zelqt::ToQStringList(*list), lines);
    EXPECT_EQ(zelqt::ToTStringList({})->Count(), 0);
}

TEST(IntegerConversion, SixteenBitValuesAreRefusedOutsideTheirRange) {
    EXPECT_EQ(zelqt::ToSmallInt(-32768), std::int16_t(-32768));
    EXPECT_EQ(zelqt::ToSmallInt(32767), std::int16_t(32767));
    EXPECT_FALSE(zelqt::ToSmallInt(32768));
    EXPECT_FALSE(zelqt::ToSmallInt(-32769));
    EXPECT_FALSE(zelqt::ToSmallInt(65536 + 3)); // never wrapped round to 3
    // Zero is a valid value and must stay distinct from a refusal, which is an empty result.
    EXPECT_EQ(zelqt::ToWord(0), std::uint16_t(0));
    EXPECT_EQ(zelqt::ToWord(65535), std::uint16_t(65535));
    // A plain cast would turn -1 into 65535 and 65536 into 0, both valid words.
    EXPECT_FALSE(zelqt::ToWord(-1));
    EXPECT_FALSE(zelqt::ToWord(65536));
}

TEST(EnumConversion, OnlyEnumeratorsPass) {
    EXPECT_EQ(zelqt::ToEnum<zelcredit::TZelGradStyle>(7), zelcredit::gsDiag2Middle);
    EXPECT_EQ(zelqt::ToEnum<zelcredit::TZelGradStyle>(0), zelcredit::gsUpDown);
    // The enumerators run from 0 to 7, so 8 and -1 are the nearest values outside on either side.
    EXPECT_FALSE(zelqt::ToEnum<zelcredit::TZelGradStyle>(8));
    EXPECT_FALSE(zelqt::ToEnum<zelcredit::TZelGradStyle>(-1));
    EXPECT_FALSE(zelqt::ToEnum<zelcredit::TZelShape>(256 + 2)); // not cut to 8 bits
    EXPECT_EQ(zelqt::ToEnum<Zelverlbl::TZelDirection>(3), Zelverlbl::drDown);
    EXPECT_FALSE(zelqt::ToEnum<Zelverlbl::TZelShadowDirection>(2));

    // A name is accepted bare or qualified with its namespace, and both forms give the same
    // enumerator.
    EXPECT_EQ(zelqt::EnumFromName<zelcredit::TZelGradStyle>(QStringLiteral("gsDiag1Middle")),
              zelcredit::gsDiag1Middle);
    EXPECT_EQ(zelqt::EnumFromName<zelcredit::TZelGradStyle>(
                  QStringLiteral("zelcredit::gsDiag1Middle")),
              zelcredit::gsDiag1Middle);
    EXPECT_FALSE(zelqt::EnumFromName<zelcredit::TZelGradStyle>(QStringLiteral("gsSideways")));
    // The lookup is confined to the enumeration asked for; a name with another one's prefix is
    // refused.
    EXPECT_FALSE(zelqt::EnumFromName<zelcredit::TZelGradStyle>(QStringLiteral("shPie")));
    EXPECT_EQ(zelqt::EnumName(Zelverlbl::efLowered), QStringLiteral("efLowered"));
    // A value without an enumerator gives an empty string.
    EXPECT_EQ(zelqt::EnumName(static_cast<Zelverlbl::TZel3DEffect>(9)), QString());
}

} // namespace
