#include "vcl/qt/image_memory.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vcl::qt {

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugeFrom = std::size_t(4) << 20;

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
    const std::size_t align = bytes >= kHugeFrom ? kHugePage : kPage;
    if (bytes > std::numeric_limits<std::size_t>::max() - align) return {};
    const std::size_t rounded = (bytes + align - 1) / align * align; // aligned_alloc wants this
    void *memory = std::aligned_alloc(align, rounded);
    if (!memory) return {};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the image works the same.
    if (align == kHugePage) madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    QImage image(static_cast<uchar *>(memory), w, h, static_cast<qsizetype>(rowBytes), format,
                 FreePixels, memory);
    if (image.isNull()) std::free(memory);
    return image;
}

} // namespace vcl::qt
