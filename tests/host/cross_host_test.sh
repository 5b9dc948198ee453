#!/usr/bin/env bash
# The same scripts through both hosts: grunzel-sim, and Grunzel under SDL's dummy drivers with
# the script as its test input. Every shot (its .txt or .pix dump and its .png) must be equal
# byte for byte: what the tests see in the simulator is what a player sees in the window. A
# script's line "# opening: SCREEN..." puts those openings of tests/scripts/openings first.
#   cross_host_test.sh PATH/TO/grunzel-sim PATH/TO/Grunzel SCRIPT...
set -u
sim=$(realpath "$1")
grunzel=$(realpath "$2")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The race seeds its track from the time of day: both hosts read the same one.
export GRUNZEL_TEST_TIME_OF_DAY=1000000000
openings=$(dirname "$(realpath "$0")")/../scripts/openings
failed=0
for body in "$@"; do
  name=$(basename "$body" .txt)
  dir=$work/$name
  mkdir -p "$dir/sim" "$dir/real"
  script=$dir/script.txt
  : >"$script"
  for screen in $(sed -n 's/^# opening: //p' "$body"); do cat "$openings/$screen.txt" >>"$script"; done
  cat "$body" >>"$script"
  "$sim" --out "$dir/sim" "$script" >"$dir/sim.out" 2>&1
  sim_code=$?
  (cd "$dir/real" && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    GRUNZEL_TEST_INPUT="$script" timeout 300 "$grunzel" >"$dir/real.out" 2>&1)
  real_code=$?
  if [ "$sim_code" -ne 0 ] || [ "$real_code" -ne 0 ]; then
    echo "FAILED: $name: grunzel-sim ended with $sim_code, Grunzel with $real_code"
    cat "$dir/sim.out" "$dir/real.out"
    failed=1
    continue
  fi
  shots=$(cd "$dir/sim" && ls -- *.txt *.pix *.png 2>/dev/null)
  if [ -z "$shots" ]; then
    echo "FAILED: $name: no shots"
    failed=1
  fi
  if [ "$shots" != "$(cd "$dir/real" && ls -- *.txt *.pix *.png 2>/dev/null)" ]; then
    echo "FAILED: $name: the hosts wrote different files"
    failed=1
  fi
  for shot in $shots; do
    if cmp -s "$dir/sim/$shot" "$dir/real/$shot"; then
      echo "ok: $name: $shot"
    else
      echo "FAILED: $name: $shot differs between grunzel-sim and Grunzel"
      failed=1
    fi
  done
done
exit $failed
