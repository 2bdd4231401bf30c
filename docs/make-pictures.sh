#!/usr/bin/env bash
# Makes the README's pictures in docs/img with zelrender, the same way every time (fixed
# seeds). Usage: docs/make-pictures.sh [path/to/zelrender]   (make docs builds it first)
set -euo pipefail
cd "$(dirname "$0")/.."
zr=${1:-${ZELRENDER:-build/tools/zelrender/zelrender}}
out=docs/img
mkdir -p "$out"
[ -x "$zr" ] || { echo "zelrender not found at $zr (run: make build)" >&2; exit 1; }

run() { echo "zelrender $*"; "$zr" "$@"; }

# The demo window as the user sees it, three seconds into the animation.
run form --seed 1 --frames 150 -o "$out/demo-window.png"

# The eight gradient layouts, yellow to blue, without shapes or text.
for style in gsUpDown gsRightLeft gsUpLeftDownRight gsUpRightDownLeft \
             gsHorizMiddle gsVertMiddle gsDiag1Middle gsDiag2Middle; do
  run credits --size 200x80 --set ZelNumber=0 --set ZelCreditsOn=False \
    --set ZelFromColor=clYellow --set ZelToColor=clBlue --set ZelGradStyle=$style \
    -o "$out/gradient-$style.png"
done

# The five shape kinds, five shapes each, over the panel's own grey gradient.
for shape in shEllipse shPie shPolygon shRndRectangle shRectangle; do
  run credits --size 200x100 --seed 7 --frames 8 --set ZelNumber=5 --set ZelCreditsOn=False \
    --set ZelShape=$shape -o "$out/shape-$shape.png"
done

# The two text styles: lines rising at one size, and lines shrinking as they rise.
lines=(--set "ZelCredits.Strings=('Zel Credits' '' 'rising lines' 'over a gradient' '' 'the end')")
for style in csNormal csShrink; do
  run credits --size 274x160 --seed 2 --frames 130 --set ZelNumber=0 "${lines[@]}" \
    --set ZelFromColor=clRed --set ZelToColor=clBlack --set 'Font.Color=clAqua' \
    --set Font.Size=14 --set ZelFromSize=24 --set ZelToSize=6 \
    --set ZelCreditStyle=$style -o "$out/text-$style.png"
done

# The demo's two vertical labels: read downwards with the shadow to the right, and read
# upwards with the shadow to the left.
run label --set Font.Color=clBlack --set ZelDirection=drDown --set ZelShadow=True \
  --set ZelShadowColor=clRed -o "$out/label-down.png"
run label --set Font.Color=clBlack --set ZelDirection=drUp --set ZelShadow=True \
  --set ZelShadowColor=clRed --set ZelShadowDirection=sdLeft -o "$out/label-up.png"
