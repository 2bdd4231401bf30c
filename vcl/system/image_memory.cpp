#include "vcl/system/image_memory.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vcl::qt {

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugeFrom = std::size_t(4) << 20;

void FreePixels(void *memory) { std::free(memory); }

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// A large image's pixels in a mapping of their own: start and length, for unmapping.
struct Mapping {
    void *start;
    std::size_t length;
};

void UnmapPixels(void *info) {
    const auto *m = static_cast<Mapping *>(info);
    munmap(m->start, m->length);
    delete m;
}

// `bytes` (a multiple of kHugePage) on a kHugePage boundary, in fresh pages of a mapping
// of their own with huge pages advised, or nullptr. The allocator would hand out memory
// that earlier, smaller allocations have already faulted in as 4 KiB pages (after a large
// block is freed it serves the next ones from its heap), and advice can't turn those into
// huge pages; a fresh mapping's first touch can.
Mapping *MapHuge(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::size_t>::max() - kHugePage) return nullptr;
    const std::size_t length = bytes + kHugePage;
    void *raw = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (at + kHugePage - 1) / kHugePage * kHugePage;
    // Give back the parts before and after the aligned block.
    if (const std::size_t head = aligned - at; head) munmap(raw, head);
    if (const std::size_t tail = length - (aligned - at) - bytes; tail)
        munmap(reinterpret_cast<void *>(aligned + bytes), tail);
    void *start = reinterpret_cast<void *>(aligned);
    madvise(start, bytes, MADV_HUGEPAGE); // only advice: without huge pages it works the same
    auto *m = new (std::nothrow) Mapping{start, bytes};
    if (!m) munmap(start, bytes);
    return m;
}
#endif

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
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (align == kHugePage) {
        Mapping *m = MapHuge(rounded);
        if (!m) return {};
        QImage image(static_cast<uchar *>(m->start), w, h, static_cast<qsizetype>(rowBytes), format,
                     UnmapPixels, m);
        if (image.isNull()) UnmapPixels(m);
        return image;
    }
#endif
    void *memory = std::aligned_alloc(align, rounded);
    if (!memory) return {};
    QImage image(static_cast<uchar *>(memory), w, h, static_cast<qsizetype>(rowBytes), format,
                 FreePixels, memory);
    if (image.isNull()) std::free(memory);
    return image;
}

} // namespace vcl::qt
