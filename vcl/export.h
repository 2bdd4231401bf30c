#pragma once
// Data a library of ours shares with the programs that use it.
//
// On Windows every function and variable of a DLL is exported by name (CMake's
// WINDOWS_EXPORT_ALL_SYMBOLS, and the GNU linker's own rule for MinGW), but code outside the
// DLL reaches a variable only through its import entry, so the declarations that others see
// carry __declspec(dllimport); inside the DLL, and for static libraries, they carry nothing.

#if defined(_WIN32) && !defined(ZEL_STATIC)
#define ZEL_IMPORTED_DATA __declspec(dllimport)
#else
#define ZEL_IMPORTED_DATA
#endif

#if defined(ZEL_BUILDING_VCL)
#define VCL_DATA
#else
#define VCL_DATA ZEL_IMPORTED_DATA
#endif

#if defined(ZEL_BUILDING_ZELCREDIT)
#define ZELCREDIT_DATA
#else
#define ZELCREDIT_DATA ZEL_IMPORTED_DATA
#endif
