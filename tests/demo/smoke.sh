#!/usr/bin/env bash
# Starts the real demo on a virtual X display, finds its window, checks that the credits
# panel animates (two captures differ), closes the window as a user would and expects exit
# code 0. Usage: smoke.sh <zeldemo> <xclose> <output dir>
set -u
demo=$1 xclose=$2 out=$3
mkdir -p "$out"
run() {
  "$demo" >"$out/demo.log" 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
  if [ -z "$wid" ]; then echo "no window titled Form1 appeared"; kill $pid; return 1; fi
  sleep 1.5
  import -window root "$out/screen.png"
  import -window "$wid" "$out/a.png"
  sleep 0.3
  import -window "$wid" "$out/b.png"
  diff=$(compare -metric AE "$out/a.png" "$out/b.png" null: 2>&1)
  echo "pixels that changed between two captures: $diff"
  if [ "${diff%% *}" = "0" ]; then echo "the panel does not animate"; kill $pid; return 1; fi
  "$xclose" "$wid"
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the demo did not end after its window was closed"; kill -9 $pid; return 1; fi
  wait $pid
  rc=$?
  echo "exit code $rc"
  [ $rc -eq 0 ]
}
if [ "${4:-}" = "--on-display" ]; then run; exit $?; fi
exec "$(dirname "$0")/../../scripts/on-xvfb.sh" bash "$0" "$demo" "$xclose" "$out" --on-display
