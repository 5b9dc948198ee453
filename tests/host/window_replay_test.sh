#!/usr/bin/env bash
# Replays of the window's real play: each script of replays/ plays in Grunzel at wall time (its
# test input, SDL's dummy drivers) with --record; grunzel-sim replays the recording, and gives
# the window's exit code, shots, fm.csv and tones.csv byte for byte.
#   window_replay_test.sh PATH/TO/Grunzel PATH/TO/grunzel-sim
set -u
grunzel=$(realpath "$1")
sim=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for script in "$here"/replays/*.txt; do
  name=$(basename "$script" .txt)
  mkdir -p "$work/$name/window"
  (cd "$work/$name/window" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    GRUNZEL_TEST_INPUT="$script" GRUNZEL_TEST_SOUND_LOGS=. \
    timeout 120 "$grunzel" --record ../replay.txt >/dev/null 2>&1)
  window_code=$?
  "$sim" --out "$work/$name/sim" "$work/$name/replay.txt" >/dev/null 2>&1
  sim_code=$?
  problems=()
  [ "$window_code" = "$sim_code" ] || problems+=("exit code $window_code in the window, $sim_code in the replay")
  compared=0
  for file in "$work/$name/window"/*; do
    base=$(basename "$file")
    case "$base" in *.png | *.txt | *.pix | fm.csv | tones.csv) ;; *) continue ;; esac
    if cmp -s "$file" "$work/$name/sim/$base"; then
      compared=$((compared + 1))
    else
      problems+=("$base differs")
    fi
  done
  [ "$compared" -ge 3 ] || problems+=("only $compared files alike")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $name ($compared files alike)"
  else
    echo "FAILED: $name: ${problems[*]}"
    failed=1
  fi
done
exit $failed
