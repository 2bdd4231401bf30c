#!/usr/bin/env bash
# Runs a screen reader's client script (walk_demo.py, orca_demo.py) the way a screen reader
# meets the demo: on a virtual X display, with a private D-Bus session and an accessibility
# bus of its own that this script starts and stops.
# Usage: run_walk.sh <client script> <output dir> <arguments of the script...>
# The script is run as <script> <arguments...> <output dir>. Exit code 77 (skipped) when the
# accessibility bus cannot run here, or when the script says so.
set -u
here=$(cd "$(dirname "$0")" && pwd)
py=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
skip() { echo "SKIPPED: $*"; exit 77; }

if [ "${1:-}" = "--inside" ]; then
  shift
  # Inside the private session bus: start the accessibility bus and wait until it answers.
  "$launcher" --launch-immediately &
  launcher_pid=$!
  trap 'kill $launcher_pid 2>/dev/null; wait $launcher_pid 2>/dev/null' EXIT
  for _ in $(seq 100); do
    if dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        2>/dev/null | grep -q unix; then
      script=$1 out=$2
      shift 2
      "$py" "$here/$script" "$@" "$out"
      exit $?
    fi
    kill -0 $launcher_pid 2>/dev/null || break
    sleep 0.1
  done
  skip "the accessibility bus (at-spi-bus-launcher) did not start"
fi

[ -x "$launcher" ] || skip "at-spi-bus-launcher is missing (Debian package at-spi2-core)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (Debian package dbus)"
command -v dbus-send >/dev/null || skip "dbus-send is missing (Debian package dbus)"
command -v Xvfb >/dev/null || skip "Xvfb is missing (Debian package xvfb)"
"$py" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (Debian package python3-pyatspi)"
mkdir -p "$2"
# Only the buses started here count, never the ones of the desktop this may run in.
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
export PYTHONDONTWRITEBYTECODE=1 # nothing written into the source tree
exec "$here/../../scripts/on-xvfb.sh" dbus-run-session -- bash "$0" --inside "$@"
