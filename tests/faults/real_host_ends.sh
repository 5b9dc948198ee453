#!/usr/bin/env bash
# The real Grunzel ends honestly, under SDL's dummy drivers with scripted input
# (GRUNZEL_TEST_INPUT): with an intro player that ignores SIGTERM it still ends within a short
# grace when its window is closed or a SIGHUP comes, and the player goes with it; started in a
# folder that was removed it runs, and only a shot or a screenshot (Ctrl+F5) says it cannot be
# written there; a test input
# that is a directory is one line and exit 2.
#   real_host_ends.sh PATH/TO/Grunzel CASE   (CASE: stubborn_close, stubborn_hangup, no_folder,
#                                            input_directory)
set -u
source "$(dirname "$(realpath "$0")")/host_checks.sh"
case=$2
gone() {  # gone PID: the process has ended (or is a zombie)
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
  [ -z "$state" ] || [ "$state" = Z ]
}

# A copy of the game whose intro player ignores SIGTERM and never ends; it leaves its id.
stubborn_game() {
  mkdir -p "$work/game"
  cp "$grunzel" "$work/game/Grunzel"
  cp "$bin/grunzel.fli" "$work/game/" 2>/dev/null || : >"$work/game/grunzel.fli"
  printf '#!/bin/sh\necho $$ > "%s/player.pid"\ntrap "" TERM\nexec sleep 60\n' "$work" \
    >"$work/game/aaplay"
  chmod +x "$work/game/aaplay" "$work/game/Grunzel"
}
await_player() {
  for _ in $(seq 100); do
    [ -s "$work/player.pid" ] && return 0
    sleep 0.1
  done
  return 1
}

# start SCRIPT: Grunzel in the background (pid in $game_pid), its test input SCRIPT.
start() {
  printf '%s\n' "$1" >"$work/input.txt"
  (cd "$work" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    GRUNZEL_TEST_INPUT="$work/input.txt" "$work/game/Grunzel" >"$work/out" 2>"$work/err") &
  game_pid=$!
}
# ended_within SECONDS: Grunzel has ended by then; its status in $code.
ended_within() {
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      code=$?
      return 0
    fi
    sleep 0.1
  done
  kill -KILL "$game_pid" 2>/dev/null
  return 1
}

case "$case" in
  stubborn_close)
    stubborn_game
    start "wait 3000
close-window"
    check "the player started" await_player
    check "closing the window ends the game within the grace" ended_within 8
    check "exit 0" test "${code:-1}" -eq 0
    check "the player is gone" gone "$(cat "$work/player.pid")"
    ;;
  stubborn_hangup)
    stubborn_game
    start "wait 60000"
    check "the player started" await_player
    kill -HUP "$game_pid"
    check "SIGHUP ends the game within the grace" ended_within 8
    check "the player is gone" gone "$(cat "$work/player.pid")"
    ;;
  no_folder)
    mkdir -p "$work/gone"
    printf '%s\n' "wait-text Player 1, enter your name timeout=20000
shot name
press ctrl
tap f5
release ctrl
wait 200
close-window" >"$work/input.txt"
    (cd "$work/gone" && rmdir "$work/gone" && exec env SDL_VIDEODRIVER=dummy \
      SDL_AUDIODRIVER=dummy GRUNZEL_TEST_INPUT="$work/input.txt" \
      XDG_PICTURES_DIR="$work/pictures" timeout 60 "$grunzel" >"$work/out" 2>"$work/err")
    code=$?
    check "runs without its starting folder and exits 0 (not an abort)" test "$code" -eq 0
    check "the shot says why it is not written" grep -q "cannot write shot name: the folder" \
      "$work/err"
    # A screenshot goes to the pictures folder, so it needs no starting folder.
    check "Ctrl+F5 saves into the pictures folder" grep -q "Screenshot saved to $work/pictures/" \
      "$work/out"
    check "and the picture is there" test -s "$(ls "$work"/pictures/*.png 2>/dev/null | head -n 1)"
    ;;
  input_directory)
    (cd "$work" && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GRUNZEL_TEST_INPUT="$work" \
      timeout 60 "$grunzel" >"$work/out" 2>"$work/err")
    code=$?
    check "a directory as test input: exit 2" test "$code" -eq 2
    check "one line" test "$(wc -l <"$work/err")" -eq 1
    ;;
  *)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
[ "$failed" -eq 0 ] || {
  echo "--- stderr:"
  cat "$work/err" 2>/dev/null
}
exit "$failed"
