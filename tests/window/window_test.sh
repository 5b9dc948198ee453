#!/usr/bin/env bash
# The game's window on common screens, as the X server shows it (Xvfb with openbox): in full
# screen the picture fills the screen's height at 4:3, its text rows alike in height and light,
# the desktop pointer shown over the setup screen's words and hidden over the race.
#   window_test.sh PATH/TO/Grunzel PATH/TO/screen_check [WIDTHxHEIGHT...]
set -u
. "$(dirname "$0")/../../tools/xvfb.sh"
grunzel=$(realpath "$1")
check_tool=$(realpath "$2")
shift 2
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1600x900 1366x768 1280x960)
readonly TOLERANCE_PX=3
readonly TEXT_COLUMNS=80 TEXT_ROWS=25
failed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failed=1; fi
}
near() { local d=$(($1 - $2)); [ "${d#-}" -le "${3:-$TOLERANCE_PX}" ]; }

work=$(mktemp -d)
xvfb_pid= wm_pid= game_pid=
stop_all() {
  for pid in $game_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  for pid in $game_pid $wm_pid $xvfb_pid; do wait "$pid" 2>/dev/null; done
  xvfb_pid= wm_pid= game_pid=
}
trap 'stop_all; rm -rf "$work"' EXIT

# wait_for_window_manager: until the window manager names its check window on the root window
# and that window names itself (_NET_SUPPORTING_WM_CHECK), up to 10 s, or while it runs.
wait_for_window_manager() {
  local id
  for _ in $(seq 100); do
    id=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/^.*window id # //p')
    [ -n "$id" ] && [ "$(xprop -id "$id" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null |
      sed -n 's/^.*window id # //p')" = "$id" ] && return 0
    kill -0 "$wm_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

wait_for() {  # wait_for FILE: up to 60 s
  for _ in $(seq 600); do
    [ -e "$1" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

cat >"$work/script.txt" <<'SCRIPT'
wait-text Player 1, enter your name timeout=60000
type ann
tap enter
wait-text HIGHLITED timeout=10000
shot choice
wait 2500
tap h
wait-text Player 2, enter your name timeout=10000
shot prompt
wait 1500
type bo
tap enter
wait-text Press any key to start timeout=10000
tap space
wait-graphics timeout=10000
wait 500
shot race
wait 3000
close-window
SCRIPT

for size in "${sizes[@]}"; do
  width=${size%x*} height=${size#*x}
  start_xvfb "$size" || { echo "FAILED: $size: an X server of our own"; exit 1; }
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  if ! wait_for_window_manager; then
    check "$size: the window manager is up" false
    stop_all
    continue
  fi
  run=$work/$size
  mkdir -p "$run"
  (cd "$run" && XDG_CONFIG_HOME=$run/config GRUNZEL_TEST_INPUT=$work/script.txt \
    SDL_AUDIODRIVER=dummy exec "$grunzel" --fullscreen >"$run/out" 2>&1) &
  game_pid=$!
  # Where the picture must be: the screen's height, 4:3, centred.
  expect_w=$((height * 4 / 3)) expect_x=$(((width - height * 4 / 3) / 2))

  if wait_for "$run/choice.png"; then
    # The word Human: text row 3, columns 19 to 23.
    over_word=$("$check_tool" pointer $((expect_x + expect_w * 21 / 80)) $((height * 5 / 50)))
    check "$size: pointer shown over the setup screen's words" test "$over_word" = shown
  else
    check "$size: setup screen reached" false
  fi
  wait_for "$run/prompt.png" && import -window root -depth 8 "$run/prompt.ppm"
  if wait_for "$run/race.png"; then
    import -window root -depth 8 "$run/race.ppm"
    over_race=$("$check_tool" pointer $((width / 2)) $((height / 2)))
    check "$size: pointer hidden over the race" test "$over_race" = hidden
    if [ "$expect_x" -gt 4 ]; then
      beside=$("$check_tool" pointer $((expect_x / 2)) $((height / 2)))
      check "$size: pointer shown beside the picture" test "$beside" = shown
    fi
    read -r x y w h < <("$check_tool" race "$run/race.ppm")
    check "$size: picture as high as the screen ($h)" near "${h:-0}" "$height"
    check "$size: picture 4:3 ($w x $h)" near "${w:-0}" "$expect_w" 8
    check "$size: picture centred (x $x)" near "${x:-0}" "$expect_x"
    # The three rows starting with P: the same light and the same top line within the row, and
    # a P's light at all (its strokes cover more than a tenth of its cell).
    rows=$("$check_tool" text "$run/prompt.ppm" "$expect_x" 0 "$expect_w" "$height")
    echo "$rows" | sed "s/^/$size: text row, light, top: /"
    check "$size: text rows alike" awk -v cell=$((expect_w / TEXT_COLUMNS * (height / TEXT_ROWS))) '
      { light[NR] = $2; top[NR] = $3 }
      END {
        if (light[1] <= cell * 0.1 || top[1] < 0) exit 1
        for (i = 2; i <= NR; i++) {
          if (light[i] < light[1] * 0.9 || light[i] > light[1] * 1.1) exit 1
          if (top[i] - top[1] > 1 || top[1] - top[i] > 1) exit 1
        }
        exit NR == 3 ? 0 : 1
      }' <<<"$rows"
  else
    check "$size: race reached" false
    cat "$run/out"
  fi
  wait "$game_pid" 2>/dev/null
  game_pid=
  stop_all
done
exit $failed
