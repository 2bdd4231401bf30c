#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and stops the display afterwards.
# Usage: on-xvfb.sh [-s "SERVER ARGS"] COMMAND [ARGS...]   (default "-screen 0 1024x768x24")
#
# The X server picks a free display number itself and tells it through -displayfd, so any
# number of runs side by side (ctest -j, several checkouts on one machine) each get a display
# no other run uses; choosing a number first and starting the server after it, as
# `xvfb-run -a` does, lets two runs pick the same one. The command sees DISPLAY and
# XVFB_PID (the server's process id, for scripts that measure it); its exit code is ours.
set -u
server_args="-screen 0 1024x768x24"
if [ "${1:-}" = "-s" ]; then server_args=$2; shift 2; fi
[ $# -gt 0 ] || { echo "usage: on-xvfb.sh [-s \"SERVER ARGS\"] COMMAND [ARGS...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "on-xvfb.sh: Xvfb is missing (Debian package xvfb)" >&2; exit 2; }

dir=$(mktemp -d)
xpid= child=
cleanup() {
  if [ -n "$child" ]; then kill "$child" 2>/dev/null; wait "$child" 2>/dev/null; fi
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# shellcheck disable=SC2086 # the server's arguments are words on purpose
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$dir/display" 2>"$dir/server.log" &
xpid=$!
number=
for _ in $(seq 300); do
  number=$(head -n 1 "$dir/display" 2>/dev/null)
  [ -n "$number" ] && [ "$(wc -l <"$dir/display")" -ge 1 ] && break
  number=
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$number" ]; then
  echo "on-xvfb.sh: the X server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 2
fi
export DISPLAY=":$number" XVFB_PID=$xpid
# In the background and waited for, so that a TERM from a test runner's time-out reaches the
# trap above at once and stops the command and the server with it.
"$@" <&0 &
child=$!
wait "$child"
rc=$?
child=
exit $rc
