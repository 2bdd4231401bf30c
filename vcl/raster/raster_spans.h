#pragma once
// Span output for the canvas's figures (private to vcl/).
//
// Every figure reaches its target as horizontal runs of one colour: a row and the columns
// x0 .. x1 - 1. A target is either the rows of a 32-bit image, written straight into its
// scanlines, or a painter on some other device, which gets one fillRect per run. Runs are cut
// to the target's clip rectangle here, so the rasterisers may hand over any 64-bit columns.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstddef>
#include <cstdint>

class QPainter;

namespace vcl::qt {

// Sets `count` pixels from `to` on to `colour`, in the widest stores the processor offers
// (the system layer's pixel kernels).
void FillPixels(QRgb *to, std::size_t count, QRgb colour);

class SpanTarget {
public:
    // Writes into `image` (Format_RGB32 or one of the ARGB32 formats), within `clip`.
    SpanTarget(QImage &image, const QRect &clip);
    // Fills through `painter`, within `clip`.
    SpanTarget(QPainter &painter, const QRect &clip);

    const QRect &clip() const { return clip_; }
    void setColor(QRgb rgb) { colour_ = rgb | 0xFF000000u; }

    // Row y, columns x0 .. x1 - 1.
    void span(std::int64_t y, std::int64_t x0, std::int64_t x1) {
        if (y < clip_.top() || y > clip_.bottom()) return;
        x0 = std::max<std::int64_t>(x0, clip_.left());
        x1 = std::min<std::int64_t>(x1, static_cast<std::int64_t>(clip_.right()) + 1);
        if (x0 >= x1) return;
        if (bits_) {
            QRgb *row = reinterpret_cast<QRgb *>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_);
            if (x1 - x0 < kLongRun)
                std::fill(row + x0, row + x1, colour_);
            else
                FillPixels(row + x0, static_cast<std::size_t>(x1 - x0), colour_);
        } else {
            paintRun(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
        }
    }
    // Columns x0 .. x1 - 1 of rows y0 .. y1 - 1.
    void rect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);

private:
    // Runs this long and longer go to FillPixels; shorter ones cost less as a plain loop.
    static constexpr std::int64_t kLongRun = 64;
    void paintRun(int y, int x0, int x1);
    uchar *bits_ = nullptr;
    bool packed_ = false; // the clip spans whole rows that follow each other without a gap
    std::ptrdiff_t stride_ = 0;
    QPainter *painter_ = nullptr;
    QRect clip_;
    QRgb colour_ = 0xFF000000u;
};

// Whether figures can be written straight into this image's scanlines.
bool IsSpanImage(const QImage &image);

} // namespace vcl::qt
