#include "vcl/system/large_pages.h"

#include <cstdint>
#include <limits>
#include <new>

#include <sys/mman.h>

namespace vcl::sys {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// A large image's pixels in a mapping of their own: start and length, for unmapping.
struct Mapping {
    void *start;
    std::size_t length;
};

void Unmap(void *info) {
    const auto *m = static_cast<Mapping *>(info);
    munmap(m->start, m->length);
    delete m;
}

} // namespace

// Fresh pages of a mapping of their own with huge pages advised. The allocator would hand
// out memory that earlier, smaller allocations have already faulted in as 4 KiB pages (after
// a large block is freed it serves the next ones from its heap), and advice can't turn those
// into huge pages; a fresh mapping's first touch can.
LargeBlock MapLarge(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::size_t>::max() - kHugePage) return {};
    const std::size_t length = bytes + kHugePage;
    void *raw = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return {};
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (at + kHugePage - 1) / kHugePage * kHugePage;
    // Give back the parts before and after the aligned block.
    if (const std::size_t head = aligned - at; head) munmap(raw, head);
    if (const std::size_t tail = length - (aligned - at) - bytes; tail)
        munmap(reinterpret_cast<void *>(aligned + bytes), tail);
    void *start = reinterpret_cast<void *>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(start, bytes, MADV_HUGEPAGE); // only advice: without huge pages it works the same
#endif
    auto *m = new (std::nothrow) Mapping{start, bytes};
    if (!m) {
        munmap(start, bytes);
        return {};
    }
    return {start, Unmap, m};
}

} // namespace vcl::sys
