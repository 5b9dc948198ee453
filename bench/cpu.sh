#!/usr/bin/env bash
# Processor time and memory of the real game, measured with /usr/bin/time -v under Xvfb and
# SDL's dummy audio driver: 20 s at the setup screen's name prompt, and 20 s of a race (the
# test input of GRUNZEL_TEST_INPUT gets there). Goals: under 2 % of one core at the prompt,
# under 10 % in a race, resident memory under 40 MiB.
#   bench/cpu.sh [PATH/TO/Grunzel]     default: build/bin/Grunzel (built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
grunzel=$(realpath "${1:-build/bin/Grunzel}")
if [ ! -x "$grunzel" ]; then
  cmake -S . -B build -G Ninja >/dev/null
  cmake --build build --target Grunzel
fi
readonly SECONDS_MEASURED=20
work=$(mktemp -d)
display=
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
for n in $(seq 50 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=:$n
    break
  fi
done
[ -n "$display" ] || { echo "bench/cpu.sh: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# The openings of the tests bring the game to the prompt and into a race.
openings=tests/scripts/openings
to_prompt=$(cat "$openings/name.txt")
to_race=$(cat "$openings"/{name,choice,skill,instructions_after_skill,race}.txt)

# measure NAME SCRIPT: runs the game through SCRIPT (the script's shot marks the moment the
# phase is reached), then samples the game's own processor time over the next SECONDS_MEASURED
# and its peak resident memory (from /proc), and reports them with the figures of time -v for
# the whole run.
measure() {
  local name=$1 script=$2
  printf '%s\nshot %s-reached\nwait %d\nclose-window\n' "$script" "$name" \
    "$((SECONDS_MEASURED * 1000 + 2000))" >"$work/$name.txt"
  (cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy GRUNZEL_TEST_INPUT=$name.txt \
    /usr/bin/time -v -o "$work/$name.time" "$grunzel" >"$work/$name.out" 2>&1) &
  local runner=$! pid=
  for _ in $(seq 100); do
    pid=$(pgrep -n -P "$(pgrep -n -P "$runner" || true)" -x Grunzel 2>/dev/null ||
          pgrep -n -P "$runner" -x Grunzel 2>/dev/null || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  for _ in $(seq 600); do
    [ -e "$work/$name-reached.png" ] && break
    sleep 0.1
  done
  [ -e "$work/$name-reached.png" ] || { echo "bench/cpu.sh: $name was not reached" >&2; exit 1; }
  local ticks=$(getconf CLK_TCK) before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$SECONDS_MEASURED"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local own_rss_kb
  own_rss_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  wait "$runner" || true
  local phase_pct
  phase_pct=$(awk -v t=$((after - before)) -v hz="$ticks" -v s="$SECONDS_MEASURED" \
    'BEGIN { printf "%.1f", 100 * t / hz / s }')
  local whole_pct rss_kb
  whole_pct=$(sed -n 's/.*Percent of CPU this job got: //p' "$work/$name.time")
  rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$name.time")
  # The whole run's figures from time -v include the intro player, a child of the game.
  printf '%-7s %5s %% of one core, resident at most %d MiB; whole run with the intro: %s, %d MiB\n' \
    "$name" "$phase_pct" "$((own_rss_kb / 1024))" "$whole_pct" "$((rss_kb / 1024))"
}

measure prompt "$to_prompt"
measure race "$to_race"
