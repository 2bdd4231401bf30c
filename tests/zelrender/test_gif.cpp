// The GIF encoder read back with Qt's GIF reader, and its colour reduction.
#include "gif.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using zelrender::GifEncoder;
using zelrender::Quantise;

namespace {

// Encodes made-up images with `GifEncoder`, reads the bytes back with Qt's own GIF reader and
// compares pixels and delays, so the encoder is checked by a decoder that shares none of its code.
// `Noise` makes repeatable pictures, `Encode` collects the encoder's output in memory and `Decode`
// turns it back into frames. The `Quantise` tests skip the file format and check the palette and
// pixel indices directly. `Encode` takes the picture size from the first frame, so it needs at
// least one.
QByteArray Encode(const std::vector<QImage> &frames, int delayCs = 2) {
    QByteArray out;
    // The encoder hands its output over in pieces through this callback, so `out` is returned only
    // after `Finish` has run.
    GifEncoder enc(frames.front().width(), frames.front().height(), true, [&](const QByteArray &b) { out += b; });
    for (const QImage &f : frames) enc.AddFrame(f, delayCs);
    enc.Finish();
    return out;
}

struct Decoded {
    std::vector<QImage> frames;
    std::vector<int> delaysMs;
};

Decoded Decode(const QByteArray &bytes) {
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf, "gif");
    Decoded d;
    // A null image ends the loop, whether the data is finished or broken; callers therefore check
    // the number of frames before they compare any.
    for (;;) {
        const QImage img = r.read();
        if (img.isNull()) break;
        // QImage's equality also compares the format, so frames are brought to the format `Noise`
        // uses.
        d.frames.push_back(img.convertToFormat(QImage::Format_RGB32));
        d.delaysMs.push_back(r.nextImageDelay());
    }
    return d;
}

// Pixels drawn at random from `colours` distinct colours.
QImage Noise(int w, int h, int colours, std::uint32_t seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after very few steps, so they are shifted
            // out. The red channel is `k` itself, which keeps the colours distinct as long as
            // `colours` is at most 256: k = 40 gives (40, 24, 215).
            const int k = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(colours));
            img.setPixel(x, y, qRgb(k, (k * 7) & 0xFF, 255 - k));
        }
    return img;
}

int CountColours(const QImage &img) {
    QSet<QRgb> s;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) s.insert(img.pixel(x, y));
    return static_cast<int>(s.size());
}

struct RoundTripCase {
    int w, h, colours;
};

class GifRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GifRoundTrip, FramesOfAtMost256ColoursComeBackExactly) {
    const RoundTripCase c = GetParam();
    const std::vector<QImage> frames{Noise(c.w, c.h, c.colours, 1), Noise(c.w, c.h, c.colours, 2)};
    const Decoded d = Decode(Encode(frames));
    ASSERT_EQ(d.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(d.frames[i], frames[i]) << "frame " << i;
}

// Noise of 256 colours fills the code table again and again (every clear and every widening
// of the codes); one colour and two colours make long runs of growing strings.
INSTANTIATE_TEST_SUITE_P(Sizes, GifRoundTrip,
                         ::testing::Values(RoundTripCase{1, 1, 1}, RoundTripCase{3, 5, 2}, RoundTripCase{64, 64, 1},
                                           RoundTripCase{300, 200, 2}, RoundTripCase{256, 256, 256},
                                           RoundTripCase{549, 202, 45}, RoundTripCase{1000, 3, 256}),
                         [](const auto &info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "_" +
                                    std::to_string(info.param.colours) + "colours";
                         });

TEST(GifEncoder, EveryLengthUpToSixHundredPixelsEndsCleanly) {
    // With noise nearly every pixel is a code of its own, so these lengths put the end of the
    // data on each side of the point where the codes grow from 9 to 10 bits.
    for (int n = 1; n <= 600; ++n) {
        const QImage img = Noise(n, 1, 256, static_cast<std::uint32_t>(n));
        // A fresh encoder for each width starts with an empty code table, so the width alone
        // decides how far the table has grown when the data ends.
        const Decoded d = Decode(Encode({img}));
        ASSERT_EQ(d.frames.size(), 1u) << "width " << n;
        ASSERT_EQ(d.frames[0], img) << "width " << n;
    }
}

TEST(GifEncoder, DelaysAreKeptPerFrame) {
    const QImage img = Noise(8, 8, 4, 3);
    const Decoded d = Decode(Encode({img, img, img}, 7));
    ASSERT_EQ(d.delaysMs.size(), 3u);
    // The encoder takes hundredths of a second and Qt reports milliseconds: 7 becomes 70.
    for (int ms : d.delaysMs) EXPECT_EQ(ms, 70);
}

TEST(Quantise, AtMost256ColoursKeepsThemAll) {
    const QImage img = Noise(100, 50, 256, 9);
    const auto q = Quantise(img);
    EXPECT_TRUE(q.exact);
    // Random pixels need not hit all 256 colours, so the palette is measured against the colours
    // really present. Equal sizes also rule out duplicate or padding entries.
    EXPECT_EQ(static_cast<int>(q.palette.size()), CountColours(img));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(q.palette[q.pixels[static_cast<std::size_t>(y * img.width() + x)]], img.pixel(x, y));
}

TEST(Quantise, MoreColoursComeDownTo256CloseOnes) {
    // The left half one colour, the right half a smooth two-way gradient of thousands.
    QImage img(600, 300, QImage::Format_RGB32);
    // This colour fills 90000 of the 180000 pixels, while the gradient's pixels spread over
    // thousands of colours.
    const QRgb flat = qRgb(0x12, 0x34, 0x56);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, x < 300 ? flat : qRgb((x - 300) * 255 / 299, y * 255 / 299, 128));
    ASSERT_GT(CountColours(img), 256);

    const auto q = Quantise(img);
    EXPECT_FALSE(q.exact);
    ASSERT_LE(q.palette.size(), 256u);
    long long total = 0;
    int worst = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb got = q.palette[q.pixels[static_cast<std::size_t>(y * img.width() + x)]];
            const QRgb want = img.pixel(x, y);
            if (x < 300) {
                ASSERT_EQ(got, want) << "the colour of half the picture is kept exactly";
            }
            const int e = std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                          std::abs(qBlue(got) - qBlue(want));
            total += e;
            worst = std::max(worst, e);
        }
    // The left half adds no error but counts in the divisor, so a mean below 6 over the picture
    // allows the gradient half a mean just below 12, summed over three channels.
    EXPECT_LT(static_cast<double>(total) / (img.width() * img.height()), 6.0);
    EXPECT_LT(worst, 48);
}

} // namespace
