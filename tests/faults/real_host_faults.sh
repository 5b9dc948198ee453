#!/usr/bin/env bash
# The real Grunzel under SDL's dummy video and audio drivers, driven by test input scripts
# (GRUNZEL_TEST_INPUT): a race with the quit prompt declined and then confirmed, the window
# closed at every phase, no audio device, and names typed with characters outside ASCII and
# control characters.
#   real_host_faults.sh PATH/TO/Grunzel CASE [ARGUMENT]
# CASE: race, close PHASE (name, choice, human, skill, instructions, race, prompt), close_all
# (every phase at once), close_intro,
# result (the window closed on the result screen, after a whole race: a minute), audio, names,
# pads, break.
set -u
source "$(dirname "$(realpath "$0")")/host_checks.sh"
shift

# The openings of tests/scripts/openings bring the game to each screen (see its README).
openings=$(dirname "$(realpath "$0")")/../scripts/openings
opening() {  # opening SCREEN...: the openings one after the other
  local screen
  for screen in "$@"; do cat "$openings/$screen.txt"; done
}
to_name=$(opening name)
to_choice=$(opening name choice)
to_human=$(opening name choice human_name)
to_skill=$(opening name choice skill)
to_instructions=$(opening name choice human_name instructions_after_name)
# A few seconds of a race with both players: Space for the lower pig, mouse buttons for the
# upper one, and the quit prompt opened and declined.
to_race="$(opening name choice human_name instructions_after_name race)
press space
wait 600
release space
button left down
wait 500
button left up
wait 300
press esc
wait 1500
release esc
press n
wait 300
release n
button right down
wait 700
button right up
tap space
wait 500"
to_prompt="$to_race
press esc
wait 1500
release esc"

# run NAME SCRIPT [VAR=VALUE...]: runs Grunzel in a folder of its own; sets code, err, dir.
run() {
  local name=$1 script=$2
  shift 2
  dir=$work/$name
  mkdir -p "$dir"
  printf '%s\n' "$script" >"$dir/input.txt"
  (cd "$dir" && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GRUNZEL_TEST_INPUT=input.txt "$@" \
    timeout 300 "$grunzel" >"$dir/out" 2>"$dir/err")
  code=$?
  err=$(cat "$dir/err")
}

case_race() {
  run race "$to_race
press esc
wait 1500
release esc
shot prompt
press y
wait 300
release y
wait-exit timeout=10000"
  check "race, prompt declined, then quit: exit 0" test "$code" -eq 0
  check "race: the script reached the quit" test -e "$dir/prompt.pix"
  check "race: nothing on standard error" test -z "$err"
  [ -z "$err" ] || echo "$err"
}

case_close() {  # case_close PHASE
  local phase=$1 var="to_$1"
  run "close-$phase" "${!var}
wait 300
shot before
close-window
wait-exit timeout=10000"
  check "window closed at $phase: exit 0" test "$code" -eq 0
  check "window closed at $phase: the script reached the close" test -e "$dir/before.png"
  check "window closed at $phase: nothing on standard error" test -z "$err"
}

# Every phase at once: each run mostly waits at wall time.
case_close_all() {
  local phase pids=()
  for phase in name choice human skill instructions race prompt; do
    (
      failed=0
      case_close "$phase"
      exit $failed
    ) >"$work/close-$phase.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  cat "$work"/close-*.log
}

# The game in a folder of its own, whose aaplay notes that it was started, with what, and what it
# said, then is the real player, playing the real animation.
case_close_intro() {
  check "the intro player is built ($bin/aaplay)" test -x "$bin/aaplay"
  check "the animation is built ($bin/grunzel.fli)" test -s "$bin/grunzel.fli"
  [ "$failed" -eq 0 ] || return
  local program=$work/program
  mkdir -p "$program"
  cp "$grunzel" "$program/Grunzel"
  ln -s "$bin/grunzel.fli" "$program/grunzel.fli"
  printf '#!/bin/sh\nprintf "%%s" "$1" >"%s/started"\nexec "%s" "$@" 2>"%s/player.err"\n' \
    "$program" "$bin/aaplay" "$program" >"$program/aaplay"
  chmod +x "$program/aaplay"
  grunzel=$program/Grunzel run close-intro "wait 300
close-window
wait-exit timeout=10000"
  check "window closed during the intro: exit 0" test "$code" -eq 0
  check "the intro player was started with the animation" \
    test "$(cat "$program/started" 2>/dev/null)" = "$program/grunzel.fli"
  check "the intro player played it without a word" test -e "$program/player.err" \
    -a ! -s "$program/player.err"
  check "nothing on standard error" test -z "$err"
}

case_result() {
  # The result screen waits for a key for ever. The computer at its highest skill jumps over
  # nearly every mud bath, so its pig reaches the finish in a minute and a half at most, even
  # with one step per 120 ms while the other pig is stuck.
  run close-result "$to_skill
press up
wait 4000
release up
wait-text 99% timeout=10000
press enter
wait 300
release enter
wait-text Press any key to start timeout=10000
tap space
wait-graphics timeout=10000
wait 150000
shot result
close-window
wait-exit timeout=10000"
  check "window closed on the result screen: exit 0" test "$code" -eq 0
  # The result screen's top row is background (index 0, turned blue); the race's is the white
  # border of its panel. Over it stand "THE RACE IS OVER" in yellow (index 14) in the top 100
  # rows and "CONGRATULATIONS !" in light green (index 10) in the bottom 100.
  check "the result screen's top row is background" cmp -s <(head -c 100 "$dir/result.pix") \
    <(head -c 100 /dev/zero)
  check "the result screen says the race is over" test "$(pixels_of 14 0 100)" -gt 0
  check "the result screen congratulates" test "$(pixels_of 10 380 100)" -gt 0
  [ "$failed" -eq 0 ] || cat "$dir/err"
}

# pixels_of INDEX FIRST_ROW ROWS: how many pixels of $dir/result.pix (640 a row, a palette index
# each) in those rows have that index.
pixels_of() {
  tail -c +$(($2 * 640 + 1)) "$dir/result.pix" | head -c $(($3 * 640)) |
    tr -cd "\\$(printf '%03o' "$1")" | wc -c
}

case_audio() {
  local driver
  for driver in no-such-driver disk; do
    run "audio-$driver" "$to_name
shot running
close-window
wait-exit timeout=10000" SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=/nonexistent/folder/audio.raw
    check "no audio device ($driver): the game runs" test "$code" -eq 0 -a -e "$dir/running.txt"
    check "no audio device ($driver): one warning line" test "$(wc -l <<<"$err")" -eq 1
    check "no audio device ($driver): it says so" grep -q "no audio device" <<<"$err"
  done
}

case_names() {
  # Letters outside ASCII arrive as text input, a character code page 437 lacks (the euro sign)
  # not at all; Ctrl+A and the smiley both arrive as character 1, a control code that the line
  # input does not keep; the line input stops at 126 characters.
  local long
  long=$(printf 'x%.0s' $(seq 130))
  run names "$to_name
type zoë
press ctrl
tap a
release ctrl
type ☺ß€é
wait 300
shot short
tap enter
wait-text HIGHLITED timeout=10000
press h
wait 300
release h
wait-text Player 2, enter your name timeout=10000
type $long
wait 300
shot long
close-window
wait-exit timeout=10000"
  check "names: exit 0" test "$code" -eq 0
  check "names: shown as code page 437 characters" \
    grep -q "enter your name (12 symbols restriction) zoëßé *$" "$dir/short.txt"
  check "names: 126 characters kept of 130" \
    test "$(head -n 25 "$dir/long.txt" | tr -cd x | wc -c)" -eq 126
}

case_pads() {
  # A pad without a known mapping gets one warning line however often it is used, and an
  # unplugged pad's held button is let go; a flood of button changes does not stall the game.
  local flood=""
  for _ in $(seq 200); do flood="$flood
pad 2 button a down
pad 2 button a up"; done
  run pads "pad 1 connect unmapped
pad 2 connect
$to_name
pad 1 button a down
wait 100
pad 1 button a up
pad 1 button b down
pad 1 disconnect
pad 1 connect unmapped
$flood
shot still_running
close-window
wait-exit timeout=10000"
  check "pads: exit 0" test "$code" -eq 0
  check "pads: the game went on" test -e "$dir/still_running.txt"
  # Plugged in twice, one model: one warning line in the run.
  check "pads: one warning line for an unmapped pad model" \
    test "$(grep -c 'has no known mapping' <<<"$err")" -eq 1
  check "pads: nothing else on standard error" test "$(wc -l <<<"$err")" -eq 1
}

case_break() {
  run break "$to_skill
tap break
wait-exit timeout=10000"
  check "Ctrl+Break: exit 255" test "$code" -eq 255
  check "Ctrl+Break: the last line says so" \
    test "$(tail -n 1 <<<"$err")" = "ended by Ctrl+Break (exit code 255)"
  check "Ctrl+Break: the screen's line before it, without the console's ^C" \
    bash -c '[ "$(wc -l <<<"$1")" -ge 2 ] && ! grep -qF "^C" <<<"$1"' _ "$err"
}

"case_$1" "${@:2}"
exit $failed
