#!/bin/sh
# The Windows build's tests under wine. Builds the Windows tree (windows/build.sh installs what is
# missing), then checks:
#   - windows_tests.exe: the game's Windows path rules and the child process runner;
#   - launcher.exe in a folder with a Grunzel.exe starts it and ends at once (it does not wait),
#     and in a folder without one ends at once all the same, printing nothing;
#   - grunzel-sim.exe writes the same text dumps, pictures and tone logs as grunzel-sim on Linux;
#   - Grunzel.exe starts with SDL's dummy drivers and reaches its intro (the animation player is
#     run by its Windows paths), and quits cleanly when its window is closed (wine's desktop on
#     Xvfb, dummy audio; the dummy video driver has no window to close).
# Ends with the line "N passed, N failed".
# Usage: tests/windows/run.sh [NATIVE_BUILD [WINDOWS_BUILD]]   (defaults: build, build-windows)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath -m "${1:-$root/build}")
win=$(realpath -m "${2:-$root/build-windows}")
passed=0
failed=0
check() {  # check NAME COMMAND...
  check_name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok      $check_name"
  else
    failed=$((failed + 1))
    echo "FAILED  $check_name"
  fi
}
finish() {
  wineserver -k >/dev/null 2>&1
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}
wait_for() {  # wait_for FILE [TENTHS]: until FILE exists, 10 s unless told
  i=0
  while [ ! -e "$1" ] && [ $i -lt "${2:-100}" ]; do sleep 0.1; i=$((i + 1)); done
  [ -e "$1" ]
}
ended_within() {  # ended_within PID TENTHS
  i=0
  while kill -0 "$1" 2>/dev/null && [ $i -lt "$2" ]; do sleep 0.1; i=$((i + 1)); done
  ! kill -0 "$1" 2>/dev/null
}

mkdir -p "$win"
if ! "$root/windows/build.sh" "$win" >"$win/windows-build.log" 2>&1; then
  tail -n 30 "$win/windows-build.log"
  check "Windows build" false
  finish
fi
check "Windows build" true

export WINEPREFIX="$win/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -d "$WINEPREFIX" ]; then wineboot -i >/dev/null 2>&1; fi
bin=$win/bin
tests=$win/tests/windows
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Unit tests of the Windows rules, counted one by one.
(cd "$tests" && wine ./windows_tests.exe --gtest_output="xml:$(winepath -w "$work/unit.xml")" \
  >"$work/unit.log" 2>&1)
summary=$(grep -m1 '<testsuites ' "$work/unit.xml" 2>/dev/null)
ran=$(echo "$summary" | sed -n 's/.* tests="\([0-9]*\)".*/\1/p')
broke=$(echo "$summary" | sed -n 's/.* failures="\([0-9]*\)".*/\1/p')
if [ -z "$ran" ]; then
  cat "$work/unit.log"
  check "windows_tests.exe ran" false
else
  grep '^\[  FAILED  \].*(' "$work/unit.log" || true
  passed=$((passed + ran - broke))
  failed=$((failed + broke))
  echo "ok      windows_tests.exe: $((ran - broke)) of $ran"
fi

# The launcher, beside a stand-in game that holds back its marker until released.
mkdir "$work/game" "$work/empty"
cp "$bin/launcher.exe" "$work/game/"
cp "$tests/stand_in_game.exe" "$work/game/Grunzel.exe"
cp "$bin/launcher.exe" "$work/empty/"
(cd "$work/game" && timeout 60 wine ./launcher.exe >"$work/launcher.out" 2>&1)
check "launcher with a game: exit code 0" [ $? -eq 0 ]
check "launcher with a game: nothing printed" [ ! -s "$work/launcher.out" ]
check "launcher with a game: ended before the game went on" [ ! -e "$work/game/marker" ]
touch "$work/game/release"
check "launcher with a game: the game started" wait_for "$work/game/marker"
check "launcher with a game: no arguments" [ "$(cat "$work/game/marker" 2>/dev/null)" = "arguments=0" ]
(cd "$work/empty" && timeout 60 wine ./launcher.exe >"$work/launcher.out" 2>&1)
check "launcher without a game: exit code 0" [ $? -eq 0 ]
check "launcher without a game: nothing printed" [ ! -s "$work/launcher.out" ]

# grunzel-sim on both hosts, the same scripts and start time.
sim_same() {  # sim_same SCRIPT
  name=$(basename "$1")
  out=$work/sim-$name
  "$native/bin/grunzel-sim" --out "$out/linux" "$1" >/dev/null 2>&1
  wine "$bin/grunzel-sim.exe" --out "$(winepath -w "$out/windows")" \
    --program-dir "$(winepath -w "$bin")" "$(winepath -w "$1")" >/dev/null 2>&1
  [ -s "$out/linux/tones.csv" ] || return 1
  for f in "$out"/linux/*; do
    case $f in *.png | */exec.csv) continue ;; esac
    cmp -s "$f" "$out/windows/$(basename "$f")" || { echo "differs: $name/$(basename "$f")"; return 1; }
  done
  # The programs the game started, by the host's own paths and names.
  sed "s|$native/bin/||g" "$out/linux/exec.csv" >"$out/linux.exec"
  win_bin=$(winepath -w "$bin" | sed 's/\\/\\\\/g')
  sed "s|$win_bin\\\\||g; s|\\.exe,|,|" "$out/windows/exec.csv" >"$out/windows.exec"
  cmp -s "$out/linux.exec" "$out/windows.exec" || { echo "differs: $name/exec.csv"; return 1; }
}
for script in race_pictures.sim setup_computer.txt two_cycles.txt; do
  check "grunzel-sim.exe like grunzel-sim: $script" sim_same "$root/tests/scripts/$script"
done

# The game, with a stand-in animation player that reports how it was run and plays on.
game_folder() {  # game_folder NAME: a copy of the game with the stand-in player beside it
  mkdir "$work/$1"
  cp "$bin/Grunzel.exe" "$bin/SDL2.dll" "$work/$1/"
  cp "$tests/stand_in_player.exe" "$work/$1/aaplay.exe"
}
intro_ran_by_windows_paths() {  # intro_ran_by_windows_paths FOLDER
  dir=$(winepath -w "$1")
  expected=$(printf 'arguments=1\n%s\\grunzel.fli\nfolder=%s' "$dir" "$dir")
  [ "$(tr -d '\r' <"$1/player-ran.txt")" = "$expected" ]
}
game_folder dummy
(cd "$work/dummy" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec wine ./Grunzel.exe \
  >"$work/dummy.out" 2>&1) &
game=$!
check "Grunzel.exe (dummy drivers) reaches the intro" wait_for "$work/dummy/player-ran.txt" 300
check "Grunzel.exe (dummy drivers) runs the player by ProgramDir" intro_ran_by_windows_paths "$work/dummy"
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
wine taskkill /F /IM aaplay.exe >/dev/null 2>&1

if command -v xvfb-run >/dev/null; then
  # Wine's desktop is started anew, on the X display.
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  game_folder window
  # The window's settings as a player has them after a first game (without them the game says
  # once, on standard error, that it found none).
  settings=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Grunzel
  mkdir -p "$settings" && printf 'window=640,480\n' >"$settings/settings.txt"
  cat >"$work/close.sh" <<CLOSE
cd "$work/window"
SDL_AUDIODRIVER=dummy wine ./Grunzel.exe >"$work/window.out" 2>&1 &
game=\$!
i=0
while [ ! -e player-ran.txt ] && [ \$i -lt 300 ]; do sleep 0.1; i=\$((i + 1)); done
wine taskkill /IM Grunzel.exe >/dev/null 2>&1
i=0
while kill -0 \$game 2>/dev/null && [ \$i -lt 150 ]; do sleep 0.1; i=\$((i + 1)); done
kill -0 \$game 2>/dev/null && { kill \$game; echo still-running >"$work/window.rc"; exit; }
wait \$game
echo \$? >"$work/window.rc"
sleep 0.5
if ps -eo args | grep -F "$(basename "$work")" | grep -q -F 'aaplay.exe'; then
  echo running >"$work/player.state"
else
  echo stopped >"$work/player.state"
fi
# Wine's desktop leaves the display before the display goes.
wineserver -k
wineserver -w
CLOSE
  timeout 120 xvfb-run -a sh "$work/close.sh"
  check "Grunzel.exe (window) reaches the intro" [ -e "$work/window/player-ran.txt" ]
  check "Grunzel.exe (window) quits with exit code 0 when closed" \
    [ "$(cat "$work/window.rc" 2>/dev/null)" = 0 ]
  check "Grunzel.exe (window) stopped the player on quitting" \
    [ "$(cat "$work/player.state" 2>/dev/null)" = stopped ]
  check "Grunzel.exe (window) printed nothing" [ ! -s "$work/window.out" ]
  [ -s "$work/window.out" ] && cat "$work/window.out"
else
  check "xvfb-run present for the window test" false
fi
finish
