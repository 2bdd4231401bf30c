#pragma once
// Image pixels placed and moved by the platform itself (private to vcl/).
//
// Copying one image onto another row by row (QPainter::drawImage, memcpy) runs many times
// slower on some processors when the destination starts a few bytes past the source modulo
// a 4096-byte page: each store then looks, to the processor, like it might feed the next
// load. Where the allocator puts two large images differs from run to run, so a frame
// bitmap and the back buffer it is shown through would meet that placement in some runs.
// The images made here start on a page boundary, so any two of them lie a whole number of
// pages apart, which copies at full speed.
//
// Large images (4 MiB and more, a full-HD frame is 8 MiB) start on a 2 MiB boundary and,
// where the system offers huge pages (Linux: large_pages_linux.cpp), ask for them: a frame
// touches every page of its bitmap and of the back buffer, and with 4 KiB pages those two
// alone need more address translations than the processor keeps. Their pixels are a fresh mapping of their own,
// given back when the image goes: memory from the allocator's heap may already have been
// touched as 4 KiB pages, which the advice can't change. Elsewhere every image is aligned
// memory from operator new.

#include <QImage>

namespace vcl::sys {

// A w x h image of the given 32-bit format whose first pixel starts a page, rows packed
// (4 * w bytes each), contents undefined. A null image when w or h is not positive or the
// memory can't be had.
QImage PageAlignedImage(int w, int h, QImage::Format format);

} // namespace vcl::sys
