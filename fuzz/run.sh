#!/usr/bin/env bash
# Runs a fuzzer for a while:  fuzz/run.sh <fuzzer> <seconds> [jobs]
# fuzz_read_component (the form-description reader) starts from the seeds in corpus/ with the
# description dictionary; another target fuzz_NAME from those in corpus-NAME/, if any.
# The committed seeds stay as they are: the run works on a copy in the build folder, and
# what it finds (crash-*, leak-*, timeout-*, oom-*) is written next to it. Exits non-zero
# on a finding.
set -euo pipefail
fuzzer=$(readlink -f "$1")
seconds=${2:-60}
jobs=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$fuzzer")
dict=()
if [ "$name" = fuzz_read_component ]; then
  work=$(dirname "$fuzzer")/fuzz-run
  seeds=$here/corpus
  dict=(-dict="$here/dfm.dict")
else
  work=$(dirname "$fuzzer")/fuzz-run-${name#fuzz_}
  seeds=$here/corpus-${name#fuzz_}
fi
mkdir -p "$work/corpus" "$work/artifacts"
# The named seeds and the ones an earlier campaign grew (corpus/grown).
if [ -d "$seeds" ]; then find "$seeds" -type f -exec cp -n {} "$work/corpus/" \;; fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/xdg}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384
      "${dict[@]}" -artifact_prefix="$work/artifacts/" -print_final_stats=1)
cd "$work"
status=0
if [ "$jobs" -gt 1 ]; then
  # Parallel workers share the corpus; each one stops at the time limit.
  "$fuzzer" "${args[@]}" -jobs="$jobs" -workers="$jobs" "$work/corpus" || status=$?
else
  "$fuzzer" "${args[@]}" "$work/corpus" || status=$?
fi
if ls "$work"/artifacts/* >/dev/null 2>&1; then
  echo "fuzz: findings in $work/artifacts:" >&2
  ls -l "$work"/artifacts >&2
  exit 1
fi
exit $status
