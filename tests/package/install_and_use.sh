#!/usr/bin/env bash
# Installs the build into a fresh prefix, then builds separate programs against it with
# find_package(ZelComponents), as a host program would: the plain host window, the example
# window made from a .ui file by uic, and a program that loads that .ui file at run time
# through the Designer plugin installed below the prefix.
# Usage: install_and_use.sh <build dir> <source dir> <work dir> [compiler and linker flags]
set -euo pipefail
build=$1 src=$2 work=$3 flags=${4:-}
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$src/tests/package/consumer" -B "$work/consumer" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DZEL_EXAMPLES="$src/examples" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/consumer" >/dev/null
test -x "$work/consumer/host_window"
test -x "$work/consumer/zel_window"
echo "built host_window and zel_window against the installed package"

# The plugin sits in Qt's plugin folder as seen from the prefix, and finds the installed
# libraries, not the build's.
plugins=$(find "$work/prefix" -path '*/qt6/plugins/designer/*.so')
[ "$(echo "$plugins" | wc -l)" -eq 1 ] && [ -n "$plugins" ] || { echo "plugin not installed: $plugins"; exit 1; }
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || qtpaths --query QT_INSTALL_PLUGINS)
case "$plugins" in
  "$work/prefix/${qt_plugins#/usr/}/designer/"*) ;;
  *) echo "plugin at $plugins, not below the prefix as Qt's $qt_plugins"; exit 1 ;;
esac
if ldd "$plugins" | grep -q 'not found'; then ldd "$plugins"; exit 1; fi
ldd "$plugins" | grep libzelwidgets | grep -q "$work/prefix" || { ldd "$plugins"; exit 1; }
QT_PLUGIN_PATH="$(dirname "$(dirname "$plugins")")" QT_QPA_PLATFORM=offscreen \
  "$work/consumer/ui_check" "$src/examples/zel_window.ui"
