#include "support/peak_memory.h"

// Out of line, so that no test sees the system's headers (Windows' would define names such
// as HELP_CONTEXT as macros).
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace zeltest {

long PeakRssMb() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS c{};
    c.cb = sizeof c;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c)) return 0;
    return static_cast<long>(c.PeakWorkingSetSize / (1024 * 1024));
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
#ifdef __APPLE__
    return static_cast<long>(u.ru_maxrss / (1024 * 1024)); // bytes on macOS
#else
    return u.ru_maxrss / 1024; // KiB on Linux
#endif
#endif
}

} // namespace zeltest
