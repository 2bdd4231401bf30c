/*
 * Draws runs and blocks of one colour, either straight into an image's scanlines or through a
 * painter. The constructor fixes the route: a non-null bits_ means memory, otherwise painter_ gets
 * fillRect calls. Both routes cut to clip_ first, so 64-bit coordinates are narrowed or used as
 * offsets only once they are in range.
 */
#include "vcl/raster/raster_spans.h"

#include "vcl/system/pixel_kernels.h"

#include <QPainter>

namespace vcl::qt {

void FillPixels(QRgb *to, std::size_t count, QRgb colour) { sys::Kernels().fill(to, count, colour); }

// setColor forces alpha to 255, where plain and premultiplied values are equal, so one colour word
// suits all three formats.
bool IsSpanImage(const QImage &image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return !image.isNull();
    default:
        return false;
    }
}

// Only the pixel pointer is kept, so the image must outlive the target. Cutting the clip to the
// image keeps writes inside its memory.
SpanTarget::SpanTarget(QImage &image, const QRect &clip)
    : bits_(image.bits()), stride_(image.bytesPerLine()), clip_(clip & image.rect()) {
    packed_ = clip_.left() == 0 && clip_.width() == image.width() &&
              stride_ == static_cast<std::ptrdiff_t>(image.width()) * 4;
}

SpanTarget::SpanTarget(QPainter &painter, const QRect &clip) : painter_(&painter), clip_(clip) {}

void SpanTarget::rect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    y0 = std::max<std::int64_t>(y0, clip_.top());
    // QRect's bottom is inclusive; widening before adding 1 avoids overflow at the largest int.
    y1 = std::min<std::int64_t>(y1, static_cast<std::int64_t>(clip_.bottom()) + 1);
    if (y0 >= y1) return;
    if (!bits_) {
        x0 = std::max<std::int64_t>(x0, clip_.left());
        x1 = std::min<std::int64_t>(x1, static_cast<std::int64_t>(clip_.right()) + 1);
        if (x0 < x1)
            painter_->fillRect(QRect(static_cast<int>(x0), static_cast<int>(y0),
                                     static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)),
                               QColor::fromRgb(colour_));
        return;
    }
    // For example, rows 2 to 4 of a packed image 100 pixels wide become one fill of 300 pixels.
    if (packed_ && x0 <= clip_.left() && x1 > clip_.right()) {
        // Whole rows, one after the other in memory: a single run.
        FillPixels(reinterpret_cast<QRgb *>(bits_ + static_cast<std::ptrdiff_t>(y0) * stride_),
                   static_cast<std::size_t>(y1 - y0) * static_cast<std::size_t>(clip_.width()), colour_);
        return;
    }
    x0 = std::max<std::int64_t>(x0, clip_.left());
    x1 = std::min<std::int64_t>(x1, static_cast<std::int64_t>(clip_.right()) + 1);
    if (x0 >= x1) return;
    // The clip once, then row after row down the image.
    const std::size_t n = static_cast<std::size_t>(x1 - x0);
    uchar *row = bits_ + static_cast<std::ptrdiff_t>(y0) * stride_;
    for (std::int64_t y = y0; y < y1; ++y, row += stride_) {
        QRgb *to = reinterpret_cast<QRgb *>(row) + x0;
        if (n < static_cast<std::size_t>(kLongRun))
            std::fill(to, to + n, colour_);
        else
            FillPixels(to, n, colour_);
    }
}

void SpanTarget::paintRun(int y, int x0, int x1) {
    painter_->fillRect(QRect(x0, y, x1 - x0, 1), QColor::fromRgb(colour_));
}

} // namespace vcl::qt
