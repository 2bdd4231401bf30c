#!/usr/bin/env bash
# The suite cross-built for another Linux architecture with Debian's cross compilers and
# multiarch Qt, and run there: under qemu-user for arm64, on the x86-64 kernel itself for i386.
#
#   scripts/cross-linux.sh arm64|i386 [build dir]
#
# Installs what it needs (the architecture in dpkg, the cross compiler, qemu-user, the target's
# Qt, GoogleTest, ICU and libwebp), configures with cmake/toolchain-<triple>.cmake, builds with
# JOBS jobs (default: all cores) and runs the suite, the tests on a virtual X display included.
# Left out are the test that builds a program with the host's compilers and, under qemu-user,
# the tests whose scripts start a program of the build themselves: the closing lines name and
# count them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
arch="${1:?usage: cross-linux.sh arm64|i386 [build dir]}"
build="${2:-$root/build-$arch}"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

case "$arch" in
  arm64) triple=aarch64-linux-gnu; host_tools=(g++-aarch64-linux-gnu qemu-user-static)
         # The tests whose shell scripts start a program of the build themselves, which this
         # kernel cannot run without the emulator.
         left_out_here=(
           "demo_smoke_under_xvfb|its script starts the demo itself, outside the emulator"
           "demo_screen_reader_walk|its script starts the demo itself, outside the emulator"
           "demo_screen_reader_orca|its script starts the demo itself, outside the emulator"
           "qml_module_installed|its script starts the installed program itself, outside the emulator"
         ) ;;
  i386) triple=i686-linux-gnu; host_tools=(g++-i686-linux-gnu); left_out_here=() ;;
  *) echo "cross-linux.sh: unknown architecture '$arch' (arm64 or i386)" >&2; exit 2 ;;
esac

source "$here/apt-helpers.sh"
source "$here/test-report.sh"
installing=$(date +%s)
zel_add_arch "$arch"
target_packages=(
  qt6-base-dev qt6-declarative-dev libgl-dev
  qml6-module-qtquick qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtqml-workerscript
  libgtest-dev libicu-dev libwebp-dev libxcb1-dev libxcb-shm0-dev
)
# The host's: the build tools, Boost's headers (the software Extended), and what the tests on a
# virtual X display and the screen reader's walks run beside the program.
host_packages=(
  cmake ninja-build pkg-config qt6-base-dev-tools qt6-declarative-dev-tools libboost-dev
  fonts-liberation fontconfig xvfb xauth x11-utils xdotool imagemagick
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca
)
zel_apt_install "${host_packages[@]}" "${host_tools[@]}" "${target_packages[@]/%/:$arch}"

# The tests that are left out: ctest's own name (a regular expression) and why.
left_out=(
  "package_installs_and_builds_a_host_program|builds a program with the host's compilers"
  "${left_out_here[@]}"
)
names=("${left_out[@]%%|*}")
exclude="^($(IFS='|'; echo "${names[*]}"))\$"

# Qt's image-format plugins cannot be installed beside the host's (the package is not
# Multi-Arch): the target's package is unpacked into the build folder instead, and its WebP
# reader (the tests read zelrender's animations back) found through QT_PLUGIN_PATH.
multiarch=$(sed -n 's/^set(ZEL_CROSS_MULTIARCH \(.*\))$/\1/p' "$root/cmake/toolchain-$triple.cmake")
plugins="$build/target-plugins"
if [ ! -d "$plugins/usr" ]; then
  mkdir -p "$plugins"
  (cd "$plugins" && apt-get download -q "qt6-image-formats-plugins:$arch" >/dev/null &&
     dpkg-deb -x qt6-image-formats-plugins_*.deb .) || echo "cross-linux: no image-format plugins for $arch" >&2
fi
export QT_PLUGIN_PATH="$plugins/usr/lib/$multiarch/qt6/plugins"

start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$triple.cmake" ${CMAKE_FLAGS:-}
cmake --build "$build" -j "$jobs"
built=$(date +%s)

cd "$build"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -E "$exclude" | tee "$log" || status=$?
end=$(date +%s)

# The left-out tests this build has registered.
registered=$(ctest -N -R "$exclude" | sed -n 's/^ *Test *#[0-9]*: //p')
here_out=()
for entry in "${left_out[@]}"; do
  grep -qx "${entry%%|*}" <<<"$registered" && here_out+=("$entry")
done

echo
echo "$arch: installed what it needs in $((start - installing)) s, built in $((built - start)) s," \
  "tests ran in $((end - built)) s"
zel_test_report "$arch" "$build" "$log" "${here_out[@]}"
exit $status
