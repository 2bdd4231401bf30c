// The system layer's pieces give the same results in every form they take: each pixel kernel
// set the processor runs against the generic loops, the portable 128-bit integer against
// the compiler's own, the software Extended against the x87 format.
#include "vcl/system.h"
#include "vcl/system/pixel_kernels.h"
#include "vcl/system/wide_int.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using vcl::sys::PixelKernels;

namespace {

std::vector<const PixelKernels *> WideSets() {
    std::vector<const PixelKernels *> sets = vcl::sys::RunnableKernels();
    sets.erase(sets.begin()); // the generic set, which the others are held against
    return sets;
}

} // namespace

TEST(PixelKernels, TheGenericSetComesFirstAndTheChosenOneIsRunnable) {
    const auto sets = vcl::sys::RunnableKernels();
    ASSERT_FALSE(sets.empty());
    EXPECT_STREQ(sets.front()->name, "generic");
    bool found = false;
    for (const PixelKernels *k : sets) found = found || k == &vcl::sys::Kernels();
    EXPECT_TRUE(found) << vcl::sys::Kernels().name;
    // A run told to use the generic loops uses them.
    if (const char *wanted = std::getenv("ZEL_KERNELS"); wanted && std::string(wanted) == "generic") {
        EXPECT_STREQ(vcl::sys::Kernels().name, "generic");
    }
}

// Rows of every length up to a few wide stores, at every alignment of their first pixel, with
// levels 0, 255 and in between in runs and alone: each set leaves the same pixels as the
// generic one, inside the row and around it.
TEST(PixelKernels, EverySetFillsAndBlendsAsTheGenericLoops) {
    const PixelKernels &generic = *vcl::sys::RunnableKernels().front();
    const auto sets = WideSets();
    if (sets.empty()) GTEST_SKIP() << "this build or processor has only the generic set";
    std::mt19937 random(29);
    constexpr int kRoom = 200;
    for (const PixelKernels *k : sets) {
        for (int offset = 0; offset < 8; ++offset) {
            for (int n = 0; n <= 140; ++n) {
                std::vector<std::uint32_t> expected(kRoom), got(kRoom);
                std::vector<std::uint8_t> level(kRoom);
                for (int i = 0; i < kRoom; ++i) {
                    expected[i] = random();
                    const int kind = static_cast<int>(random() % 4);
                    level[i] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random());
                }
                // Runs of whole levels, which the wide loops store or skip whole.
                if (n > 16)
                    for (int i = 0; i < 8; ++i) level[offset + 4 + i] = n % 2 ? 0 : 255;
                got = expected;
                const std::uint32_t colour = random();
                generic.blend(expected.data() + offset, level.data() + offset, n, colour);
                k->blend(got.data() + offset, level.data() + offset, n, colour);
                ASSERT_EQ(got, expected) << k->name << " blend, offset " << offset << ", " << n << " pixels";
                generic.fill(expected.data() + offset, static_cast<std::size_t>(n), colour);
                k->fill(got.data() + offset, static_cast<std::size_t>(n), colour);
                ASSERT_EQ(got, expected) << k->name << " fill, offset " << offset << ", " << n << " pixels";
            }
        }
    }
}

// Every blend level against every channel value, worked out by the painter's rule itself.
TEST(PixelKernels, BlendIsThePaintersRoundingForEveryLevelAndChannel) {
    for (const PixelKernels *k : vcl::sys::RunnableKernels()) {
        for (std::uint32_t channel = 0; channel < 256; channel += 5) {
            std::vector<std::uint32_t> px(256, channel * 0x010101u);
            std::vector<std::uint8_t> level(256);
            for (int a = 0; a < 256; ++a) level[a] = static_cast<std::uint8_t>(a);
            const std::uint32_t colour = 0xFF00FF80u;
            k->blend(px.data(), level.data(), 256, colour);
            for (std::uint32_t a = 0; a < 256; ++a) {
                auto scale = [](std::uint32_t c, std::uint32_t l) {
                    const std::uint32_t t = c * l;
                    return (t + (t >> 8) + 0x80) >> 8;
                };
                std::uint32_t want = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const std::uint32_t d = shift == 24 ? 0 : channel;
                    want |= (scale((colour >> shift) & 0xFF, a) + scale(d, 255 - a)) << shift;
                }
                if (a == 0) want = channel * 0x010101u;
                if (a == 255) want = colour;
                ASSERT_EQ(px[a], want) << k->name << " level " << a << " channel " << channel;
            }
        }
    }
}

#if defined(__SIZEOF_INT128__)
namespace {
__int128 Native(vcl::PortableInt128 v) {
    return static_cast<__int128>((static_cast<unsigned __int128>(static_cast<std::uint64_t>(v.High())) << 64) | v.Low());
}
} // namespace

// Products, sums, quotients and remainders of the sizes the rasterisers meet (products of
// 64-bit coordinates and of four 32-bit ones), signs and edges included: the portable form
// gives the compiler's numbers.
TEST(Int128, ThePortableFormComputesAsTheNativeOne) {
    using P = vcl::PortableInt128;
    std::mt19937_64 random(128);
    const std::int64_t edges[] = {0, 1, -1, 2, -2, INT64_MAX, INT64_MIN, INT64_MAX - 1, INT64_MIN + 1, 1ll << 32, -(1ll << 32)};
    auto pick = [&](int i) -> std::pair<P, __int128> {
        const std::int64_t a = i < 121 ? edges[i % 11] : static_cast<std::int64_t>(random());
        const std::int64_t b = i < 121 ? edges[i / 11] : static_cast<std::int64_t>(random() >> (random() % 64));
        switch (i % 4) {
        case 0: return {P(a) * b, static_cast<__int128>(a) * b};
        case 1: return {P(a), a};
        case 2: return {P(a >> 33) * (a >> 33) * (b >> 33) * (b >> 33),
                        static_cast<__int128>(a >> 33) * (a >> 33) * (b >> 33) * (b >> 33)};
        default: return {P(a) * b + b, static_cast<__int128>(a) * b + b};
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const auto [x, nx] = pick(i % 5000);
        const auto [y, ny] = pick((i * 7 + 3) % 5000 + (i > 5000 ? 121 : 0));
        ASSERT_EQ(Native(x), nx);
        const auto wrap = [](unsigned __int128 v) { return static_cast<__int128>(v); };
        ASSERT_EQ(Native(x + y), wrap(static_cast<unsigned __int128>(nx) + static_cast<unsigned __int128>(ny)));
        ASSERT_EQ(Native(x - y), wrap(static_cast<unsigned __int128>(nx) - static_cast<unsigned __int128>(ny)));
        ASSERT_EQ(Native(x * y), wrap(static_cast<unsigned __int128>(nx) * static_cast<unsigned __int128>(ny)));
        ASSERT_EQ(x < y, nx < ny);
        ASSERT_EQ(x == y, nx == ny);
        ASSERT_EQ(x >= y, nx >= ny);
        ASSERT_EQ(static_cast<bool>(x), nx != 0);
        ASSERT_EQ(static_cast<std::int64_t>(x), static_cast<std::int64_t>(nx));
        const __int128 smallest = static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);
        if (ny != 0 && !(nx == smallest && ny == -1)) {
            ASSERT_EQ(Native(x / y), nx / ny);
            ASSERT_EQ(Native(x % y), nx % ny);
        }
    }
}
#endif

#if defined(VCL_SOFT_EXTENDED) && LDBL_MANT_DIG == 64
namespace {
bool SameBits(vcl::Extended soft, long double native) {
    const long double s = static_cast<long double>(soft);
    if (std::isnan(native)) return std::isnan(s);
    return std::memcmp(&s, &native, 10) == 0;
}
} // namespace

// The software Extended against the x87 format it stands in for: the four operations, the
// conversions, rounding and the functions the platform's rules use, on values of every size
// and on halfway cases.
TEST(SoftExtended, GivesTheBitsOfTheX87Format) {
    std::mt19937_64 random(80);
    auto make = [&]() -> long double {
        switch (random() % 4) {
        case 0: return static_cast<long double>(static_cast<std::int64_t>(random())) * std::ldexp(1.0L, static_cast<int>(random() % 90) - 75);
        case 1: return static_cast<long double>(static_cast<std::int64_t>(random() % 100000) - 50000) / 2;
        case 2: return static_cast<float>(static_cast<std::int64_t>(random()) * std::ldexp(1.0L, -50));
        default: return static_cast<long double>(static_cast<std::int64_t>(random() % 2000) - 1000);
        }
    };
    for (int i = 0; i < 300000; ++i) {
        const long double a = make(), b = make();
        const vcl::Extended x = a, y = b;
        ASSERT_TRUE(SameBits(x + y, a + b)) << static_cast<double>(a) << " + " << static_cast<double>(b);
        ASSERT_TRUE(SameBits(x - y, a - b)) << static_cast<double>(a) << " - " << static_cast<double>(b);
        ASSERT_TRUE(SameBits(x * y, a * b)) << static_cast<double>(a) << " * " << static_cast<double>(b);
        if (b != 0) {
            ASSERT_TRUE(SameBits(x / y, a / b)) << static_cast<double>(a) << " / " << static_cast<double>(b);
        }
        ASSERT_EQ(static_cast<float>(x), static_cast<float>(a));
        ASSERT_EQ(static_cast<double>(x), static_cast<double>(a));
        ASSERT_EQ(x < y, a < b);
        ASSERT_TRUE(SameBits(floor(x), std::floor(a)));
        if (std::fabs(a) < 9e18L) {
            ASSERT_EQ(vcl::Round(x), static_cast<std::int64_t>(std::nearbyint(a))) << static_cast<double>(a);
            ASSERT_EQ(vcl::Trunc(x), static_cast<std::int64_t>(std::trunc(a))) << static_cast<double>(a);
        }
    }
}
#endif
