#!/usr/bin/env bash
# Installs the build into a fresh prefix, then builds a separate program against it with
# find_package(ZelComponents), as a host program would.
# Usage: install_and_use.sh <build dir> <source dir> <work dir> [compiler and linker flags]
set -euo pipefail
build=$1 src=$2 work=$3 flags=${4:-}
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$src/tests/package/consumer" -B "$work/consumer" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DZEL_EXAMPLE="$src/examples/host_window.cpp" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/consumer" >/dev/null
test -x "$work/consumer/host_window"
echo "built host_window against the installed package"
