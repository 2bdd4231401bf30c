# Cross-compiling for another Linux architecture with Debian's cross compilers and multiarch
# libraries (qt6-base-dev:<arch> and friends, installed beside the host's). Included by the
# per-architecture toolchain files, which set ZEL_CROSS_TRIPLE (the compilers' prefix),
# ZEL_CROSS_MULTIARCH (the libraries' folder), ZEL_CROSS_PROCESSOR and ZEL_CROSS_QEMU (empty where the host runs the programs itself).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ZEL_CROSS_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${ZEL_CROSS_MULTIARCH})

set(CMAKE_C_COMPILER ${ZEL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZEL_CROSS_TRIPLE}-g++)

# The target's libraries live in the multiarch folders of the host's own tree; programs found
# by find_program are the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# Qt's build tools (moc, rcc, uic, qmlcachegen ...) come from the host's Qt of the same version.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host's Qt")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE _zel_host_multiarch
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(QT_HOST_PATH_CMAKE_DIR ${QT_HOST_PATH}/lib/${_zel_host_multiarch}/cmake
      CACHE PATH "CMake package folder of the host's Qt")
endif()

# pkg-config sees the target's libraries only.
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${ZEL_CROSS_MULTIARCH}/pkgconfig:/usr/share/pkgconfig")

# Programs built here run under qemu-user; the multiarch libraries are found by the target's
# dynamic loader in the same folders as on the target itself. Kept in the cache, where the
# scripts that run a build's programs read it.
if(ZEL_CROSS_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEL_CROSS_QEMU};-L;/ CACHE STRING "The command that runs the target's programs here")
endif()
