#!/usr/bin/env bash
# Processor time and memory of the real game under Xvfb and SDL's dummy audio driver, each phase
# measured side by side with bench/bare_window (a bare SDL2 window presenting a 640x480 texture
# as often as the game presents in that phase) and reported as a ratio to it: 20 s at the setup
# screen's name prompt, 20 s of a race (the test input of GRUNZEL_TEST_INPUT gets there), and the
# start-up to the first frame. Goals: the prompt at most 1.2 times the bare window, the race 1.5
# times, the start-up 1.05 times; resident memory under 40 MiB.
#   bench/cpu.sh [BUILD_DIR]     default: build (Grunzel and bare_window built there if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build}")
if [ ! -x "$build/bin/Grunzel" ] || [ ! -x "$build/bin/bare_window" ]; then
  cmake -S . -B "$build" -G Ninja -DGRUNZEL_BENCH=ON >/dev/null
  cmake --build "$build" --target Grunzel aaplay bare_window
fi
grunzel=$build/bin/Grunzel
bare=$build/bin/bare_window
readonly SECONDS_MEASURED=20
readonly SECONDS_FOR_RATE=3
readonly STARTUP_RUNS=7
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
export DISPLAY=$display SDL_AUDIODRIVER=dummy
# Settings of a player's own do not count here.
export XDG_CONFIG_HOME=$work/config

# The openings of the tests bring the game to the prompt and into a race.
openings=tests/scripts/openings
to_prompt=$(cat "$openings/name.txt")
to_race=$(cat "$openings"/{name,choice,skill,instructions_after_skill,race}.txt)

# Processor time of a process so far, in nanoseconds (the scheduler's own count).
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
# Presents the game made so far, from its frame log.
presents() { awk '$1 == "presents" {n = $2} END {print n + 0}' "$1"; }
now_ns() { date +%s%N; }

# measure NAME SCRIPT: runs the game through SCRIPT (its shot marks the moment the phase is
# reached), takes the game's presents a second, starts the bare window at that rate, then
# samples both processes' processor time over the same SECONDS_MEASURED.
measure() {
  local name=$1 script=$2
  printf '%s\nshot %s-reached\nwait %d\nclose-window\n' "$script" "$name" \
    "$(((SECONDS_MEASURED + SECONDS_FOR_RATE + 4) * 1000))" >"$work/$name.txt"
  (cd "$work" && GRUNZEL_TEST_INPUT=$name.txt GRUNZEL_FRAME_LOG=$work/$name.frames \
    exec "$grunzel" >"$work/$name.out" 2>&1) &
  local pid=$!
  for _ in $(seq 600); do
    [ -e "$work/$name-reached.png" ] && break
    sleep 0.1
  done
  [ -e "$work/$name-reached.png" ] || { echo "bench/cpu.sh: $name was not reached" >&2; exit 1; }
  local p0 p1
  p0=$(presents "$work/$name.frames")
  sleep "$SECONDS_FOR_RATE"
  p1=$(presents "$work/$name.frames")
  local rate
  rate=$(awk -v n=$((p1 - p0)) -v s="$SECONDS_FOR_RATE" 'BEGIN { r = n / s; print (r < 1 ? 1 : r) }')
  "$bare" "$rate" $((SECONDS_MEASURED + 2)) >/dev/null &
  local bare_pid=$!
  sleep 1
  local g0 b0 t0 q0
  g0=$(cpu_ns "$pid"); b0=$(cpu_ns "$bare_pid"); t0=$(now_ns); q0=$(presents "$work/$name.frames")
  sleep "$SECONDS_MEASURED"
  local g1 b1 t1 q1
  g1=$(cpu_ns "$pid"); b1=$(cpu_ns "$bare_pid"); t1=$(now_ns); q1=$(presents "$work/$name.frames")
  local rss_kb
  rss_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  wait "$pid" || true
  wait "$bare_pid" || true
  awk -v name="$name" -v g=$((g1 - g0)) -v b=$((b1 - b0)) -v t=$((t1 - t0)) \
    -v presents=$((q1 - q0)) -v rss=$((rss_kb / 1024)) 'BEGIN {
      printf "%-8s Grunzel %5.2f %% of one core, bare window %5.2f %%: %.2f times; %.1f presents a second; resident at most %d MiB\n",
        name, 100 * g / t, 100 * b / t, g / b, presents * 1e9 / t, rss }'
}

# first_frame_ms LOG START_NS: milliseconds from START_NS to the "first frame at" line in LOG.
first_frame_ms() {
  for _ in $(seq 200); do
    grep -q '^first frame at ' "$1" 2>/dev/null && break
    sleep 0.02
  done
  awk -v start="$2" '$1 == "first" { printf "%.1f", ($4 - start) / 1e6; exit }' "$1"
}

# Start-up: the time from starting each program to its first present, alternately, the median
# of STARTUP_RUNS each. The game closes its window at once (its intro does not start).
startup() {
  printf 'close-window\n' >"$work/close.txt"
  local game_ms=() bare_ms=()
  for i in $(seq "$STARTUP_RUNS"); do
    local start
    start=$(now_ns)
    (cd "$work" && GRUNZEL_TEST_INPUT=close.txt GRUNZEL_FRAME_LOG=$work/start$i.frames \
      exec "$grunzel" >/dev/null 2>&1) &
    local pid=$!
    game_ms+=("$(first_frame_ms "$work/start$i.frames" "$start")")
    wait "$pid" || true
    start=$(now_ns)
    "$bare" 10 0.3 >"$work/bare$i.out" &
    pid=$!
    bare_ms+=("$(first_frame_ms "$work/bare$i.out" "$start")")
    wait "$pid" || true
  done
  local game bare_median
  game=$(printf '%s\n' "${game_ms[@]}" | sort -n | sed -n "$(((STARTUP_RUNS + 1) / 2))p")
  bare_median=$(printf '%s\n' "${bare_ms[@]}" | sort -n | sed -n "$(((STARTUP_RUNS + 1) / 2))p")
  awk -v g="$game" -v b="$bare_median" 'BEGIN {
      printf "start-up Grunzel %.1f ms to its first frame, bare window %.1f ms: %.2f times\n", g, b, g / b }'
}

measure prompt "$to_prompt"
measure race "$to_race"
startup
