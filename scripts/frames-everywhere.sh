#!/usr/bin/env bash
# The same credits frames on every platform: zelrender draws a fixed set of frames in each
# build given (x86-64, arm64 under qemu-user, i386, Windows under Wine), and the pixels of each
# frame (decoded, so that the PNG encoder's own choices do not count) are compared by checksum.
#
#   scripts/frames-everywhere.sh [NAME=BUILD_DIR]...
#
# Default: native=build arm64=build-arm64 i386=build-i386 windows=build-windows, those that
# hold a zelrender. The cases without text must agree bit for bit (exit 1 otherwise); the
# cases with text are compared and reported too: they agree where the builds draw text with
# the same font engine and the same faces.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
out="${FRAMES_OUT:-$root/build-frames}"

command -v convert >/dev/null || { echo "frames-everywhere: ImageMagick's convert is missing (Debian: imagemagick)" >&2; exit 2; }

builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(native="$root/build" arm64="$root/build-arm64" i386="$root/build-i386"
                                   windows="$root/build-windows")

# name | text? | zelrender arguments (the frame count is added per frame)
cases=(
  "random-shapes|no|credits --seed 11 --set ZelCreditsOn=False --set ZelNumber=5 --set ZelShape=shRandom"
  "diagonal-45-bands|no|credits --seed 3 --set ZelCreditsOn=False --set ZelNumber=0 --set ZelGradStyle=gsDiag1Middle --set ZelMaxGradBands=45 --set ZelFromColor=clRed --set ZelToColor=clNavy"
  "pies-1000x37|no|credits --seed 5 --size 1000x37 --set ZelCreditsOn=False --set ZelShape=shPie --set ZelNumber=5"
  "rising-text|yes|credits --seed 9 --set ZelCreditStyle=csNormal --set ZelNumber=2"
  "shrinking-text|yes|credits --seed 9 --set ZelCreditStyle=csShrink --set ZelNumber=0"
)
frames=(1 20 40 77 120)

# The command that runs a build's zelrender.
runner_for() {
  local dir=$1
  if [ -x "$dir/bin/zelrender.exe" ] && [ -x "$dir/wine-run.sh" ]; then
    echo "$dir/wine-run.sh $dir/bin/zelrender.exe"
  elif [ -x "$dir/tools/zelrender/zelrender" ]; then
    local emulator
    emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$dir/CMakeCache.txt" 2>/dev/null | tr ';' ' ')
    echo "$emulator $dir/tools/zelrender/zelrender"
  fi
}

names=() runners=()
for b in "${builds[@]}"; do
  name=${b%%=*} dir=${b#*=}
  runner=$(runner_for "$dir")
  if [ -z "$runner" ]; then echo "frames-everywhere: $name: no zelrender in $dir, left out"; continue; fi
  names+=("$name") runners+=("$runner")
done
[ ${#names[@]} -ge 2 ] || { echo "frames-everywhere: fewer than two builds to compare" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out"
# Pixels: 8-bit RGBA, straight from the PNG.
pixels_sum() { convert "$1" -depth 8 rgba:- | sha256sum | cut -c1-16; }

bad=0 text_same=0 text_all=0
printf '%-20s %5s' case frame
printf ' %-17s' "${names[@]}"
echo
for c in "${cases[@]}"; do
  IFS='|' read -r cname text args <<<"$c"
  for f in "${frames[@]}"; do
    sums=()
    for i in "${!names[@]}"; do
      png="$out/${names[$i]}-$cname-$f.png"
      # shellcheck disable=SC2086 # the runner and the arguments are words on purpose
      if QT_QPA_PLATFORM=offscreen ${runners[$i]} $args --frames "$f" -o "$png" >/dev/null 2>"$png.log"; then
        sums+=("$(pixels_sum "$png")")
      else
        sums+=("failed")
      fi
    done
    verdict=same
    for s in "${sums[@]}"; do [ "$s" = "${sums[0]}" ] && [ "$s" != failed ] || verdict=DIFFERS; done
    printf '%-20s %5d' "$cname" "$f"
    printf ' %-17s' "${sums[@]}"
    echo " $verdict"
    if [ "$text" = no ]; then
      [ "$verdict" = same ] || bad=1
    else
      text_all=$((text_all + 1))
      [ "$verdict" = same ] && text_same=$((text_same + 1))
    fi
  done
done
echo
echo "frames-everywhere: builds compared: ${names[*]}"
echo "frames-everywhere: frames without text: $([ $bad = 0 ] && echo 'all the same' || echo 'SOME DIFFER')"
echo "frames-everywhere: frames with text: $text_same of $text_all the same"
exit $bad
