#!/usr/bin/env bash
# Runs the soak program on virtual X displays: the demo's form, worked at random through its
# widgets for the given number of seconds while it animates, in three runs side by side, each
# on a display of its own:
#   memo        the credit memo's edits alone; the heap's trend is checked
#   controls    spin edits, fields left, shape radio buttons, gradient list, check box and
#               error boxes; the heap's trend is checked
#   everything  every kind of action, dialogs and credit styles included; the heap's trend is
#               shown only (the toolkit's font, glyph and dialog caches fill more slowly than a
#               run lasts), the other checks stand
# Every run fails on an unexpected error, on 1 MiB or more of resident-memory growth after its
# warm-up, and on actions that did not reach their widgets. Prints each run's report, keeps
# every run's readings and report in <log> when one is given, and exits 0 only when all three
# passed.
# Usage: soak.sh <zelsoak> [seconds] [log] [seed]
set -euo pipefail
soak=${1:?usage: soak.sh <zelsoak> [seconds] [log] [seed]}
seconds=${2:-600}
log=${3:-/dev/null}
seed=${4:-}
case $seconds in '' | *[!0-9]*) echo "soak.sh: the duration must be a whole number of seconds" >&2; exit 2 ;; esac
case $seed in *[!0-9]*) echo "soak.sh: the seed must be a whole number" >&2; exit 2 ;; esac
command -v Xvfb >/dev/null || { echo "soak.sh: Xvfb is missing (make deps installs it)" >&2; exit 2; }
# One seed for the three runs, so that a run can be repeated with zelsoak --seed.
[[ -n $seed && $seed != 0 ]] || seed=$(( (RANDOM << 15 | RANDOM) + 1 ))

names=(memo controls everything)
args=(
    "--only memo"
    "--only spin-paste,spin-typing,spin-keys,spin-buttons,leave-field,shape-radio,gradient-list,check-box,box-round"
    "--trend-info"
)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "Soak: $seconds s of the demo's form under Xvfb, seed $seed, runs: ${names[*]}"
pids=()
for i in "${!names[@]}"; do
    # A fixed screen depth and size, and the real X platform rather than the offscreen one.
    # shellcheck disable=SC2086 # the arguments are words on purpose
    "$(dirname "$0")/on-xvfb.sh" env QT_QPA_PLATFORM=xcb \
        "$soak" --duration "$seconds" --seed "$seed" ${args[$i]} >"$out/${names[$i]}" 2>&1 &
    pids+=($!)
done
rc=0
: >"$log"
for i in "${!names[@]}"; do
    code=0
    wait "${pids[$i]}" || code=$?
    { echo "=== ${names[$i]} run (zelsoak --duration $seconds --seed $seed ${args[$i]}): exit $code"; cat "$out/${names[$i]}"; } >>"$log"
    echo
    echo "=== ${names[$i]} run: zelsoak --duration $seconds --seed $seed ${args[$i]}"
    # The report: from its heading on, without the second-by-second series.
    sed -n '/^zelsoak report/,$p' "$out/${names[$i]}" | grep -v '^  heap in use, each second'
    grep -h '^zelsoak: \(unexpected\|Qt says\)' "$out/${names[$i]}" || true
    (( code == 0 )) || rc=1
done
echo
(( rc == 0 )) && echo "Soak: PASS (all three runs)" || echo "Soak: FAIL (see the runs above)"
exit $rc
