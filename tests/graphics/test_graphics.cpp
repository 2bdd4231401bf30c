// Colours, their names and property conversions; fonts and their sizes; pens, brushes and
// bitmaps.
#include "vcl/graphics.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

#include <climits>

using namespace vcl;

namespace {

// Colours ------------------------------------------------------------------------------

struct RgbCase {
    // The value's low byte is red, then green, then blue, so 0x00FF8000 has red 0x00, green 0x80
    // and blue 0xFF. qRgb takes its arguments in red, green, blue order, which makes the two
    // columns look reversed next to each other.
    TColor color;
    QRgb rgb;
};

class ColorToRgbTest : public ::testing::TestWithParam<RgbCase> {};

TEST_P(ColorToRgbTest, ShowsAsTheClassicColour) {
    EXPECT_EQ(ColorToRgb(GetParam().color), GetParam().rgb);
}

// Values with the high bit set are system colours and show as fixed classic values: clBtnFace is
// the same 192 grey as clSilver. The last row has that bit set but matches no known system colour,
// so it must show as black; if only the low bytes were read, 0x800000FF would come out red.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorToRgbTest,
    ::testing::Values(RgbCase{clRed, qRgb(255, 0, 0)}, RgbCase{clNavy, qRgb(0, 0, 128)},
                      RgbCase{TColor(0x00FF8000), qRgb(0x00, 0x80, 0xFF)},
                      RgbCase{TColor(0x02123456), qRgb(0x56, 0x34, 0x12)}, // top byte ignored
                      RgbCase{clBtnFace, qRgb(192, 192, 192)},
                      RgbCase{clWindow, qRgb(255, 255, 255)}, RgbCase{clWindowText, qRgb(0, 0, 0)},
                      RgbCase{clBtnText, qRgb(0, 0, 0)}, RgbCase{clBtnShadow, qRgb(128, 128, 128)},
                      RgbCase{clBtnHighlight, qRgb(255, 255, 255)},
                      RgbCase{clHighlight, qRgb(0, 0, 128)},
                      RgbCase{clHighlightText, qRgb(255, 255, 255)},
                      RgbCase{TColor(static_cast<std::int32_t>(0x800000FF)), qRgb(0, 0, 0)}));

// The loop holds plain colours with a zero top byte, because an RGB value has no room for that
// byte and only such colours can come back unchanged.
TEST(Colors, RgbRoundTrips) {
    for (const TColor c : {clBlack, clRed, clLime, clBlue, TColor(0x00123456), clWhite}) {
        EXPECT_EQ(RgbToColor(ColorToRgb(c)), c);
    }
    // The system flag is lost on the way: clBtnFace becomes 192, 192, 192, and that triple turns
    // back into the plain colour clSilver.
    EXPECT_EQ(RgbToColor(ColorToRgb(clBtnFace)), clSilver)
        << "a system colour comes back as what it shows";
}

TEST(Colors, NamedColoursRoundTripThroughTheirNames) {
    // A colour belongs in this list only if its name is its own. Two names for one value would
    // still pass, but two values sharing a name would fail, since reading the name back could give
    // just one of them.
    const TColor named[] = {clBlack,     clMaroon,       clGreen,     clOlive,         clNavy,
                            clPurple,    clTeal,         clGray,      clSilver,        clRed,
                            clLime,      clYellow,       clBlue,      clFuchsia,       clAqua,
                            clWhite,     clBtnFace,      clWindow,    clWindowText,    clBtnText,
                            clBtnShadow, clBtnHighlight, clHighlight, clHighlightText, clScrollBar,
                            clInfoBk,    cl3DDkShadow,   clGrayText};
    for (const TColor c : named) {
        const QString name = ColorToString(c);
        EXPECT_TRUE(name.startsWith(QStringLiteral("cl"))) << name.toStdString();
        TColor back;
        // Asserts rather than expects, because the comparison after it means nothing unless the
        // read has filled the variable.
        ASSERT_TRUE(StringToColor(name, back)) << name.toStdString();
        EXPECT_EQ(back, c) << name.toStdString();
        ASSERT_TRUE(StringToColor(name.toUpper(), back));
        EXPECT_EQ(back, c) << "names are read in any case";
    }
}

struct NameCase {
    TColor color;
    const char *text;
};

class ColorNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ColorNameTest, WritesNameOrEightHexDigits) {
    // A colour without a name is written as a dollar sign and eight upper-case hex digits padded
    // with zeros, so 1 becomes $00000001.
    EXPECT_EQ(ColorToString(GetParam().color), QLatin1String(GetParam().text));
    TColor back;
    // The same text is read back, which keeps writer and reader in step: a stored colour survives
    // a save and a load whether it was written as a name or as digits.
    ASSERT_TRUE(StringToColor(QLatin1String(GetParam().text), back));
    EXPECT_EQ(back, GetParam().color);
}

// The last two rows have the system bit set but no name of their own. They must fall through to
// hex with that bit intact instead of being masked to a plain colour, where 0x800000FF would turn
// into clRed.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorNameTest,
    ::testing::Values(NameCase{clRed, "clRed"}, NameCase{clBtnFace, "clBtnFace"},
                      NameCase{clWindowText, "clWindowText"},
                      NameCase{TColor(0x00FF8000), "$00FF8000"},
                      NameCase{TColor(0x00000001), "$00000001"},
                      NameCase{TColor(static_cast<std::int32_t>(0x800000FF)), "$800000FF"},
                      NameCase{TColor(static_cast<std::int32_t>(0xFFFFFFFF)), "$FFFFFFFF"}));

struct ReadCase {
    const char *text;
    std::optional<TColor> color; // nothing: not a colour
};

class StringToColorTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StringToColorTest, ReadsNamesHexAndDecimal) {
    // A recognisable starting value, different from every colour in the table, so that a write
    // during a failed read shows up.
    TColor c(0x0BADF00D);
    const bool ok = StringToColor(QString::fromUtf8(GetParam().text), c);
    EXPECT_EQ(ok, GetParam().color.has_value());
    // For a row without a colour, value_or supplies the starting value, so one comparison covers
    // both successful and failed reads.
    EXPECT_EQ(c, GetParam().color.value_or(TColor(0x0BADF00D)))
        << "a failed read leaves the value alone";
}

// Decimal text may be signed or unsigned: -2147483633 and 2147483663 are the same 32 bits,
// 0x8000000F, which is clBtnFace. The limits are tested one step outside, at 4294967296 (2 to the
// 32nd) and -2147483649. Hex may be short and in either case, but nine digits, a bare dollar sign
// or a stray letter refuse the whole text; nothing is read up to the bad character.
INSTANTIATE_TEST_SUITE_P(
    Colors, StringToColorTest,
    ::testing::Values(ReadCase{"clred", clRed}, ReadCase{"CLBTNFACE", clBtnFace},
                      ReadCase{"  clWindow ", clWindow}, ReadCase{"255", clRed},
                      ReadCase{"0", clBlack}, ReadCase{"16777215", clWhite},
                      ReadCase{"-2147483633", clBtnFace}, ReadCase{"2147483663", clBtnFace},
                      ReadCase{"$FF", clRed}, ReadCase{"$ff0000", clBlue},
                      ReadCase{"$80000005", clWindow}, ReadCase{"", std::nullopt},
                      ReadCase{"clPink", std::nullopt}, ReadCase{"$", std::nullopt},
                      ReadCase{"$123456789", std::nullopt}, ReadCase{"$12G4", std::nullopt},
                      ReadCase{"12abc", std::nullopt}, ReadCase{"4294967296", std::nullopt},
                      ReadCase{"-2147483649", std::nullopt}));

// A published colour property, set the way a form description or a host program does.
class ColorHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(vcl::TColor ZelFromColor READ ZelFromColor WRITE SetZelFromColor)
public:
    // Registers the colour conversions before any property is set, since setProperty relies on
    // them to turn an integer or a text into the property's type.
    ColorHolder() { RegisterGraphicsTypes(); }
    TColor ZelFromColor() const { return color_; }
    // Counts calls, not changes: setting the same colour twice adds two. That lets a test tell a
    // refused conversion, which never gets here, from one that wrote the old value again.
    void SetZelFromColor(TColor c) {
        color_ = c;
        ++writes;
    }
    int writes = 0;

private:
    // Starts at a colour that the refusal test expects to find untouched.
    TColor color_ = clSilver;
};

TEST(ColorProperty, AcceptsIntegersAndNames) {
    ColorHolder h;
    // The integer is taken as the raw colour value: 255 is 0x000000FF, full red.
    EXPECT_TRUE(h.setProperty("ZelFromColor", 255));
    EXPECT_EQ(h.ZelFromColor(), clRed);
    EXPECT_TRUE(h.setProperty("ZelFromColor", QStringLiteral("clBtnFace")));
    EXPECT_EQ(h.ZelFromColor(), clBtnFace);
    EXPECT_TRUE(h.setProperty("ZelFromColor", QStringLiteral("$00FF8000")));
    EXPECT_EQ(h.ZelFromColor(), TColor(0x00FF8000));
    // This variant already holds a TColor, so it reaches the setter without any conversion.
    EXPECT_TRUE(h.setProperty("ZelFromColor", QVariant::fromValue(clNavy)));
    EXPECT_EQ(h.ZelFromColor(), clNavy);
    // Four accepted values, four setter calls: a conversion must not cause a second write.
    EXPECT_EQ(h.writes, 4);
}

TEST(ColorProperty, RefusesTextThatIsNoColour) {
    ColorHolder h;
    // When the text cannot be converted, setProperty returns false and leaves the setter uncalled,
    // so both the colour and the count stay as they were.
    EXPECT_FALSE(h.setProperty("ZelFromColor", QStringLiteral("clPink")));
    EXPECT_EQ(h.ZelFromColor(), clSilver);
    EXPECT_EQ(h.writes, 0);
}

TEST(ColorProperty, ReadsBackAsIntegerAndName) {
    ColorHolder h;
    h.SetZelFromColor(clRed);
    // The variant holds a TColor, so toInt and toString exercise the conversions in the opposite
    // direction to setProperty.
    const QVariant v = h.property("ZelFromColor");
    EXPECT_EQ(v.toInt(), 255);
    EXPECT_EQ(v.toString(), QStringLiteral("clRed"));
}

// Qt's message handler is a plain function pointer and cannot capture a local list, so the list is
// reached through this global. Collect dereferences it without a check; it must be set for as long
// as the handler is installed.
QStringList *g_messages = nullptr;
void Collect(QtMsgType, const QMessageLogContext &, const QString &msg) { g_messages->append(msg); }

// Qt logs a warning when a converter for the same pair of types is registered twice. An empty
// message list therefore shows that repeated registration is skipped and not just tolerated.
TEST(ColorProperty, RegisteringAgainChangesNothing) {
    QStringList messages;
    g_messages = &messages;
    // The pointer is set before the handler goes in, and the handler is taken out before the
    // pointer is cleared. In any other order a message arriving in between would go through a null
    // pointer.
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    RegisterGraphicsTypes();
    RegisterGraphicsTypes();
    TFont f; // its constructor registers too
    qInstallMessageHandler(previous);
    g_messages = nullptr;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // Checks that the conversion still works after the repeated calls, as silence alone would not
    // show that.
    QVariant v(255);
    ASSERT_TRUE(v.convert(QMetaType::fromType<TColor>()));
    EXPECT_EQ(v.value<TColor>(), clRed);
}

// Numbers ------------------------------------------------------------------------------

struct MulDivCase {
    // The expected result is a times b divided by c, rounded to the nearest integer.
    int a, b, c, result;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalvesAwayFromZero) {
    const MulDivCase &m = GetParam();
    EXPECT_EQ(MulDiv(m.a, m.b, m.c), m.result) << m.a << " * " << m.b << " / " << m.c;
}

// 14 * 96 / 72 is 18.67 and gives 19; 3 / 2 is 1.5 and gives 2, and -1.5 gives -2 whichever
// operand carries the sign. A zero divisor returns -1. The INT_MAX and INT_MIN rows need a product
// wider than int, and results outside int are clamped: INT_MIN / -1 would be 2147483648 and gives
// INT_MAX.
INSTANTIATE_TEST_SUITE_P(Numbers, MulDivTest,
                         ::testing::Values(MulDivCase{14, 96, 72, 19}, MulDivCase{-10, 96, 72, -13},
                                           MulDivCase{-19, 72, 96, -14}, MulDivCase{3, 1, 2, 2},
                                           MulDivCase{-3, 1, 2, -2}, MulDivCase{3, -1, 2, -2},
                                           MulDivCase{-3, -1, -2, -2}, MulDivCase{5, 1, 0, -1},
                                           MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                           MulDivCase{INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                                           MulDivCase{INT_MAX, INT_MAX, 1, INT_MAX},
                                           MulDivCase{INT_MIN, 1, -1, INT_MAX}));

// Fonts ------------------------------------------------------------------------------------

TEST(Font, Defaults) {
    TFont f;
    EXPECT_EQ(f.Color(), clWindowText);
    // Follows from the size: 10 * 96 / 72 is 13.33, rounded to 13, and negative because a positive
    // size is stored as an em height.
    EXPECT_EQ(f.Height(), -13);
    EXPECT_EQ(f.Size(), 10);
    EXPECT_EQ(f.Name(), QStringLiteral("System"));
    EXPECT_EQ(f.Style(), TFontStyles());
}

struct SizeCase {
    int size;
    int height;
    int sizeBack; // Size read after setting it
};

class FontSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Size is not a separate value but is worked out from Height, so the second font, given just the
// height, must report the same size as the first.
TEST_P(FontSizeTest, SizeAndHeightConvertAtNinetySixPixelsPerInch) {
    TFont f;
    f.SetSize(GetParam().size);
    EXPECT_EQ(f.Height(), GetParam().height);
    EXPECT_EQ(f.Size(), GetParam().sizeBack);
    TFont g;
    g.SetHeight(GetParam().height);
    EXPECT_EQ(g.Size(), GetParam().sizeBack);
}

// Size 8 gives 10.67, so Height is -11, and 11 * 72 / 96 is 8.25, back to 8. The sign flips each
// way, so a negative size gives a positive height. For INT_MAX the product is clamped to INT_MAX
// and negated to INT_MIN + 1; three quarters of that is 1610612735, which is why the size read
// back differs from the one set.
INSTANTIATE_TEST_SUITE_P(
    Font, FontSizeTest,
    ::testing::Values(SizeCase{14, -19, 14}, SizeCase{10, -13, 10}, SizeCase{8, -11, 8},
                      SizeCase{12, -16, 12}, SizeCase{0, 0, 0}, SizeCase{-10, 13, -10},
                      SizeCase{1, -1, 1}, SizeCase{32767, -43689, 32767},
                      SizeCase{-32768, 43691, -32768},
                      SizeCase{INT_MAX, INT_MIN + 1, 1610612735}, // Height clamped to int
                      SizeCase{INT_MIN, INT_MAX, -1610612735}));

TEST(Font, OnChangeFiresOnlyOnRealChanges) {
    TFont f;
    int changes = 0;
    f.OnChange = [&](TObject *sender) {
        EXPECT_EQ(sender, &f);
        ++changes;
    };
    // These five calls set the defaults again. SetSize(10) counts as equal because it leads to the
    // height of -13 that the font already has.
    f.SetHeight(-13);
    f.SetSize(10);
    f.SetName(QStringLiteral("System"));
    f.SetColor(clWindowText);
    f.SetStyle({});
    EXPECT_EQ(changes, 0);
    // The height goes to -14 first so that SetSize(10), which brings it back to -13, is a real
    // change. With name, colour and style that makes five.
    f.SetHeight(-14);
    f.SetSize(10);
    f.SetName(QStringLiteral("Arial"));
    f.SetColor(clRed);
    f.SetStyle(fsBold | fsItalic);
    EXPECT_EQ(changes, 5);
    f.SetSize(10); // Height is -13 already
    EXPECT_EQ(changes, 5);
}

TEST(Font, AssignCopiesNameHeightStyleAndColour) {
    TFont from, to;
    from.SetName(QStringLiteral("Courier New"));
    from.SetHeight(-21);
    from.SetStyle(fsUnderline);
    from.SetColor(clTeal);
    int changes = 0;
    to.OnChange = [&](TObject *) { ++changes; };
    // Four values differ here, yet the handler must run once for the whole assignment, not once
    // per value.
    to.Assign(from);
    EXPECT_EQ(to.Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(to.Height(), -21);
    EXPECT_EQ(to.Style(), TFontStyles(fsUnderline));
    EXPECT_EQ(to.Color(), clTeal);
    EXPECT_EQ(changes, 1);
    to.Assign(from);
    EXPECT_EQ(changes, 1) << "assigning equal values is no change";
    // The Qt font has to reflect the assigned values as well: height -21 means an em of 21 pixels.
    EXPECT_EQ(to.QtFont().pixelSize(), 21);
}

TEST(PenAndBrush, AssignCopiesEveryValue) {
    TPen p, q;
    p.SetColor(clGreen);
    p.SetStyle(psDot);
    p.SetWidth(3);
    q.Assign(p);
    EXPECT_EQ(q.Color(), clGreen);
    EXPECT_EQ(q.Style(), psDot);
    EXPECT_EQ(q.Width(), 3);
    TBrush b, c;
    b.SetColor(clAqua);
    b.SetStyle(bsClear);
    c.Assign(b);
    EXPECT_EQ(c.Color(), clAqua);
    EXPECT_EQ(c.Style(), bsClear);
}

// These calls compile, because Assign accepts other kinds of object; the mismatch is found at run
// time and reported as EConvertError.
TEST(PenAndBrush, AssignFromAnotherKindRaises) {
    TPen p;
    TBrush b;
    TFont f;
    EXPECT_THROW(p.Assign(b), EConvertError);
    EXPECT_THROW(b.Assign(f), EConvertError);
    EXPECT_THROW(f.Assign(p), EConvertError);
}

TEST(Font, ArialIsLiberationSans) {
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetSize(14);
    // QFontInfo describes the font that was actually matched, while QFont itself would just repeat
    // the requested family.
    const QString family = QFontInfo(f.QtFont()).family();
    // Stops the test here, as the width comparison below would say nothing about the canvas if
    // another face were in use.
    ASSERT_EQ(family, QStringLiteral("Liberation Sans"))
        << "\"Arial\" must resolve to Liberation Sans through fontconfig; the font \"Liberation "
           "Sans\" "
           "(Debian package fonts-liberation) is missing or not configured, so text would be "
           "measured "
           "with a fallback";
    // The canvas measures widths with exactly that font.
    QFont reference(QStringLiteral("Liberation Sans"));
    // Size 14 is 14 * 96 / 72 = 18.67, so 19 pixels.
    reference.setPixelSize(19);
    // Kerning and hinting both alter advance widths, so the reference has to switch them off to
    // add up to the same total as the canvas.
    reference.setKerning(false);
    reference.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetrics fm(reference);
    // A canvas with no bitmap behind it can still measure text; the tests below depend on that.
    TCanvas c;
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetSize(14);
    EXPECT_EQ(c.TextWidth(QStringLiteral("Hello, world")),
              fm.horizontalAdvance(QStringLiteral("Hello, world")));
}

// Cell heights as the forms were laid out with them: a form's stored TextHeight, a group
// box's caption band (its inside starts two pixels below it), a notebook's tab row (eight
// more than its font's cell), the vertical label's worked example.
struct StoredCell {
    const char *name;
    // Negative, so it is the em height; the cell further down is the full line height and
    // therefore larger, for example 16 for an em of 13.
    int height;
    TFontStyles style;
    int cell;
    const char *where;
};
// GoogleTest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as StoredCell. Without it a failing row would be shown as raw bytes.
void PrintTo(const StoredCell &c, std::ostream *os) { *os << c.name << ' ' << c.height << ": " << c.where; }

class StoredCellTest : public ::testing::TestWithParam<StoredCell> {};

TEST_P(StoredCellTest, TextHeightIsTheStoredOne) {
    TCanvas c;
    c.Font().SetName(QString::fromLatin1(GetParam().name));
    c.Font().SetHeight(GetParam().height);
    c.Font().SetStyle(GetParam().style);
    // The height comes from the font alone, so a single digit and a text with capitals and a
    // descender-free word must give the same cell.
    EXPECT_EQ(c.TextHeight(QStringLiteral("0")), GetParam().cell);
    EXPECT_EQ(c.TextHeight(QStringLiteral("Zel Credits")), GetParam().cell) << "the same for every text";
}

// The stored layouts tie in with the cells: a tab row of 21 is a 13 pixel cell plus 8, a panel at
// 21 is a 19 pixel caption plus 2, and the label is 11 letters of 31 plus 5, which is 346 high. A
// change in font measuring would shift all of these.
INSTANTIATE_TEST_SUITE_P(
    Font, StoredCellTest,
    ::testing::Values(StoredCell{"System", -13, {}, 16, "the demo form's TextHeight"},
                      StoredCell{"MS Sans Serif", -11, {}, 13, "the tab row of 21 above the page at 26"},
                      StoredCell{"Arial", -13, fsBold, 16, "the group boxes' labels, 16 high"},
                      StoredCell{"Arial", -16, fsBold, 19, "the credits panel at 21 in its group box"},
                      StoredCell{"Arial", -27, fsBold | fsItalic, 31, "the vertical label, 11 x 31 + 5 high"}));

TEST(Font, VerticalLabelsWorkedExampleMeasuresAsStored) {
    TCanvas c;
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetHeight(-27);
    c.Font().SetStyle(fsBold | fsItalic);
    EXPECT_EQ(c.TextWidth(QStringLiteral("W")), 25);
    EXPECT_EQ(c.TextHeight(QStringLiteral("Zel Credits")), 31);
}

// The lower-case spelling in the list must resolve like the others, so the lookup may not depend
// on the case a form happens to use.
TEST(Font, DefaultNamesMeanLiberationSans) {
    for (const char *name : {"System", "MS Sans Serif", "ms shell dlg", ""}) {
        TFont f;
        f.SetName(QString::fromLatin1(name));
        EXPECT_EQ(QFontInfo(f.QtFont()).family(), QStringLiteral("Liberation Sans"))
            << '"' << name << '"';
    }
}

// The faces a form may name and the free faces with their metrics, whichever of the two the
// system has: fontconfig's aliases on Linux, the faces shipped beside the program elsewhere.
TEST(Font, NamedFacesResolveToMetricCompatibleOnes) {
    const struct {
        const char *name, *face;
    } rows[] = {{"Arial", "Liberation Sans"},
                {"Times New Roman", "Liberation Serif"},
                {"Courier New", "Liberation Mono"}};
    for (const auto &row : rows) {
        TFont f;
        f.SetName(QString::fromLatin1(row.name));
        // Tries the regular and the bold italic style, so a face that resolves in one style but
        // falls back to another family in the other is noticed.
        for (TFontStyles style : {TFontStyles(), TFontStyles(fsBold) | fsItalic}) {
            f.SetStyle(style);
            const QFontInfo info(f.QtFont());
            EXPECT_EQ(info.family(), QString::fromLatin1(row.face)) << row.name;
            EXPECT_EQ(info.bold(), style.testFlag(fsBold)) << row.name;
            EXPECT_EQ(info.italic(), style.testFlag(fsItalic)) << row.name;
        }
    }
}

TEST(Font, NegativeHeightIsTheEmHeight) {
    for (int h : {-1, -8, -13, -19, -100}) {
        TFont f;
        f.SetHeight(h);
        EXPECT_EQ(f.QtFont().pixelSize(), -h);
    }
}

class CellHeightTest : public ::testing::TestWithParam<int> {};

// A positive height limits the whole cell, ascent and descent included, so the em size has to be
// searched for: the largest one whose cell is not above the limit. The test checks both sides,
// that the chosen size fits and that the next one does not.
TEST_P(CellHeightTest, PositiveHeightIsTheTallestCellThatFits) {
    const int cell = GetParam();
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetHeight(cell);
    const int px = f.QtFont().pixelSize();
    TCanvas c;
    c.Font().Assign(f);
    EXPECT_LE(c.TextHeight(QStringLiteral("X")), cell);
    // Cells do not take every value as the pixel size grows, so the best fit may fall a little
    // short of the request; two pixels are allowed.
    EXPECT_GE(c.TextHeight(QStringLiteral("X")), cell - 2);
    // A negative height sets the em size directly, which bypasses the search and gives exactly one
    // pixel more than it chose.
    c.Font().SetHeight(-(px + 1));
    EXPECT_GT(c.TextHeight(QStringLiteral("X")), cell) << "one pixel more would not fit";
}

INSTANTIATE_TEST_SUITE_P(Font, CellHeightTest, ::testing::Values(3, 8, 13, 16, 20, 37, 100, 555));

// Height 0 stands for a default, not for an invisible font. It must give the same pixel size as
// asking for a cell of 16, and the lower bound of 14 leaves room for a cell that does not hit 16
// exactly.
TEST(Font, ZeroHeightIsTheSixteenPixelCell) {
    TFont zero, sixteen;
    zero.SetHeight(0);
    sixteen.SetHeight(16);
    EXPECT_EQ(zero.QtFont().pixelSize(), sixteen.QtFont().pixelSize());
    EXPECT_LE(QFontMetrics(zero.QtFont()).height(), 16);
    EXPECT_GE(QFontMetrics(zero.QtFont()).height(), 14);
}

class AnySizeTest : public ::testing::TestWithParam<int> {};

TEST_P(AnySizeTest, EverySizeGivesAMeasurableFont) {
    TCanvas c;
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetSize(GetParam());
    EXPECT_GT(c.TextHeight(QStringLiteral("H")), 0);
    EXPECT_GT(c.TextWidth(QStringLiteral("H")), 0);
    // QFont refuses a pixel size of zero or less, so tiny requests must be raised to 1. Huge ones
    // are held at 2000 or below: INT_MAX as a size would otherwise ask for an em of about two
    // thousand million pixels.
    EXPECT_GE(c.Font().QtFont().pixelSize(), 1);
    EXPECT_LE(c.Font().QtFont().pixelSize(), 2000);
}

INSTANTIATE_TEST_SUITE_P(Font, AnySizeTest,
                         ::testing::Values(0, 1, -1, -10, 6, 1000, -1000, 32767, -32768, INT_MAX,
                                           INT_MIN));

struct StyleCase {
    TFontStyles style;
    bool bold, italic, underline, strikeOut;
};

class FontStyleTest : public ::testing::TestWithParam<StyleCase> {};

// Checks all four flags in each row, including the ones that should be off, so a style that
// switches on a neighbour is caught too.
TEST_P(FontStyleTest, StyleReachesTheQtFont) {
    TFont f;
    f.SetStyle(GetParam().style);
    const QFont &q = f.QtFont();
    EXPECT_EQ(q.bold(), GetParam().bold);
    EXPECT_EQ(q.italic(), GetParam().italic);
    EXPECT_EQ(q.underline(), GetParam().underline);
    EXPECT_EQ(q.strikeOut(), GetParam().strikeOut);
}

INSTANTIATE_TEST_SUITE_P(Font, FontStyleTest,
                         ::testing::Values(StyleCase{{}, false, false, false, false},
                                           StyleCase{fsBold, true, false, false, false},
                                           StyleCase{fsItalic | fsUnderline, false, true, true,
                                                     false},
                                           StyleCase{fsBold | fsItalic | fsUnderline | fsStrikeOut,
                                                     true, true, true, true}));

// The Qt font is read between the changes on purpose: one kept from the first read and not renewed
// would still report 20 pixels after the second height.
TEST(Font, QtFontFollowsChanges) {
    TFont f;
    f.SetHeight(-20);
    EXPECT_EQ(f.QtFont().pixelSize(), 20);
    f.SetHeight(-30);
    EXPECT_EQ(f.QtFont().pixelSize(), 30);
    f.SetStyle(fsBold);
    EXPECT_TRUE(f.QtFont().bold());
}

TEST(Font, CanvasMeasuresRightAcrossManyFonts) {
    // More fonts than the canvas keeps ready, then the first ones again.
    TCanvas c;
    c.Font().SetName(QStringLiteral("Arial"));
    std::vector<int> first;
    for (int pass = 0; pass < 2; ++pass) {
        for (int size = 1; size <= 100; ++size) {
            c.Font().SetSize(size);
            // A new canvas has measured nothing yet, so its answer serves as the reference for the
            // long-lived canvas, which may answer from fonts it has kept.
            TCanvas fresh;
            fresh.Font().Assign(c.Font());
            const int expected = fresh.TextHeight(QStringLiteral("H"));
            if (pass == 0) first.push_back(expected);
            // Sizes start at 1 and the list at 0, hence the offset. In the second pass this checks
            // that the reference itself has not drifted from the first.
            ASSERT_EQ(expected, first[static_cast<std::size_t>(size - 1)]);
            ASSERT_EQ(c.TextHeight(QStringLiteral("H")), expected)
                << "size " << size << " pass " << pass;
        }
    }
}

// Bitmaps ------------------------------------------------------------------------------

TEST(Bitmap, NewSizeMakesANewImageAndTheSameSizeNothing) {
    TBitmap b;
    EXPECT_EQ(b.ImageGeneration(), 0);
    EXPECT_TRUE(b.Image().isNull());
    struct Step {
        // True sets the width to the value, false sets the height; the remaining fields are the
        // state expected afterwards.
        bool width;
        int value;
        int w, h, generation;
    };
    // The generation rises with each change of size, even while the other side is 0 and there is
    // no image. Negative values are stored as 0: width -3 takes 12 to 0 and counts, while the
    // width of 0 after it is no change and the generation stays at 4.
    const Step steps[] = {
        {true, 10, 10, 0, 1}, {true, 10, 10, 0, 1}, {false, 5, 10, 5, 2}, {false, 5, 10, 5, 2},
        {true, 12, 12, 5, 3}, {true, -3, 0, 5, 4},  {true, 0, 0, 5, 4},   {false, -1, 0, 0, 5},
        {true, 7, 7, 0, 6},   {false, 3, 7, 3, 7},
    };
    for (const Step &s : steps) {
        if (s.width)
            b.SetWidth(s.value);
        else
            b.SetHeight(s.value);
        SCOPED_TRACE(testing::Message() << (s.width ? "Width " : "Height ") << s.value);
        EXPECT_EQ(b.Width(), s.w);
        EXPECT_EQ(b.Height(), s.h);
        EXPECT_EQ(b.ImageGeneration(), s.generation);
        // The image exists only when both sides are above zero. Otherwise it is null and reports 0
        // by 0, although the bitmap still remembers the side that was set.
        EXPECT_EQ(b.Image().width(), s.w > 0 && s.h > 0 ? s.w : 0);
        EXPECT_EQ(b.Image().height(), s.w > 0 && s.h > 0 ? s.h : 0);
        if (s.w > 0 && s.h > 0) {
            EXPECT_EQ(b.Image().format(), QImage::Format_RGB32);
        }
    }
}

TEST(Bitmap, CanvasDrawsOnTheNewImageAndKeepsItsState) {
    TBitmap b;
    b.SetWidth(4);
    b.SetHeight(4);
    b.Canvas().Brush().SetColor(clBlue);
    b.Canvas().Pen().SetColor(clRed);
    b.Canvas().Font().SetSize(20);
    b.Canvas().FillRect(Rect(0, 0, 4, 4));
    // Replaces the image under a canvas that is already in use. The canvas must move on to the new
    // image and keep its brush, pen and font.
    b.SetWidth(8);
    EXPECT_EQ(b.Canvas().Brush().Color(), clBlue);
    EXPECT_EQ(b.Canvas().Pen().Color(), clRed);
    EXPECT_EQ(b.Canvas().Font().Size(), 20);
    // Fills columns 6 and 7, which did not exist in the image of width 4; a canvas still drawing
    // on the old image would leave pixel (7, 3) unpainted.
    b.Canvas().FillRect(Rect(6, 0, 8, 4));
    EXPECT_EQ(b.Image().size(), QSize(8, 4));
    EXPECT_EQ(b.Image().pixel(7, 3), qRgb(0, 0, 255));
    // Compares addresses: the canvas draws on the bitmap's own image, not on a copy of it.
    EXPECT_EQ(b.Canvas().Image(), &b.Image());
}

TEST(Bitmap, EmptyBitmapDrawsNothingAndDoesNotFail) {
    TBitmap b;
    b.SetWidth(50); // height still 0
    TCanvas &c = b.Canvas();
    c.FillRect(Rect(0, 0, 10, 10));
    c.Ellipse(0, 0, 10, 10);
    c.TextOut(0, 0, QStringLiteral("x"));
    TBitmap other;
    other.SetWidth(3);
    other.SetHeight(3);
    // Copies from the empty canvas and then into it, as either end may lack an image.
    other.Canvas().CopyRect(Rect(0, 0, 3, 3), c, Rect(0, 0, 3, 3));
    c.CopyRect(Rect(0, 0, 3, 3), other.Canvas(), Rect(0, 0, 3, 3));
    EXPECT_TRUE(b.Image().isNull());
    // Measuring depends on the font and not on an image, so it still works here.
    EXPECT_GT(c.TextHeight(QStringLiteral("x")), 0);
}

struct HugeSize {
    int w, h;
};

class BitmapTooBigTest : public ::testing::TestWithParam<HugeSize> {};

TEST_P(BitmapTooBigTest, RaisesOutOfMemoryNamingTheSize) {
    TBitmap b;
    // Succeeds even for a huge width, because with a height of 0 there are no pixels to allocate.
    // The error can come only from the height set afterwards.
    b.SetWidth(GetParam().w);
    ASSERT_EQ(b.Width(), GetParam().w);
    const int generation = b.ImageGeneration();
    try {
        b.SetHeight(GetParam().h);
        // FAIL returns from the test, so the checks after the handler run only when the exception
        // was raised.
        FAIL() << "no error for " << GetParam().w << " x " << GetParam().h;
    } catch (const EOutOfMemory &e) {
        const QString size = QStringLiteral("%1 x %2").arg(GetParam().w).arg(GetParam().h);
        EXPECT_TRUE(e.Message().contains(size)) << e.Message().toStdString();
    }
    // The failed call must leave nothing half done: height, generation and image still belong
    // together, so the new size may be recorded only once the image exists.
    EXPECT_EQ(b.Height(), 0) << "the bitmap keeps its old size";
    EXPECT_EQ(b.ImageGeneration(), generation);
    b.SetHeight(2); // and still works
    EXPECT_EQ(b.Image().size(), QSize(GetParam().w, 2));
}

// At four bytes per pixel, 32767 x 32767 takes about 4.29 thousand million bytes and 20000 x 20000
// takes 1.6 thousand million. The second would still fit a signed 32-bit byte count, so the limit
// has to lie below that. For 100000 x 100000 even the number of pixels overflows an int.
INSTANTIATE_TEST_SUITE_P(Bitmap, BitmapTooBigTest,
                         ::testing::Values(HugeSize{32767, 32767}, HugeSize{20000, 20000},
                                           HugeSize{100000, 100000}));

// Four bytes for each of INT_MAX x INT_MAX pixels exceeds even a signed 64-bit integer, so a size
// check that multiplies first could wrap and let the request through.
TEST(Bitmap, IntLimitsAreRefusedToo) {
    TBitmap b;
    b.SetWidth(INT_MAX);
    EXPECT_THROW(b.SetHeight(INT_MAX), EOutOfMemory);
    EXPECT_EQ(b.Height(), 0);
}

} // namespace

#include "test_graphics.moc"
