#include "vcl/qt/image_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VCL_STREAMING_COPY 1
#endif

namespace vcl::qt {

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugeFrom = std::size_t(4) << 20;
constexpr std::size_t kStreamFrom = std::size_t(1) << 20;

void FreePixels(void *memory) { std::free(memory); }

#if defined(VCL_STREAMING_COPY)
// 64 bytes a step: aligned loads where the source allows, stores that bypass the caches.
// The destination is 64-byte aligned here; the caller copies the ragged ends.
void StreamSse2(unsigned char *to, const unsigned char *from, std::size_t blocks) {
    for (std::size_t i = 0; i < blocks; ++i, to += 64, from += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 48));
        _mm_stream_si128(reinterpret_cast<__m128i *>(to), a);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 48), d);
    }
    _mm_sfence();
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

void CopyPixels(void *to, const void *from, std::size_t bytes) {
#if defined(VCL_STREAMING_COPY)
    if (bytes >= kStreamFrom) {
        auto *out = static_cast<unsigned char *>(to);
        const auto *in = static_cast<const unsigned char *>(from);
        const std::size_t head = (64 - reinterpret_cast<std::uintptr_t>(out) % 64) % 64;
        std::memcpy(out, in, head);
        const std::size_t blocks = (bytes - head) / 64;
        StreamSse2(out + head, in + head, blocks);
        const std::size_t done = head + blocks * 64;
        std::memcpy(out + done, in + done, bytes - done);
        return;
    }
#endif
    std::memcpy(to, from, bytes);
}

} // namespace vcl::qt
