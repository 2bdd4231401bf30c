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
# The layout Qt libraries ship with: headers in one folder of the package's own, libraries
# with their major version in their names.
prefix=$work/prefix
[ -f "$prefix/include/ZelComponents/zelcredit/zelcredit.h" ] && [ -f "$prefix/include/ZelComponents/widgets/creditswidget.h" ] \
  || { echo "headers not under include/ZelComponents"; exit 1; }
others=$(find "$prefix/include" -mindepth 1 -maxdepth 1 ! -name ZelComponents)
[ -z "$others" ] || { echo "other folders in include/: $others"; exit 1; }
for lib in vcl zelcredit Zelverlbl zelqttypes zelwidgets ZelQuick; do
  so=$(find "$prefix" -name "lib$lib.so" | head -1)
  [ -n "$so" ] || { echo "lib$lib.so not installed"; exit 1; }
  soname=$(readelf -d "$so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "lib$lib.so.1" ] && [ -f "$(dirname "$so")/$soname" ] || { echo "lib$lib.so: soname '$soname'"; exit 1; }
done
echo "headers under include/ZelComponents; libraries named with their version (lib<name>.so.1)"
# The installed program finds the installed libraries from wherever the prefix is.
( unset LD_LIBRARY_PATH; "$prefix/bin/zelrender" credits --size 40x30 -o "$work/frame.png" ) \
  || { echo "the installed zelrender does not run"; ldd "$prefix/bin/zelrender"; exit 1; }
ldd "$prefix/bin/zelrender" | grep libzelcredit | grep -q "$prefix" || { ldd "$prefix/bin/zelrender"; exit 1; }
echo "bin/zelrender runs from the prefix on its own libraries"
# Built without CMake, through pkg-config.
pc_dir=$(dirname "$(find "$prefix" -name ZelComponents.pc)")
printf '%s\n' '#include <widgets/creditswidget.h>' '#include <QApplication>' \
  'int main(int c, char **v) { QApplication a(c, v); zelcredit::CreditsWidget w; return w.component() ? 0 : 1; }' \
  > "$work/pc_host.cpp"
# shellcheck disable=SC2046
c++ $flags "$work/pc_host.cpp" -o "$work/pc_host" $(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs ZelComponents) \
  -Wl,-rpath,"$(PKG_CONFIG_PATH="$pc_dir" pkg-config --variable=libdir ZelComponents)"
QT_QPA_PLATFORM=offscreen "$work/pc_host"
echo "a program built with pkg-config's flags runs"

# A consumer on C++17 builds: the installed targets ask for C++20 themselves.
cmake -S "$src/tests/package/consumer" -B "$work/consumer" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DZEL_EXAMPLES="$src/examples" -DZEL_CONSUMER_STD=17 \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/consumer" >/dev/null
test -x "$work/consumer/host_window"
test -x "$work/consumer/zel_window"
grep -q -- '-std=c++20\|-std=gnu++20' "$work/consumer/build.ninja" || { echo "the consumer was not raised to C++20"; exit 1; }
echo "built host_window and zel_window on C++17 against the installed package"
# A compiler asked for C++17 outside CMake is told what is needed.
if out=$(echo '#include <zelcredit/zelcredit.h>' | c++ -std=c++17 -fsyntax-only -x c++ - \
    -I"$work/prefix/include/ZelComponents" $(pkg-config --cflags Qt6Widgets 2>/dev/null) 2>&1); then
  echo "a C++17 compile of the headers was accepted"; exit 1
fi
echo "$out" | grep -q 'need C++20' || { echo "no clear message for C++17: $out" | head -5; exit 1; }
echo "a C++17 compile outside CMake says that C++20 is needed"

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
