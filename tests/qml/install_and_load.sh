#!/usr/bin/env bash
# Installs the build into a fresh prefix, then shows the example scene with a plain QML
# program (no widgets) that finds the module only where the installation put it.
# Usage: install_and_load.sh <build dir> <QML program> <Qt's QML folder, relative to a prefix> <work dir>
set -euo pipefail
build=$1 program=$2 qmldir=$3 work=$4
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
module="$work/prefix/$qmldir/Zel/Components"
test -f "$module/qmldir"
test -f "$module/libZelQuickPlugin.so"
export QT_QPA_PLATFORM=offscreen
if QML_IMPORT_PATH='' "$program" --grab "$work/unfound.png" --after 100 >/dev/null 2>&1; then
  echo "the program found the module without the installed copy" >&2
  exit 1
fi
QML_IMPORT_PATH="$work/prefix/$qmldir" "$program" --grab "$work/scene.png" --after 300
test -s "$work/scene.png"
echo "showed the scene with the module installed under $qmldir"
