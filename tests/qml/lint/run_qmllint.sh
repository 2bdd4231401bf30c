#!/usr/bin/env bash
# qmllint on QML scenes that use the module from the build tree: every scene must lint without
# a single message (an unknown property, an unresolved type, an Item property the tools don't
# see on the items).
# Usage: run_qmllint.sh <qmllint> <build qml folder> <scene.qml>...
set -euo pipefail
qmllint=$1 import=$2
shift 2
status=0
for scene in "$@"; do
  if out=$("$qmllint" -I "$import" "$scene" 2>&1) && [ -z "$out" ]; then
    echo "clean: $scene"
  else
    echo "qmllint on $scene:"; echo "$out"; status=1
  fi
done
exit $status
