#pragma once
// Large images' pixels in huge pages, where the system offers them (private to vcl/).
//
// Where the build has huge-page mappings (ZEL_WITH_HUGE_PAGES, Linux), a large block is a
// fresh mapping of its own with huge pages advised; elsewhere there is none and the
// allocator's aligned memory holds every image.

#include <cstddef>

namespace vcl::sys {

struct LargeBlock {
    void *start = nullptr;
    void (*release)(void *info) = nullptr; // called with `info` when the image goes
    void *info = nullptr;
};

// `bytes` (a multiple of the huge page, 2 MiB) on a huge-page boundary, or a block with no
// start where the system has no such mapping or can't give one.
LargeBlock MapLarge(std::size_t bytes);

} // namespace vcl::sys
