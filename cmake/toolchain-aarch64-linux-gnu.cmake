# 64-bit Arm Linux, the programs run under qemu-user.
set(ZEL_CROSS_TRIPLE aarch64-linux-gnu)
set(ZEL_CROSS_MULTIARCH aarch64-linux-gnu)
set(ZEL_CROSS_PROCESSOR aarch64)
set(ZEL_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-cross.cmake)
