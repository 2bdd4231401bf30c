#include "vcl/qt/image_memory.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vcl::qt {

namespace {
constexpr std::size_t kPage = 4096;

void FreePixels(void *memory) { std::free(memory); }
} // namespace

QImage PageAlignedImage(int w, int h, QImage::Format format) {
    if (w <= 0 || h <= 0) return {};
    const std::int64_t rowBytes = static_cast<std::int64_t>(w) * 4;
    // QImage counts its bytes in qsizetype and its rows' length in int.
    if (rowBytes > std::numeric_limits<int>::max() ||
        rowBytes > std::numeric_limits<std::int64_t>::max() / h)
        return {};
    const auto bytes = static_cast<std::size_t>(rowBytes * h);
    const std::size_t rounded = (bytes + kPage - 1) / kPage * kPage; // aligned_alloc wants this
    void *memory = std::aligned_alloc(kPage, rounded);
    if (!memory) return {};
    QImage image(static_cast<uchar *>(memory), w, h, static_cast<qsizetype>(rowBytes), format,
                 FreePixels, memory);
    if (image.isNull()) std::free(memory);
    return image;
}

} // namespace vcl::qt
