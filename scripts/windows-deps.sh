#!/usr/bin/env bash
# Builds what the project needs for 64-bit Windows (MinGW-w64) from Debian's own source packages,
# once, into a cache folder outside the tree; later runs find each piece there and skip it: Qt
# (qtbase, and qtdeclarative for the QML module), ICU, libwebp and GoogleTest. The host's Qt (the
# same version) provides moc, rcc, uic and the other build tools.
#
#   ZEL_WINDOWS_CACHE  cache folder (default: ${XDG_CACHE_HOME:-$HOME/.cache}/zelcomponents/windows)
#   QT_JOBS            parallel jobs for the builds (default: 8)
#   ZEL_WINDOWS_QML    1 to build Qt Quick (qtdeclarative) as well (default: 1)
#
# Prints the prefix that holds them all on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
cache="${ZEL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelcomponents/windows}"
jobs="${QT_JOBS:-8}"
want_qml="${ZEL_WINDOWS_QML:-1}"
prefix="$cache/qt6"
mkdir -p "$cache"

log() { echo "windows-deps: $*" >&2; }

source "$here/apt-helpers.sh"

# Debian's sources: a deb-src line beside each deb line of the system's own sources.
zel_enable_deb_src
zel_apt_install g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix dpkg-dev \
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev-tools qt6-declarative-dev \
  cmake ninja-build perl python3 googletest fonts-liberation make

host_prefix="$(qtpaths6 --query QT_INSTALL_PREFIX 2>/dev/null || echo /usr)"
host_cmake="$host_prefix/lib/$(gcc -print-multiarch)/cmake"
[ -d "$host_cmake/Qt6" ] || host_cmake="$(dirname "$(dirname "$(find "$host_prefix/lib" -maxdepth 4 -name Qt6Config.cmake | head -1)")")"
# Qt records the toolchain file it was built with; a copy in the cache outlives this tree.
cp "$root/cmake/toolchain-mingw64.cmake" "$cache/toolchain-mingw64.cmake"
toolchain="$cache/toolchain-mingw64.cmake"

# A source package unpacked once into $cache/src/<package>-<version>.
fetch_source() {
  local pkg="$1" dir
  mkdir -p "$cache/src"
  dir="$(find "$cache/src" -maxdepth 1 -type d -name "${pkg}-*" | head -1)"
  if [ -z "$dir" ]; then
    log "fetching Debian's source package $pkg"
    (cd "$cache/src" && apt-get source -q "$pkg" >&2)
    dir="$(find "$cache/src" -maxdepth 1 -type d -name "${pkg}-*" | head -1)"
  fi
  echo "$dir"
}

host_flags=(
  -DQT_HOST_PATH="$host_prefix"
  -DQT_HOST_PATH_CMAKE_DIR="$host_cmake"
)

# qtbase: Core, Gui, Widgets, Test and the Windows platform plugin. The source package leaves out
# the tablet headers; SQL, network, D-Bus and OpenGL are not used by the project. Zlib, PNG, JPEG,
# FreeType and HarfBuzz are Qt's own copies where the source package has them.
if [ ! -f "$prefix/.qtbase-done" ]; then
  src="$(fetch_source qt6-base)"
  log "building qtbase for Windows from $(basename "$src") with $jobs jobs"
  start=$(date +%s)
  rm -rf "$cache/build-qtbase"
  cmake -S "$src" -B "$cache/build-qtbase" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${host_flags[@]}" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
    >"$cache/qtbase-configure.log" 2>&1 || { tail -40 "$cache/qtbase-configure.log" >&2; exit 1; }
  cmake --build "$cache/build-qtbase" -j "$jobs" >"$cache/qtbase-build.log" 2>&1 \
    || { tail -40 "$cache/qtbase-build.log" >&2; exit 1; }
  cmake --install "$cache/build-qtbase" >"$cache/qtbase-install.log" 2>&1
  touch "$prefix/.qtbase-done"
  log "qtbase built in $(( $(date +%s) - start )) s"
fi

# qtdeclarative: the QML engine and Qt Quick, for the QML module.
if [ "$want_qml" = 1 ] && [ ! -f "$prefix/.qtdeclarative-done" ]; then
  src="$(fetch_source qt6-declarative)"
  log "building qtdeclarative for Windows from $(basename "$src") with $jobs jobs"
  start=$(date +%s)
  rm -rf "$cache/build-qtdeclarative"
  "$prefix/bin/qt-cmake" -S "$src" -B "$cache/build-qtdeclarative" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${host_flags[@]}" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
    >"$cache/qtdeclarative-configure.log" 2>&1 || { tail -40 "$cache/qtdeclarative-configure.log" >&2; exit 1; }
  cmake --build "$cache/build-qtdeclarative" -j "$jobs" >"$cache/qtdeclarative-build.log" 2>&1 \
    || { tail -40 "$cache/qtdeclarative-build.log" >&2; exit 1; }
  cmake --install "$cache/build-qtdeclarative" >"$cache/qtdeclarative-install.log" 2>&1
  touch "$prefix/.qtdeclarative-done"
  log "qtdeclarative built in $(( $(date +%s) - start )) s"
fi

# ICU's common library (user-perceived characters): a build for the host first, whose tools and
# data the build for Windows takes.
if [ ! -f "$prefix/.icu-done" ]; then
  src="$(fetch_source icu)"
  log "building ICU for Windows from $(basename "$src") with $jobs jobs"
  start=$(date +%s)
  rm -rf "$cache/build-icu-host" "$cache/build-icu"
  mkdir -p "$cache/build-icu-host" "$cache/build-icu"
  (cd "$cache/build-icu-host" && "$src/source/configure" --disable-tests --disable-samples --disable-extras \
     && make -j "$jobs") >"$cache/icu-host.log" 2>&1 || { tail -40 "$cache/icu-host.log" >&2; exit 1; }
  (cd "$cache/build-icu" && CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
     "$src/source/configure" --host=x86_64-w64-mingw32 --with-cross-build="$cache/build-icu-host" \
       --prefix="$prefix" --disable-tests --disable-samples --disable-extras --disable-tools \
       --disable-layoutex --disable-icuio \
     && make -j "$jobs" && make install) >"$cache/icu.log" 2>&1 || { tail -40 "$cache/icu.log" >&2; exit 1; }
  touch "$prefix/.icu-done"
  log "ICU built in $(( $(date +%s) - start )) s"
fi

# libwebp, static, for zelrender's WebP output.
if [ ! -f "$prefix/.webp-done" ]; then
  src="$(fetch_source libwebp)"
  log "building libwebp for Windows from $(basename "$src")"
  rm -rf "$cache/build-webp"
  { cmake -S "$src" -B "$cache/build-webp" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
      -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
      -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
      -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    && cmake --build "$cache/build-webp" -j "$jobs" && cmake --install "$cache/build-webp"; } \
    >"$cache/webp.log" 2>&1 || { tail -40 "$cache/webp.log" >&2; exit 1; }
  touch "$prefix/.webp-done"
fi

# qtimageformats: Qt's WebP reader (the tests read zelrender's animations back), on the libwebp
# above.
if [ ! -f "$prefix/.qtimageformats-done" ]; then
  src="$(fetch_source qt6-imageformats)"
  log "building qtimageformats for Windows from $(basename "$src") with $jobs jobs"
  rm -rf "$cache/build-qtimageformats"
  { "$prefix/bin/qt-cmake" -S "$src" -B "$cache/build-qtimageformats" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${host_flags[@]}" \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_system_webp=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_WebP=ON \
      -DFEATURE_jasper=OFF -DFEATURE_mng=OFF -DFEATURE_tiff=OFF \
    && cmake --build "$cache/build-qtimageformats" -j "$jobs" \
    && cmake --install "$cache/build-qtimageformats"; } >"$cache/qtimageformats.log" 2>&1 \
    || { tail -40 "$cache/qtimageformats.log" >&2; exit 1; }
  touch "$prefix/.qtimageformats-done"
fi

# GoogleTest from the sources Debian's googletest package installs.
if [ ! -f "$prefix/.gtest-done" ]; then
  log "building GoogleTest for Windows"
  rm -rf "$cache/build-gtest"
  cmake -S /usr/src/googletest -B "$cache/build-gtest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF \
    -DBUILD_SHARED_LIBS=OFF >"$cache/gtest.log" 2>&1
  cmake --build "$cache/build-gtest" -j "$jobs" >>"$cache/gtest.log" 2>&1
  cmake --install "$cache/build-gtest" >>"$cache/gtest.log" 2>&1
  touch "$prefix/.gtest-done"
fi

echo "$prefix"
