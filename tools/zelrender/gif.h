#pragma once
// A GIF89a writer for animations: every frame full size with a palette of its own.
//
// A frame with at most 256 colours keeps them exactly. A frame with more is brought down to
// 256 by median cut: the colour box with the most pixels times the longest side is split at
// its pixel median along that side until there are 256 boxes, and each box becomes the
// pixel-weighted mean of its colours.

#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <vector>

namespace zelrender {

struct IndexedImage {
    std::vector<QRgb> palette; // at most 256 entries
    std::vector<std::uint8_t> pixels; // row by row, an index into palette each
    bool exact = true; // every pixel kept its colour
};

IndexedImage Quantise(const QImage &image);

// The LZW code stream of GIF image data for `pixels` with 8-bit codes, packed into bytes
// (least significant bit first), without the sub-block framing.
QByteArray LzwEncode(const std::vector<std::uint8_t> &pixels);

class GifEncoder {
public:
    // `write` receives the file's bytes in order.
    using Output = std::function<void(const QByteArray &)>;
    GifEncoder(int width, int height, bool loop, Output write);

    // One frame shown for `delayCs` hundredths of a second. The image is the encoder's size.
    void AddFrame(const QImage &frame, int delayCs);
    void Finish();
    int ReducedFrames() const { return reduced_; }

private:
    int width_, height_;
    Output write_;
    int reduced_ = 0;
};

} // namespace zelrender
