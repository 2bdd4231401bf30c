# Sourced by the scripts that run the suite in a build of their own (test-generic.sh,
# cross-linux.sh): the closing lines say how many tests ran and how many were left out, each
# named with the reason.
#
#   zel_test_report <label> <build dir> <ctest's output> [<test>|<why>]...
#
# Left out are the tests that skipped themselves at run time (ctest's "(Skipped)"), the ones
# given here (registered but not run by the calling script) and the ones the build did not make
# (tests/left-out-tests.txt, written by CMake).
zel_test_report() {
  local label=$1 build=$2 log=$3
  shift 3
  local total skipped not_built=0 built_list="$build/tests/left-out-tests.txt" entry
  total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -1)
  skipped=$(grep -c '(Skipped)$' "$log" || true)
  [ -f "$built_list" ] && not_built=$(grep -c . "$built_list" || true)
  echo
  echo "$label: $((${total:-0} - skipped)) tests ran, $((skipped + $# + not_built)) left out" \
    "($skipped skipped at run time, $# not run here, $not_built not built here)"
  grep '(Skipped)$' "$log" |
    sed -e 's/^[[:space:]]*[0-9]* - /  skipped: /' -e 's/  # GetParam() = .*$//' -e 's/ (Skipped)$//' || true
  for entry in "$@"; do echo "  not run: ${entry%%|*}: ${entry#*|}"; done
  [ -f "$built_list" ] && sed 's/^/  not built: /' "$built_list"
  return 0
}
