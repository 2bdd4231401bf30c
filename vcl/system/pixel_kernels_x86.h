#pragma once
// What the x86 kernel files share (private to vcl/): the compilers' ways of building one
// function for wider instructions than the rest of the program, and of asking the processor
// what it runs.

#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
// MSVC builds every intrinsic into any function.
#define VCL_TARGET(isa)
#else
#define VCL_TARGET(isa) __attribute__((target(isa)))
#endif

namespace vcl::sys::x86 {

// px[0 .. n-1] blended four pixels at a time, the last few one by one (pixel_kernels_sse2.cpp).
void BlendSse2(std::uint32_t *px, const std::uint8_t *level, int n, std::uint32_t colour);

} // namespace vcl::sys::x86
