#!/usr/bin/env bash
# Where the game's window and its intro's open and what is remembered of them, as the X server
# shows it (Xvfb with openbox): a scale larger than the screen and remembered sizes beyond it
# open within the screen and are remembered so; F11 in the intro carries over to the game's
# window both ways; both windows are one program's (one window class); a screenshot's path is
# shown in the title. The intro player on its own fits what it is handed too.
#   placement_test.sh PATH/TO/Grunzel
set -u
. "${XVFB_SH:-$(dirname "$0")/../../tools/xvfb.sh}"
grunzel=$(realpath "$1")
readonly SCREEN_W=1366 SCREEN_H=768
. "$(dirname "$0")/../support/check.sh"

work=$(mktemp -d)
xvfb_pid= wm_pid= game_pid=
trap 'kill $game_pid $wm_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "${SCREEN_W}x${SCREEN_H}" || { echo "FAILED: no free display"; exit 1; }
# Every check below counts windows and sizes on this display: it must be this test's own.
if ! xdpyinfo 2>/dev/null | grep -q "dimensions: *${SCREEN_W}x${SCREEN_H} pixels"; then
  echo "FAILED: $DISPLAY is not the ${SCREEN_W}x${SCREEN_H} display this test started"
  exit 1
fi
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5

# The game's script: the intro plays first; at the name prompt the game waits long enough for
# the checks below, then its window is closed.
printf 'wait-text Player 1, enter your name timeout=60000\nwait 4000\nclose-window\n' >"$work/script.txt"

# start_game NAME ARGS...: the game in $work/NAME with its own settings folder.
start_game() {
  local run=$work/$1
  shift
  mkdir -p "$run"
  (cd "$run" && XDG_CONFIG_HOME=$run/config XDG_PICTURES_DIR=$run/pictures \
    GRUNZEL_TEST_INPUT=$work/script.txt SDL_AUDIODRIVER=dummy exec "$grunzel" "$@" \
    >"$run/out" 2>"$run/err") &
  game_pid=$!
}
end_game() {
  wait "$game_pid"
  local code=$?
  game_pid=
  return $code
}
# window_named TITLE: the id of the visible window with that title, waiting up to 30 s.
window_named() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# inside_screen ID: the window with its frame lies on the screen.
inside_screen() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le $SCREEN_W ] &&
    [ $((Y + HEIGHT)) -le $SCREEN_H ]
}
# remembered_inside FILE: the settings' window line lies on the screen.
remembered_inside() {
  local x y w h
  IFS=, read -r x y w h _ < <(sed -n 's/^window=//p' "$1")
  [ -n "$h" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le $SCREEN_W ] &&
    [ $((y + h)) -le $SCREEN_H ]
}
fullscreen() {  # fullscreen ID: the window manager shows it filling the screen
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
}
wait_until() {  # wait_until COMMAND...: up to 10 s
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
press() {  # press ID KEY
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  xdotool key --window "$1" --clearmodifiers "$2" 2>/dev/null
}

# --scale 8 on a screen that holds scale 1: the largest that fits, one line saying so.
start_game scale --scale 8
if game=$(window_named Grunzel); then
  check "--scale 8: the window lies on the screen" inside_screen "$game"
fi
end_game
check "--scale 8: the game ends as closed" test $? -eq 0
check "--scale 8: one line says the scale that fits" grep -q "at scale 1" "$work/scale/err"
check "--scale 8: the remembered window lies on the screen" \
  remembered_inside "$work/scale/config/grunzel/settings.txt"

# Remembered sizes beyond the screen and beyond SDL's limit, a place past INT_MAX: the window
# opens on the screen every time, and a comment and an unknown key of the file are kept.
for remembered in -1600,-1380,5120,3840 0,0,16384,12288 0,0,16385,480 100,2147483640,640,480; do
  mkdir -p "$work/remembered/config/grunzel"
  printf '# mine\nvolume=7\nwindow=%s\n' "$remembered" >"$work/remembered/config/grunzel/settings.txt"
  start_game remembered
  if game=$(window_named Grunzel); then
    check "remembered $remembered: the window lies on the screen" inside_screen "$game"
  else
    check "remembered $remembered: the window opens" false
  fi
  end_game
  check "remembered $remembered: the game ends as closed" test $? -eq 0
  settings=$work/remembered/config/grunzel/settings.txt
  check "remembered $remembered: remembered on the screen" remembered_inside "$settings"
  check "remembered $remembered: the comment and the unknown key are kept" \
    test "$(head -2 "$settings")" = "$(printf '# mine\nvolume=7')"
done

# The intro player alone, handed places and sizes beyond the screen and beyond its bounds: on the
# screen every time, one line for a placement it cannot take, and it plays.
aaplay=$(dirname "$grunzel")/aaplay
for handed in -5000,-5000,640,480 0,0,16384,16384 0,0,16385,480; do
  GRUNZEL_INTRO_WINDOW=$handed "$aaplay" "$(dirname "$grunzel")/grunzel.fli" 2>"$work/aaplay.err" &
  game_pid=$!
  if intro=$(window_named "Grunzel intro"); then
    check "intro at $handed: the window lies on the screen" inside_screen "$intro"
    press "$intro" Escape
  else
    check "intro at $handed: the window opens" false
  fi
  end_game
  check "intro at $handed: it plays (exit 0)" test $? -eq 0
  expected_lines=0
  [ "$handed" = 0,0,16385,480 ] && expected_lines=1
  check "intro at $handed: $expected_lines line(s) on standard error" \
    test "$(wc -l <"$work/aaplay.err")" -eq $expected_lines
done

# F11 in the intro, each way: the game's window follows when the intro ends, and remembers it.
for way in fullscreen window; do
  rm -rf "$work/f11"
  if [ "$way" = window ]; then
    mkdir -p "$work/f11/config/grunzel"
    echo "window=100,100,640,480,fullscreen" >"$work/f11/config/grunzel/settings.txt"
  fi
  start_game f11
  if intro=$(window_named "Grunzel intro") && game=$(window_named Grunzel); then
    check "the game's and the intro's window class are the desktop entry's" \
      test "$(xprop -id "$intro" WM_CLASS)$(xprop -id "$game" WM_CLASS)" = \
      "$(printf 'WM_CLASS(STRING) = "%s", "%s"' Grunzel Grunzel Grunzel Grunzel)"
    check "the intro carries the game's icon" \
      test "$(xprop -id "$intro" _NET_WM_ICON | md5sum)" = "$(xprop -id "$game" _NET_WM_ICON | md5sum)"
    press "$intro" F11
    if [ "$way" = fullscreen ]; then
      check "F11 fills the screen with the intro" wait_until fullscreen "$intro"
    else
      check "F11 takes the intro out of fullscreen" wait_until eval "! fullscreen $intro"
    fi
    press "$intro" Escape
    if [ "$way" = fullscreen ]; then
      check "the game's window fills the screen after the intro" wait_until fullscreen "$game"
    else
      check "the game's window is a window after the intro" wait_until eval "! fullscreen $game"
    fi
    if [ "$way" = fullscreen ]; then
      # Ctrl+F5: the saved picture's path in the title, as on standard output.
      press "$game" ctrl+F5
      check "a screenshot's path shows in the title" wait_until eval \
        "xprop -id $game WM_NAME | grep -q 'screenshot saved to $work/f11/pictures/grunzel-'"
    fi
  else
    check "F11 to $way: the intro and the game open" false
  fi
  end_game
  check "F11 to $way: the game ends as closed" test $? -eq 0
  if [ "$way" = fullscreen ]; then
    check "fullscreen is remembered" grep -q '^window=.*,fullscreen$' \
      "$work/f11/config/grunzel/settings.txt"
    check "the screenshot's path is printed" grep -q "^Screenshot saved to $work/f11/pictures/" \
      "$work/f11/out"
  else
    check "the window is remembered" grep -vq ',fullscreen$' "$work/f11/config/grunzel/settings.txt"
  fi
done
[ "$failed" -eq 0 ] || for f in "$work"/*/err; do echo "== $f"; cat "$f"; done
exit $failed
