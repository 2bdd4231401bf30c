/*
 * Allocates pixel memory with a chosen alignment and wraps it in a QImage that frees it through a
 * cleanup function. Large sizes try MapLarge first and fall back to aligned operator new when it
 * gives no start.
 */
#include "vcl/system/image_memory.h"

#include "vcl/system/large_pages.h"

#include <cstdint>
#include <limits>
#include <new>

namespace vcl::sys {

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugeFrom = std::size_t(4) << 20;

// Memory from aligned operator new carries its alignment to the matching delete.
struct Aligned {
    void *memory;
    std::size_t align;
};

void FreeAligned(void *info) {
    const auto *a = static_cast<Aligned *>(info);
    ::operator delete(a->memory, std::align_val_t(a->align));
    delete a;
}

} // namespace

QImage PageAlignedImage(int w, int h, QImage::Format format) {
    if (w <= 0 || h <= 0) return {};
    // 64-bit, so that w * 4 can't overflow. Dividing the limit by h tests the full product before
    // it is formed, and the cap at half of size_t leaves room for rounding up.
    const std::int64_t rowBytes = static_cast<std::int64_t>(w) * 4;
    // QImage counts its bytes in qsizetype and its rows' length in int.
    if (rowBytes > std::numeric_limits<int>::max() ||
        rowBytes > std::numeric_limits<std::int64_t>::max() / h ||
        static_cast<std::uint64_t>(rowBytes * h) > std::numeric_limits<std::size_t>::max() / 2)
        return {};
    const auto bytes = static_cast<std::size_t>(rowBytes * h);
    const std::size_t align = bytes >= kHugeFrom ? kHugePage : kPage;
    // A 1920 x 1080 image has 8294400 bytes, so it takes the 2 MiB alignment and rounds up to
    // 8388608, four huge pages.
    const std::size_t rounded = (bytes + align - 1) / align * align;
    if (align == kHugePage) {
        const LargeBlock block = MapLarge(rounded);
        if (block.start) {
            QImage image(static_cast<uchar *>(block.start), w, h, static_cast<qsizetype>(rowBytes), format,
                         block.release, block.info);
            // A null QImage has not taken the memory over, so its cleanup function won't run and
            // the block is released here.
            if (image.isNull()) block.release(block.info);
            return image;
        }
    }
    auto *info = new (std::nothrow) Aligned{nullptr, align};
    if (!info) return {};
    info->memory = ::operator new(rounded, std::align_val_t(align), std::nothrow);
    if (!info->memory) {
        delete info;
        return {};
    }
    QImage image(static_cast<uchar *>(info->memory), w, h, static_cast<qsizetype>(rowBytes), format, FreeAligned,
                 info);
    if (image.isNull()) FreeAligned(info);
    return image;
}

} // namespace vcl::sys
