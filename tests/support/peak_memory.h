#pragma once
// The process's peak resident memory so far, for tests that bound what a step may cost. CTest
// runs each test in a process of its own, so the peak before a step is that test's.

namespace zeltest {

// In MiB.
long PeakRssMb();

} // namespace zeltest
