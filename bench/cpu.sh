#!/usr/bin/env bash
# Processor time and memory of the real game under Xvfb and SDL's dummy audio driver, each phase
# measured side by side with bench/bare_window and reported as a ratio to it: 20 s at the setup
# screen's name prompt, 20 s of a race (the test input of GRUNZEL_TEST_INPUT gets there), and the
# start-up to the first frame (and 20 s at the prompt with a gamepad plugged in, without a
# goal). Two bare windows run beside the game, each presenting a 640x480
# texture as often as the game presents in that phase; one of them also plays silence through an
# SDL audio device of the game's format and buffer size, which is SDL's own share of sounding.
# A phase's goal is against the bare window that does the host's work of that phase: at the
# prompt the game's audio device sleeps, so the one without sound; a race sounds a step tick at
# every drawing of a pig, so the one that also sounds. Goals: the prompt at most 1.2 times its
# bare window, the race 1.5 times, the start-up 1.05 times; resident memory under 40 MiB.
# Exits 1 when a goal is missed or a program measured does not end with 0, after every figure.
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
readonly RESIDENT_GOAL_MIB=40
readonly STARTUP_GOAL=1.05
# What went wrong, a line each: goals missed, programs that did not end with 0.
faults=()
# ended NAME PID: waits for a program measured and notes an exit code other than 0.
ended() {
  local code=0
  wait "$2" || code=$?
  [ "$code" -eq 0 ] || faults+=("$1 ended with exit code $code")
}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. tools/xvfb.sh
start_xvfb 1280x1024 || { echo "bench/cpu.sh: no X server of its own" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
# Settings of a player's own do not count here.
export XDG_CONFIG_HOME=$work/config

# The openings of the tests bring the game to the prompt and into a race.
openings=tests/scripts/openings
to_prompt=$(cat "$openings/name.txt")
to_race=$(cat "$openings"/{name,choice,skill,instructions_after_skill,race}.txt)

# Processor time of a process so far, all its threads (window, game, audio), in nanoseconds
# (the scheduler's own count).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.0f\n", ns}'; }
# Each thread's processor time so far: "TID NAME NS" a line (the window's thread has the
# process's own id).
thread_ns() {
  for task in /proc/"$1"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" "$(awk '{print $1}' "$task/schedstat")"
  done 2>/dev/null
}
# Presents a program made so far and SDL's tick count then (ms), from its frame log.
presents() { awk '$1 == "presents" {n = $2; t = $4} END {print n + 0, t + 0}' "$1"; }
now_ns() { date +%s%N; }

# measure NAME SCRIPT REFERENCE GOAL: runs the game through SCRIPT (its shot marks the moment
# the phase is reached), starts the bare windows following the game's presents a second (from
# its frame log), then samples the processes' processor time over the same SECONDS_MEASURED.
# REFERENCE (silent or sounding) names the bare window that GOAL is against.
measure() {
  local name=$1 script=$2 reference=$3 goal=$4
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
  "$bare" --follow "$work/$name.frames" $((SECONDS_MEASURED + SECONDS_FOR_RATE + 1)) \
    >"$work/$name.bare" &
  local bare_pid=$!
  "$bare" --with-audio --follow "$work/$name.frames" $((SECONDS_MEASURED + SECONDS_FOR_RATE + 1)) \
    >"$work/$name.bare-audio" &
  local audio_pid=$!
  # The bare window follows a second behind; both run a while before they are measured.
  sleep "$SECONDS_FOR_RATE"
  local n0 ms0 n1 ms1 m0 bms0 m1 bms1 g0 b0 t0 g1 b1 t1
  local a0 a1
  g0=$(cpu_ns "$pid"); b0=$(cpu_ns "$bare_pid"); a0=$(cpu_ns "$audio_pid"); t0=$(now_ns)
  thread_ns "$pid" >"$work/$name.t0"
  read -r n0 ms0 < <(presents "$work/$name.frames")
  read -r m0 bms0 < <(presents "$work/$name.bare")
  sleep "$SECONDS_MEASURED"
  g1=$(cpu_ns "$pid"); b1=$(cpu_ns "$bare_pid"); a1=$(cpu_ns "$audio_pid"); t1=$(now_ns)
  thread_ns "$pid" >"$work/$name.t1"
  read -r n1 ms1 < <(presents "$work/$name.frames")
  read -r m1 bms1 < <(presents "$work/$name.bare")
  local rss_kb
  rss_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  ended "Grunzel ($name)" "$pid"
  ended "bare_window ($name)" "$bare_pid"
  ended "bare_window --with-audio ($name)" "$audio_pid"
  local verdict
  verdict=$(awk -v name="$name" -v g=$((g1 - g0)) -v b=$((b1 - b0)) -v a=$((a1 - a0)) -v t=$((t1 - t0)) \
    -v presents=$((n1 - n0)) -v ms=$((ms1 - ms0)) -v bare=$((m1 - m0)) -v bare_ms=$((bms1 - bms0)) \
    -v rss=$((rss_kb / 1024)) -v reference="$reference" -v goal="$goal" \
    -v resident_goal="$RESIDENT_GOAL_MIB" 'BEGIN {
      printf "%-8s Grunzel %5.2f %% of one core; presents a second: Grunzel %.1f, bare window %.1f; resident at most %d MiB\n",
        name, 100 * g / t, (ms > 0 ? 1000 * presents / ms : 0),
        (bare_ms > 0 ? 1000 * bare / bare_ms : 0), rss
      silent = sprintf("to the bare window without sound (%5.2f %%): %.2f times", 100 * b / t, g / b)
      sounding = sprintf("to the bare window that also sounds (%5.2f %%): %.2f times", 100 * a / t, g / a)
      if (reference == "sounding") { first = sounding; second = silent }
      else { first = silent; second = sounding }
      printf "         %s, %s\n         %s\n", first, (goal == "" ? "no goal" : "goal " goal), second
      ratio = reference == "sounding" ? g / a : g / b
      if (goal != "" && ratio > goal) printf "missed: %s %.2f times its bare window, goal %s\n", name, ratio, goal
      if (rss >= resident_goal) printf "missed: %s resident %d MiB, goal under %d MiB\n", name, rss, resident_goal }')
  printf '%s\n' "$verdict" | grep -v '^missed: '
  while read -r line; do faults+=("${line#missed: }"); done < <(grep '^missed: ' <<<"$verdict")
  # Where the game's time went, thread by thread.
  awk -v pid="$pid" -v t=$((t1 - t0)) 'NR == FNR { before[$1] = $3; next }
      { name = $1 == pid ? "window" : $2; spent[name] += $3 - before[$1] }
      END { line = ""; for (n in spent) line = line sprintf(" %s %.2f %%,", n, 100 * spent[n] / t)
            print "         threads:" substr(line, 1, length(line) - 1) }' \
    "$work/$name.t0" "$work/$name.t1"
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
# of STARTUP_RUNS each. The game closes its window half a second later.
startup() {
  printf 'wait 500\nclose-window\n' >"$work/close.txt"
  local game_ms=() bare_ms=()
  for i in $(seq "$STARTUP_RUNS"); do
    local start
    start=$(now_ns)
    (cd "$work" && GRUNZEL_TEST_INPUT=close.txt GRUNZEL_FRAME_LOG=$work/start$i.frames \
      exec "$grunzel" >/dev/null 2>&1) &
    local pid=$!
    game_ms+=("$(first_frame_ms "$work/start$i.frames" "$start")")
    ended "Grunzel (start-up $i)" "$pid"
    start=$(now_ns)
    "$bare" 10 0.3 >"$work/bare$i.out" &
    pid=$!
    bare_ms+=("$(first_frame_ms "$work/bare$i.out" "$start")")
    ended "bare_window (start-up $i)" "$pid"
  done
  local game bare_median
  game=$(printf '%s\n' "${game_ms[@]}" | sort -n | sed -n "$(((STARTUP_RUNS + 1) / 2))p")
  bare_median=$(printf '%s\n' "${bare_ms[@]}" | sort -n | sed -n "$(((STARTUP_RUNS + 1) / 2))p")
  awk -v g="$game" -v b="$bare_median" -v goal="$STARTUP_GOAL" 'BEGIN {
      printf "start-up Grunzel %.1f ms to its first frame, bare window %.1f ms: %.2f times, goal %s\n", g, b, g / b, goal }'
  if [ -z "$game" ] || [ -z "$bare_median" ] ||
    ! awk -v g="$game" -v b="$bare_median" -v goal="$STARTUP_GOAL" 'BEGIN { exit !(b > 0 && g / b <= goal) }'; then
    faults+=("start-up ${game:-?} ms to the bare window's ${bare_median:-?} ms, goal $STARTUP_GOAL times")
  fi
}

[ "${CPU_ONLY_STARTUP:-}" ] || measure prompt "$to_prompt" silent 1.2
[ "${CPU_ONLY_STARTUP:-}" ] || measure race "$to_race" sounding 1.5
# With a pad plugged in the window reads it every few milliseconds, which a bare window does
# not: a figure without a goal.
[ "${CPU_ONLY_STARTUP:-}" ] || measure prompt-pad "$to_prompt"$'\npad 1 connect' silent ''
startup
if [ ${#faults[@]} -gt 0 ]; then
  printf 'bench/cpu.sh: %s\n' "${faults[@]}" >&2
  exit 1
fi
