#!/usr/bin/env bash
# Runs the demo on a virtual X display for DURATION seconds (default 30) at its 20 ms ticks
# and reports the frames it draws and the CPU time it uses per second of wall time.
#
# Two runs, one after the other on the same display:
#   - demo_probe: the demo's Form1 from its stored description and the same event loop,
#     with a frame counter (the panel's OnTimerFired, and the frames the platform showed)
#     and its own CPU time; everything the program does but its main().
#   - zeldemo: the program itself, which has no counter: only its CPU time is read, from
#     /proc/<pid>/stat (user + system, all threads) over the same length of time.
# Both leave out their first second (start-up, first exposure). The X server's CPU time
# over each run is shown too: it receives every frame.
#
# Usage: scripts/bench-demo.sh [build dir]   (default build-bench; zeldemo is taken from
# there, else from build). Needs Xvfb; `make bench-demo` builds what it runs.
set -u
build=${1:-build-bench}
duration=${DURATION:-30}
warmup=1

if [ "${2:-}" != "--on-display" ]; then
  exec "$(dirname "$0")/on-xvfb.sh" bash "$0" "$build" --on-display
fi

probe=$build/bench/demo_probe
demo=$build/demo/zeldemo
[ -x "$demo" ] || demo=build/demo/zeldemo
for f in "$probe" "$demo"; do
  [ -x "$f" ] || { echo "bench-demo: $f is missing; build it first (make bench-demo)" >&2; exit 1; }
done
export QT_QPA_PLATFORM=xcb

hz=$(getconf CLK_TCK)
# CPU seconds of a process so far (user + system), from /proc/<pid>/stat; fields counted
# after the command name, which stands in parentheses.
cpu_of() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }
  set -- $stat
  echo "scale=3; (${12} + ${13}) / $hz" | bc | sed 's/^\./0./'
}
now() { date +%s.%N; }
per_second() { printf '%.3f' "$(echo "scale=6; $1 / $2" | bc)"; }
# The X server started for this run.
xserver=${XVFB_PID:-}
xcpu() { if [ -n "$xserver" ]; then cpu_of "$xserver"; else echo 0; fi; }

echo "Demo on a virtual X display for ${duration} s per run (CPU: $(nproc) x $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); load $(cut -d' ' -f1-3 /proc/loadavg))"

rows=()
# A probe that counts its own frames (demo_probe, panels_probe): its last line of key=value
# pairs, with the X server's CPU time over the same measured span.
probe_run() {
  local name=$1; shift
  local xlog line px0 px1
  xlog=$(mktemp)
  ( sleep "$warmup"; x0=$(xcpu); sleep "$duration"; x1=$(xcpu); echo "$x0 $x1" >"$xlog" ) &
  local sampler=$!
  line=$("$@" 2>/dev/null | tail -n 1)
  wait "$sampler"
  read -r px0 px1 <"$xlog"
  rm -f "$xlog"
  case "$line" in
    wall=*) ;;
    *) echo "bench-demo: $name gave no figures" >&2; return 1 ;;
  esac
  local wall ticks shown cpu interval_ms panels own_windows peak_mb
  eval "$line"
  rows+=("$(printf '%-44s %8s %9s %8s %9s %13s %13s %12s %8s' "$name" "$ticks" "$(per_second "$ticks" "$wall")" \
    "$shown" "$(per_second "$shown" "$wall")" "$(per_second "$cpu" "$wall")" \
    "$(per_second "$(echo "$px1 - $px0" | bc)" "$wall")" "$(per_second "$(echo "$cpu * 1000000" | bc)" "$ticks")" \
    "${peak_mb:--}")")
}
# A program without a counter: its CPU time read from /proc over the measured span.
outside_run() {
  local name=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$warmup"
  local d0 dx0 t0 d1 dx1 t1
  d0=$(cpu_of "$pid"); dx0=$(xcpu); t0=$(now)
  sleep "$duration"
  d1=$(cpu_of "$pid"); dx1=$(xcpu); t1=$(now)
  local peak
  peak=$(awk '/^VmHWM:/ { printf "%d", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null)
  local alive=yes
  kill -0 "$pid" 2>/dev/null || alive=no
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ "$alive" = no ]; then echo "bench-demo: $name ended before the end of its run" >&2; return 1; fi
  local dwall
  dwall=$(echo "$t1 - $t0" | bc)
  rows+=("$(printf '%-44s %8s %9s %8s %9s %13s %13s %12s %8s' "$name" - - - - "$(per_second "$(echo "$d1 - $d0" | bc)" "$dwall")" \
    "$(per_second "$(echo "$dx1 - $dx0" | bc)" "$dwall")" - "${peak:--}")")
}

# 1. The probe: the form and its loop, counted from inside; 2. the program itself.
probe_run "demo_probe (Form1 and its loop)" "$probe" "$duration"
outside_run "zeldemo (the program)" "$demo"
# 3, 4. A hundred panels of 200 x 100 in one window, on windows of their own and through the
# window's backing store.
panels=$build/bench/panels_probe
if [ -x "$panels" ]; then
  probe_run "100 panels 200x100, own windows" "$panels" "$duration" 100 own
  probe_run "100 panels 200x100, backing store" "$panels" "$duration" 100 store
fi
# 5. One QML ZelCredits as the demo's panel, on Qt Quick's software renderer.
scene=$build/examples/zelqmlscene
if [ -x "$scene" ]; then
  outside_run "QML ZelCredits 549x202, software renderer" \
    env QT_QUICK_BACKEND=software "$scene" "$(dirname "$0")/../bench/qml_credits.qml"
fi

printf '\n%-44s %8s %9s %8s %9s %13s %13s %12s %8s\n' "run (ticks every 20 ms)" frames frames/s shown shown/s \
  "CPU s/wall s" "X srv s/wall s" "CPU µs/frame" "peak MB"
for r in "${rows[@]}"; do echo "$r"; done
echo
echo "frames: ticks that drew a frame (OnTimerFired); shown: frames the platform put on the screen (for the"
echo "panels, the sum over all of them). Programs without a counter have their CPU time read from /proc."
echo "peak MB: the most resident memory the program held at once."
