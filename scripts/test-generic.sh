#!/usr/bin/env bash
# The whole suite in a build of its own with only the system layer's generic pieces: no
# presenter of its own for X11, no SIMD pixel kernels, no huge pages, and the software
# Extended and portable 128-bit integer in place of x86's long double and the compiler's
# __int128. Ends with how many tests ran and how many were left out, and why.
#   GENERIC_BUILD  the build folder (default build-generic)   JOBS  parallel jobs
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-report.sh
build=${GENERIC_BUILD:-build-generic}
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_WITH_X11=OFF -DZEL_WITH_SIMD=OFF -DZEL_WITH_HUGE_PAGES=OFF -DZEL_PORTABLE_NUMBERS=ON
cmake --build "$build" -j "$jobs"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ZEL_KERNELS=generic ctest --output-on-failure -j "$jobs") | tee "$log" ||
  status=$?
zel_test_report "Generic build" "$build" "$log"
exit "$status"
