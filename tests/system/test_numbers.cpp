#include "support/peak_memory.h"
#include "vcl/classes.h"
#include "vcl/system.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

using namespace vcl;

TEST(Real, HoldsQuotientWithFortyBitSignificand) {
    const Real scale = Extended(160) / Extended(15);
    EXPECT_EQ(static_cast<double>(scale), 10.666666666671517);
}

TEST(Real, RoundsHalfwayAwayFromZero) {
    // Around 1.0 a 40-bit significand steps by 2^-39, so 1 + 2^-40 lies exactly halfway.
    // Ties-to-even would give 1.0; the stored format goes away from zero.
    const Extended ulp = std::ldexp(1.0L, -39);
    struct Case {
        Extended in, out;
    } cases[] = {
        {1 + ulp / 2, 1 + ulp},
        {-(1 + ulp / 2), -(1 + ulp)},
        {1 + ulp / 2 - ulp / 8, 1},            // below half: down
        {1 + 3 * ulp / 2, 1 + 2 * ulp},         // 1.5 units: up
        {std::ldexp(1.0L, 40) + 1, std::ldexp(1.0L, 40) + 2}, // units of 2 there: halfway again
    };
    for (const Case &c : cases) EXPECT_EQ(static_cast<Extended>(Real(c.in)), c.out) << static_cast<double>(c.in);
}

TEST(Real, UnderflowsToZeroBelowSmallestNormal) {
    EXPECT_EQ(static_cast<Extended>(Real(std::ldexp(1.0L, -129))), 0);
    EXPECT_EQ(static_cast<Extended>(Real(-std::ldexp(1.0L, -140))), 0);
    EXPECT_EQ(static_cast<Extended>(Real(std::ldexp(1.0L, -128))), std::ldexp(1.0L, -128));
    EXPECT_EQ(static_cast<Extended>(Real(0)), 0);
    EXPECT_TRUE(isinf(static_cast<Extended>(Real(std::ldexp(1.0L, 130)))));
}

TEST(Real, SumsOfSingleBandHeights) {
    // A band height computed in Single and summed into a Real: each step rounds in Extended
    // and is stored with 40 bits, so the float's error carries into the sums.
    const Single bh = Single(50.0) / 3;
    EXPECT_EQ(static_cast<double>(bh), 16.66666603088379);
    Real y(0);
    const double expected[] = {16.66666603088379, 33.33333206176758, 49.99999809265137};
    for (double e : expected) {
        y += bh;
        EXPECT_DOUBLE_EQ(static_cast<double>(y), e);
    }
}

TEST(Trunc13, KnownValues) {
    struct Case {
        std::int64_t t, out;
    } cases[] = {{0, 0}, {1, 1}, {10, 13}, {25, 32}, {90, 116}, {100, 130}, {170, 220}, {32767, 42597}};
    for (const Case &c : cases) EXPECT_EQ(Trunc13(c.t), c.out) << c.t;
}

TEST(Trunc13, FollowsTheRuleOfTheExtendedFactorForEveryTextOffset) {
    // 1.3 as an Extended lies just below 1.3, so t * 1.3 lands just under an integer exactly
    // when t is a multiple of 10 and the error of that product reaches the result's last bit:
    // for a result between 2^k and 2^(k+1), when 4t > 5 * 2^k.
    for (std::int64_t t = 0; t <= 32767; ++t) {
        std::int64_t expected = 13 * t / 10;
        if (t % 10 == 0 && expected > 0) {
            std::int64_t p = 1;
            while (p * 2 <= expected) p *= 2;
            if (4 * t > 5 * p) --expected;
        }
        ASSERT_EQ(Trunc13(t), expected) << "t = " << t;
    }
}

TEST(Rounding, RoundIsToNearestEvenAndTruncIsTowardsZero) {
    struct Case {
        Extended in;
        std::int64_t round, trunc;
    } cases[] = {
        {2.5L, 2, 2},      {127.5L, 128, 127}, {-63.75L, -64, -63}, {3.5L, 4, 3},
        {-2.5L, -2, -2},   {2.7L, 3, 2},       {-2.7L, -3, -2},     {0.49L, 0, 0},
        {-0.5L, 0, 0},     {1e12L + 0.5L, 1000000000000, 1000000000000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Round(c.in), c.round) << static_cast<double>(c.in);
        EXPECT_EQ(Trunc(c.in), c.trunc) << static_cast<double>(c.in);
    }
}

TEST(Random, SequenceFromKnownSeed) {
    // seed1 = 0 * 134775813 + 1 = 1                      -> (1 * 100) >> 32 = 0
    // seed2 = 1 * 134775813 + 1 = 134775814               -> 13477581400 / 2^32 = 3.14 -> 3
    // seed3 = 134775814 * 134775813 + 1 mod 2^32 = 3698175007 -> 369817500700 / 2^32 = 86.1 -> 86
    // seed4 = 870078620 -> 20, seed5 = 1172187917 -> 27, seed6 = 2884733762 -> 67
    RandSeed = 0;
    const int expected[] = {0, 3, 86, 20, 27, 67};
    for (int e : expected) EXPECT_EQ(Random(100), e);
    EXPECT_EQ(RandSeed, 2884733762u);
}

TEST(Random, ZeroRangeGivesZeroAndValuesStayInRange) {
    RandSeed = 12345;
    EXPECT_EQ(Random(0), 0);
    for (int i = 0; i < 1000; ++i) {
        const auto v = Random(7);
        ASSERT_LT(v, 7);
    }
    EXPECT_LT(Random(65535), 65535);
}

TEST(Narrowing, RangeCheckedSmallInt) {
    EXPECT_EQ(NarrowToSmallInt(32767), 32767);
    EXPECT_EQ(NarrowToSmallInt(-32768), -32768);
    EXPECT_EQ(NarrowToSmallInt(0), 0);
    for (std::int32_t bad : {40000, 32768, -32769, INT32_MIN, INT32_MAX}) {
        try {
            NarrowToSmallInt(bad);
            ADD_FAILURE() << bad << " passed";
        } catch (const ERangeError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Range check error"));
            EXPECT_STREQ(e.what(), "Range check error");
        }
    }
}

TEST(Narrowing, Low16KeepsTheLowBitsAsSigned) {
    struct Case {
        std::int64_t in;
        std::int16_t out;
    } cases[] = {{0, 0},           {32767, 32767},   {32768, -32768}, {40000, -25536}, {65535, -1},
                 {65536, 0},       {-1, -1},         {-32769, 32767}, {0x12345678, 0x5678},
                 {INT64_MIN, 0},   {INT64_MAX, -1}};
    for (const Case &c : cases) EXPECT_EQ(Low16(c.in), c.out) << c.in;
}

TEST(Graphemes, AccentsAndEmojiSequencesStayWhole) {
    const QString accented = QStringLiteral("e\u0301");                              // e + combining acute
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // ZWJ sequence
    struct Case {
        QString in;
        QStringList graphemes;
        QString reversed;
    } cases[] = {
        {QStringLiteral("abc"), {"a", "b", "c"}, QStringLiteral("cba")},
        {QString(), {}, QString()},
        {QStringLiteral("a") + accented + QStringLiteral("b"), {"a", accented, "b"}, QStringLiteral("b") + accented + "a"},
        {family + QStringLiteral("x") + accented, {family, "x", accented}, accented + "x" + family},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Graphemes(c.in), c.graphemes) << c.in.toStdString();
        EXPECT_EQ(GraphemeCount(c.in), c.graphemes.size()) << c.in.toStdString();
        EXPECT_EQ(ReverseGraphemes(c.in), c.reversed) << c.in.toStdString();
    }
}

TEST(Graphemes, CutToShortStringKeeps255Characters) {
    const QString accented = QStringLiteral("e\u0301");
    struct Case {
        QString in, out;
    } cases[] = {
        {QString(255, 'a'), QString(255, 'a')},
        {QString(300, 'a'), QString(255, 'a')},
        {accented.repeated(255), accented.repeated(255)}, // 510 code units, 255 characters
        {accented.repeated(256), accented.repeated(255)},
        {QString(254, 'a') + accented + "b", QString(254, 'a') + accented}, // never splits the accent
        {QString(), QString()},
    };
    for (const Case &c : cases) EXPECT_EQ(CutToShortString(c.in), c.out) << c.in.size();
}

// The cut also bounds code points: a base with 60 000 marks keeps its first 2048 code points,
// a row of accented letters as many whole ones as fit in 2048, and a supplementary mark (two
// code units) is never split.
TEST(Graphemes, CutToShortStringKeepsAtMost2048CodePoints) {
    const QString mark(QChar(0x0301));
    const QString wide = QString::fromUtf8("\U0001D167"); // a combining mark outside the basic plane
    const QString zalgo = (QStringLiteral("a") + mark.repeated(9)).repeated(255); // 255 characters of 10 code points
    struct Case {
        QString in, out;
    } cases[] = {
        {QStringLiteral("a") + mark.repeated(60000), QStringLiteral("a") + mark.repeated(MaxShortStringCodePoints - 1)},
        {QStringLiteral("x") + wide.repeated(3000), QStringLiteral("x") + wide.repeated(MaxShortStringCodePoints - 1)},
        {zalgo, zalgo.left(204 * 10)}, // 204 whole characters; the 205th would pass 2048
        {(QStringLiteral("a") + mark.repeated(7)).repeated(255), (QStringLiteral("a") + mark.repeated(7)).repeated(255)},
        {QStringLiteral("bc") + mark.repeated(5000), QStringLiteral("b")}, // never inside a later character
    };
    for (const Case &c : cases) EXPECT_EQ(CutToShortString(c.in), c.out) << c.in.size();
    // A long emoji sequence, 255 times over, stays whole.
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    EXPECT_EQ(CutToShortString(family.repeated(255)), family.repeated(255));
}

// User-perceived characters by the Unicode rules, also where the platform's own segmentation
// goes wrong: a flag after an emoji, flags side by side, keycaps, skin tones, Hangul syllables
// made of jamo, CR LF. Counting, reversing and cutting all see the same characters.
struct ClusterRow {
    const char *name;
    QString text;
    QStringList characters;
};
void PrintTo(const ClusterRow &r, std::ostream *os) { *os << r.name; }

class Clusters : public ::testing::TestWithParam<ClusterRow> {};

TEST_P(Clusters, AreCountedReversedAndCutWhole) {
    const ClusterRow row = GetParam();
    EXPECT_EQ(Graphemes(row.text), row.characters);
    EXPECT_EQ(GraphemeCount(row.text), row.characters.size());
    QString reversed;
    for (auto it = row.characters.crbegin(); it != row.characters.crend(); ++it) reversed += *it;
    EXPECT_EQ(ReverseGraphemes(row.text), reversed);
    // Cut where the 255th character ends, never inside one.
    const QString filler(MaxShortString - 1, QLatin1Char('a'));
    EXPECT_EQ(CutToShortString(filler + row.text + QStringLiteral("tail")), filler + row.characters.first());
}

const QString kLaptop = QString::fromUtf8("\U0001F4BB"), kGermany = QString::fromUtf8("\U0001F1E9\U0001F1EA"),
              kFrance = QString::fromUtf8("\U0001F1EB\U0001F1F7");

INSTANTIATE_TEST_SUITE_P(
    Texts, Clusters,
    ::testing::Values(
        ClusterRow{"FlagAfterEmoji", kLaptop + kGermany, {kLaptop, kGermany}},
        ClusterRow{"TwoFlags", kGermany + kFrance, {kGermany, kFrance}},
        ClusterRow{"FlagsBetweenLetters", QStringLiteral("a") + kGermany + QStringLiteral("b") + kFrance,
                   {QStringLiteral("a"), kGermany, QStringLiteral("b"), kFrance}},
        ClusterRow{"ThreeRegionalIndicators", kGermany + QString::fromUtf8("\U0001F1EB"),
                   {kGermany, QString::fromUtf8("\U0001F1EB")}},
        ClusterRow{"Keycap", QString::fromUtf8("1\uFE0F\u20E3x"), {QString::fromUtf8("1\uFE0F\u20E3"), QStringLiteral("x")}},
        ClusterRow{"SkinTone", QString::fromUtf8("\U0001F44D\U0001F3FD\U0001F44D"),
                   {QString::fromUtf8("\U0001F44D\U0001F3FD"), QString::fromUtf8("\U0001F44D")}},
        ClusterRow{"FamilyThenFlag", QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467") + kGermany,
                   {QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467"), kGermany}},
        ClusterRow{"HangulJamo", QString::fromUtf8("\u1100\u1161\u11A8\u1100"),
                   {QString::fromUtf8("\u1100\u1161\u11A8"), QString::fromUtf8("\u1100")}},
        ClusterRow{"CrLf", QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("\r\n"), QStringLiteral("b")}},
        ClusterRow{"Accents", QString::fromUtf8("e\u0301\u0328o"), {QString::fromUtf8("e\u0301\u0328"), QStringLiteral("o")}}),
    [](const auto &info) { return std::string(info.param.name); });

// Cutting looks at the first 255 characters only: the rest of a long line is never split into
// characters.
TEST(Graphemes, CutLooksNoFurtherThanThe255thCharacter) {
    const QString line = QString(255, QLatin1Char('x')) + QString(32 * 1024 * 1024, QLatin1Char('y'));
    const long before = zeltest::PeakRssMb();
    EXPECT_EQ(CutToShortString(line), QString(255, QLatin1Char('x')));
    EXPECT_LT(zeltest::PeakRssMb() - before, 100) << "the whole line was split into characters";
}

// 10 000 lines of 10 000 characters each enter a string list cut to 255 (a generous guard:
// it takes milliseconds; splitting every line took many seconds).
TEST(Graphemes, TenThousandLongLinesAreCutQuickly) {
    QStringList letters; // shared copies: the lines take 26 strings' memory
    for (int c = 0; c < 26; ++c) letters << QString(10000, QChar(u'a' + c));
    QStringList lines;
    for (int i = 0; i < 10000; ++i) lines << letters[i % 26];
    TStringList list;
    QElapsedTimer clock;
    clock.start();
    list.SetLines(lines);
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(list.Count(), 10000);
    for (int i : {0, 1, 9999}) EXPECT_EQ(list.Strings(i), QString(255, QChar(u'a' + i % 26)));
}
