#pragma once
// What the probes that run on a display (demo_probe, panels_probe) measure with: the
// process's CPU time, user and system, all threads, and its peak memory.

#include <sys/resource.h>

namespace bench {

inline double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval &t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// The most memory the process has held at once so far (resident), in MB.
inline long PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024; // kilobytes on Linux
}

} // namespace bench
