#!/usr/bin/env bash
# Runs a screen-reader walk, and once more from the start if it fails: the walk drives a real
# screen-reader stack whose own processes (the buses, the registry, Orca) can fall behind on a
# loaded machine. A skip (77) is final; a second failure is the test's failure.
"$@"
rc=$?
if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then
  echo "the walk failed once (exit $rc); walking again"
  "$@"
  exit $?
fi
exit "$rc"
