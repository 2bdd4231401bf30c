#!/usr/bin/env bash
# make windows: the platform, both components, the demo, zelrender and the tests built for
# 64-bit Windows with MinGW-w64, the tests run under Wine, and the demo run under Wine on a
# virtual X display long enough for two screenshots, which must differ (it animates).
#
#   scripts/windows.sh [build dir]      (default: build-windows)
#
# Qt and the other libraries for Windows come from scripts/windows-deps.sh (built once into a
# cache folder outside the tree). JOBS sets the parallel jobs (default: all cores). The
# screenshots go to <build dir>/screens/. Each step's time is printed at the end.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${1:-$root/build-windows}"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

source "$here/apt-helpers.sh"
zel_apt_install wine wine64 xvfb xauth x11-utils xdotool imagemagick fonts-liberation \
  cmake ninja-build g++-mingw-w64-x86-64-posix

# Everything from here on a virtual X display of its own: Wine's desktop, which even a program
# on Qt's offscreen platform needs for its hidden windows, then starts as on a real machine
# (without a display, programs that share one Wine server wait on each other's desktop).
if [ -z "${ZEL_WINDOWS_ON_XVFB:-}" ]; then
  ZEL_WINDOWS_ON_XVFB=1 exec "$here/on-xvfb.sh" -s "-screen 0 1024x768x24" bash "$0" "$build"
fi

times=()
step() { times+=("$(printf '%-28s %5d s' "$1" "$2")"); }

t=$(date +%s)
prefix="$(QT_JOBS="${QT_JOBS:-$jobs}" bash "$here/windows-deps.sh" | tail -n 1)"
step "Qt and libraries (cache)" $(( $(date +%s) - t ))
cache="$(dirname "$prefix")"
export ZEL_WINDOWS_PREFIX="$prefix"

# Wine: a prefix of its own in the cache, made once; the programs find Qt's DLLs and MinGW's
# runtime through WINEPATH, the build's own DLLs beside them.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine="$(command -v wine64 || command -v wine)"
gcc_rt="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
thread_rt="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
runner="$build/wine-run.sh"
cat >"$runner" <<EOF
#!/usr/bin/env bash
# Written by scripts/windows.sh: runs a Windows program of this build under Wine.
export WINEPREFIX="$cache/wineprefix"
export WINEDEBUG="\${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="$prefix/bin;$gcc_rt;$thread_rt"
exec "$wine" "\$@"
EOF
chmod +x "$runner"
# Made (or brought up to date) first, alone: a program started while Wine updates its prefix
# waits for the update.
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"
"$runner" wineboot -u >/dev/null 2>&1 || true
WINEPREFIX="$cache/wineprefix" "$wineserver" -w 2>/dev/null || true
# One Wine server for the whole run, kept up between the programs (the build runs each test
# program to list its tests, ctest runs many side by side): none starts or stops under another.
WINEPREFIX="$cache/wineprefix" "$wineserver" -p
trap 'WINEPREFIX="$cache/wineprefix" "$wineserver" -k 2>/dev/null || true' EXIT

host_prefix="$(qtpaths6 --query QT_INSTALL_PREFIX 2>/dev/null || echo /usr)"
host_cmake="$host_prefix/lib/$(gcc -print-multiarch)/cmake"
rcc_flags=()
# The host's rcc compresses with zstd by default, which this Qt for Windows cannot read.
if "$(qtpaths6 --query QT_HOST_LIBEXECS 2>/dev/null || echo /usr/lib/qt6/libexec)/rcc" --help 2>/dev/null | grep -q -- --no-zstd; then
  rcc_flags=(-DCMAKE_AUTORCC_OPTIONS=--no-zstd)
fi

t=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" \
  -DQT_HOST_PATH="$host_prefix" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$runner" "${rcc_flags[@]}" ${CMAKE_FLAGS:-}
cmake --build "$build" -j "$jobs"
step "project build" $(( $(date +%s) - t ))

t=$(date +%s)
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs") || status=$?
step "tests under Wine" $(( $(date +%s) - t ))

# The demo on that display, with the Windows platform plugin.
t=$(date +%s)
screens="$build/screens"
rm -rf "$screens"
mkdir -p "$screens"
demo_status=0
QT_QPA_PLATFORM=windows "$runner" "$build/bin/zeldemo.exe" >"$screens/demo.log" 2>&1 &
pid=$!
if wid=$(timeout 90 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) && [ -n "$wid" ]; then
  sleep 4
  import -window root "$screens/demo-1.png"
  sleep 0.7
  import -window root "$screens/demo-2.png"
  changed=$(compare -metric AE "$screens/demo-1.png" "$screens/demo-2.png" null: 2>&1 || true)
  echo "windows: pixels that changed between the two screenshots: $changed"
  [ "${changed%% *}" != 0 ] || demo_status=1
else
  echo "windows: no window titled Form1 appeared" >&2
  demo_status=1
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
step "demo under Wine" $(( $(date +%s) - t ))

echo
echo "windows: build in $build, screenshots in $screens"
printf '  %s\n' "${times[@]}"
[ "$demo_status" = 0 ] || echo "windows: the demo did not animate on screen" >&2
[ "$status" = 0 ] && [ "$demo_status" = 0 ]
