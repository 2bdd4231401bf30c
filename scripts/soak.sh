#!/usr/bin/env bash
# Runs the soak program on a virtual X display: the demo's form, worked at random through
# its widgets for the given number of seconds while it animates. Prints the program's
# readings and its report, keeps them in <log> when one is given, and exits with the
# program's code (0: no unexpected error, resident memory grew by less than 1 MiB).
# Usage: soak.sh <zelsoak> [seconds] [log]
set -euo pipefail
soak=${1:?usage: soak.sh <zelsoak> [seconds] [log]}
seconds=${2:-600}
log=${3:-/dev/null}
case $seconds in '' | *[!0-9]*) echo "soak.sh: the duration must be a whole number of seconds" >&2; exit 2 ;; esac
command -v xvfb-run >/dev/null || { echo "soak.sh: xvfb-run is missing (make deps installs it)" >&2; exit 2; }
echo "Soak: $seconds s of the demo's form under Xvfb"
# A fixed screen depth and size, and the real X platform rather than the offscreen one.
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb "$soak" --duration "$seconds" 2>&1 | tee "$log"
