# The system layer's choices (vcl/system/): each piece that differs between platforms has a
# generic version, always built, and a specialised one that these options add where the
# build finds what it needs.

# The own-window presenter on X11: shared images over xcb, where Qt runs on xcb and the
# xcb and xcb-shm development files are found.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(XCB_SHM QUIET IMPORTED_TARGET xcb xcb-shm)
endif()
get_target_property(_zel_gui_features Qt6::Gui QT_ENABLED_PUBLIC_FEATURES)
set(_zel_x11_default OFF)
if(XCB_SHM_FOUND AND "xcb" IN_LIST _zel_gui_features)
  set(_zel_x11_default ON)
endif()
option(ZEL_WITH_X11 "Show frames through shared images on an X display (needs xcb, xcb-shm)" ${_zel_x11_default})
if(ZEL_WITH_X11 AND NOT XCB_SHM_FOUND)
  message(FATAL_ERROR "ZEL_WITH_X11 needs the xcb and xcb-shm development files (pkg-config xcb xcb-shm)")
endif()

# Large images in huge pages: Linux's mappings with huge pages advised.
set(_zel_huge_default OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(_zel_huge_default ON)
endif()
option(ZEL_WITH_HUGE_PAGES "Map large images with huge pages advised (Linux)" ${_zel_huge_default})

# The SSE2 and AVX2 pixel kernels, on x86 processors (the generic ones are always built).
set(_zel_simd_default OFF)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
  set(_zel_simd_default ON)
endif()
option(ZEL_WITH_SIMD "Build the SSE2 and AVX2 pixel kernels (x86)" ${_zel_simd_default})

# Extended and the 128-bit integer in their portable forms even where the compiler has the
# native ones (x86's 80-bit long double, __int128), so that those forms are tested here.
option(ZEL_PORTABLE_NUMBERS "Use the software Extended and the portable 128-bit integer everywhere" OFF)
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, \"\");
int main() { return 0; }" ZEL_NATIVE_EXTENDED)
if(ZEL_PORTABLE_NUMBERS OR NOT ZEL_NATIVE_EXTENDED)
  # The software Extended's arithmetic (header-only).
  find_package(Boost 1.71 REQUIRED)
  set(ZEL_SOFT_EXTENDED ON)
else()
  set(ZEL_SOFT_EXTENDED OFF)
endif()
