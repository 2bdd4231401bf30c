#!/usr/bin/env bash
# The real demo under valgrind's memcheck on a virtual X display: it starts, animates for the
# given number of seconds, and its window is closed as a user closes it (the window manager's
# close message). Passes when the program ends with exit code 0 and memcheck reports no error
# and no definitely or indirectly lost block. Suppressions: valgrind/qt-system.supp (the
# toolkit's and the system libraries' own one-time allocations, nothing of ours).
# Usage: valgrind-demo.sh <zeldemo> <xclose> [seconds] [output dir]
# VALGRIND_EXTRA adds options (for example --gen-suppressions=all).
set -u
demo=${1:?usage: valgrind-demo.sh <zeldemo> <xclose> [seconds] [output dir]}
xclose=${2:?usage: valgrind-demo.sh <zeldemo> <xclose> [seconds] [output dir]}
seconds=${3:-30}
out=${4:-valgrind-out}
here=$(cd "$(dirname "$0")/.." && pwd)
supp=$here/valgrind/qt-system.supp

run() {
  mkdir -p "$out"
  local log=$out/valgrind.log
  rm -f "$log"
  # shellcheck disable=SC2086
  # A child forked only to start another program (libdbus looking for a session bus) would
  # report the parent's heap as its own at its exit: it is left out.
  valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite,indirect \
    --show-leak-kinds=definite,indirect,possible --error-exitcode=3 --suppressions="$supp" --child-silent-after-fork=yes --num-callers=40 \
    --log-file="$log" ${VALGRIND_EXTRA:-} \
    "$demo" >"$out/demo.log" 2>&1 &
  local pid=$!
  local wid
  wid=$(timeout 240 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)
  if [ -z "$wid" ]; then
    echo "no window titled Form1 appeared"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
  fi
  echo "the demo's window is up; letting it run for $seconds s under memcheck"
  sleep "$seconds"
  # Two captures a moment apart: the panel must still be animating. A capture that fails,
  # or a comparison that does not come out as a pixel count, fails the run: it never counts
  # as a change.
  local animating=0 changed=""
  rm -f "$out/a.png" "$out/b.png"
  if ! import -window "$wid" "$out/a.png" 2>"$out/capture.log" || [ ! -s "$out/a.png" ]; then
    echo "FAIL: the first capture failed: $(head -c 300 "$out/capture.log")"
  else
    sleep 1
    if ! import -window "$wid" "$out/b.png" 2>"$out/capture.log" || [ ! -s "$out/b.png" ]; then
      echo "FAIL: the second capture failed: $(head -c 300 "$out/capture.log")"
    else
      # compare exits 0 (alike) or 1 (different) with the count on its error output; 2 is an error.
      local crc=0
      changed=$(compare -metric AE "$out/a.png" "$out/b.png" null: 2>&1) || crc=$?
      echo "pixels that changed between two captures: $changed"
      if [ "$crc" -gt 1 ] || ! [[ "$changed" =~ ^[0-9]+(\.[0-9]+)?(e\+?[0-9]+)?$ ]]; then
        echo "FAIL: the captures could not be compared"
      elif [ "$changed" = "0" ]; then
        echo "FAIL: the panel did not animate"
      else
        animating=1
      fi
    fi
  fi
  "$xclose" "$wid"
  # The exit under memcheck includes the leak search, which takes a while.
  for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the demo did not end after its window was closed"
    kill -9 "$pid"
    return 1
  fi
  wait "$pid"
  local rc=$?
  echo "exit code $rc"
  echo "--- memcheck (the whole report: $log)"
  sed 's/^==[0-9]*== //' "$log" | sed -n -e '/HEAP SUMMARY/,+2p' -e '/LEAK SUMMARY/,/suppressed:/p' -e '/ERROR SUMMARY/p'
  local ok=0
  [ "$rc" -eq 0 ] || { echo "FAIL: exit code $rc (3: memcheck found errors or lost blocks)"; ok=1; }
  grep -q 'ERROR SUMMARY: 0 errors' "$log" || { echo "FAIL: memcheck reports errors (see $log)"; ok=1; }
  [ "$animating" -eq 1 ] || ok=1
  [ $ok -eq 0 ] && echo "PASS"
  return $ok
}

if [ "${5:-}" = "--on-display" ]; then run; exit $?; fi

if ! command -v valgrind >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends valgrind >/dev/null ||
      { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends valgrind; }
  else
    echo "valgrind is missing: sudo apt-get install valgrind" >&2
    exit 2
  fi
fi
export QT_QPA_PLATFORM=xcb
exec "$(dirname "$0")/on-xvfb.sh" bash "$0" "$demo" "$xclose" "$seconds" "$out" --on-display
