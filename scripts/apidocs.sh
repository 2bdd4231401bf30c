#!/usr/bin/env bash
# The API reference (make apidocs): Doxygen over the public headers of the Qt faces (widgets,
# Qt Quick items, the translation of Qt's types) and of the components, into OUT/html.
#
#   apidocs.sh [OUT]        OUT defaults to build/apidocs
#   apidocs.sh --check      only the first pass below, writing nothing but its warnings
#
# Two passes: the first reads the faces alone and fails on any warning, an undocumented
# public member included; the second writes the reference of the faces and the components
# and fails on any warning but an undocumented member of a component (their headers document
# what their users need; the rest is the component's own).
#
# Qt's classes are linked only when a tag file of Qt's documentation is on this machine:
# ZEL_QT_TAGFILES names them in Doxygen's form ("file=where its pages are", separated by
# spaces); else the tag files under QT_DOC_DIR (default /usr/share/qt6/doc) are used with the
# pages beside them. Debian 12 ships none for Qt 6, so there Qt's names stay plain text.
# Nothing is fetched.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
source "$here/apt-helpers.sh"
command -v doxygen >/dev/null 2>&1 || zel_apt_install doxygen

check_only=0
out="$root/build/apidocs"
if [ "${1:-}" = "--check" ]; then check_only=1; elif [ -n "${1:-}" ]; then out="$1"; fi

faces=(widgets/componentwidget.h widgets/creditswidget.h widgets/vertlabelwidget.h widgets/qttypes.h
       qml/frameitem.h qml/credititem.h qml/labelitem.h)
components=(zelcredit/zelcredit.h Zelverlbl/Zelverlbl.h)

tags="${ZEL_QT_TAGFILES:-}"
if [ -z "$tags" ]; then
  docs="${QT_DOC_DIR:-/usr/share/qt6/doc}"
  for f in "$docs"/*/*.tags; do
    [ -f "$f" ] && tags+="$f=$(dirname "$f") "
  done
fi

cd "$root"
# Runs Doxygen on the shared settings and the given lines after them.
run() { { cat docs/api/Doxyfile; printf '%s\n' "$@"; } | doxygen -; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run "INPUT = ${faces[*]}" "OUTPUT_DIRECTORY = $scratch" "SEARCHENGINE = NO" \
    "WARN_IF_UNDOCUMENTED = YES" "WARN_AS_ERROR = FAIL_ON_WARNINGS"
[ "$check_only" = 1 ] && exit 0

mkdir -p "$out"
run "INPUT = ${faces[*]} ${components[*]}" "OUTPUT_DIRECTORY = $out" "TAGFILES = $tags" \
    "WARN_IF_UNDOCUMENTED = NO" "WARN_AS_ERROR = FAIL_ON_WARNINGS"
if [ -n "$tags" ]; then echo "apidocs: Qt's classes linked through: $tags"; else echo "apidocs: no tag file of Qt's documentation here: Qt's classes are not linked"; fi
echo "apidocs: $out/html/index.html"
