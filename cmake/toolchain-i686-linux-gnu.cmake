# 32-bit x86 Linux; an x86-64 kernel runs the programs itself.
set(ZEL_CROSS_TRIPLE i686-linux-gnu)
set(ZEL_CROSS_MULTIARCH i386-linux-gnu)
set(ZEL_CROSS_PROCESSOR i686)
set(ZEL_CROSS_QEMU "")
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-cross.cmake)
