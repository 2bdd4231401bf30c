#pragma once
// The process's peak resident memory so far, for tests that bound what a step may cost. CTest
// runs each test in a process of its own, so the peak before a step is that test's.
#include <sys/resource.h>

namespace zeltest {

inline long PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024; // kilobytes on Linux
}

} // namespace zeltest
