#!/usr/bin/env bash
# What the real host says as it starts, on a display of its own (Xvfb): a first start says
# nothing, the display libraries' complaints (no XDG_RUNTIME_DIR) stay off standard error
# unless GRUNZEL_DEBUG is set, a relative HOME and a settings folder that cannot be made are
# said as such, and messages name the command as it was started.
#   start_messages_test.sh PATH/TO/Grunzel
set -u
. "${XVFB_SH:-$(dirname "$0")/../../tools/xvfb.sh}"
grunzel=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/../support/check.sh"
dir=$(mktemp -d)
xvfb_pid=
trap 'kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
start_xvfb 1024x768 || { echo "FAILED: no free display"; exit 1; }
run() {  # run [ENV...]: Grunzel to its name prompt and closed; standard error in $dir/err
  (cd "$dir" && env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_CONFIG_HOME \
    -u GRUNZEL_DEBUG SDL_AUDIODRIVER=dummy \
    GRUNZEL_TEST_INPUT="$source_dir/tests/scripts/close_at_name_prompt.txt" "$@" \
    timeout 60 "$grunzel" >/dev/null 2>err)
}

run HOME="$dir/home"
check "first start: exit 0" test $? -eq 0
check "first start, no XDG_RUNTIME_DIR: nothing on standard error" test ! -s "$dir/err"
check "first start: the settings are written" test -s "$dir/home/.config/grunzel/settings.txt"

run HOME="$dir/home" GRUNZEL_DEBUG=1
check "GRUNZEL_DEBUG=1: exit 0" test $? -eq 0

run HOME=relative/home
check "relative HOME: exit 0" test $? -eq 0
check "relative HOME: said as such" \
  grep -qx "Grunzel: no settings folder (HOME is 'relative/home', not an absolute path, and XDG_CONFIG_HOME is not set)" \
  "$dir/err"
check "relative HOME: no folder made from it" test ! -e "$dir/relative"

if [ "$(id -u)" -ne 0 ]; then
  mkdir -p "$dir/readonly"
  chmod a-w "$dir/readonly"
  run HOME="$dir/readonly"
  check "read-only HOME: the folder's reason" grep -q "cannot make the settings folder .*Permission denied" "$dir/err"
fi

# DISPLAY names no running server and XDG_RUNTIME_DIR is unset: the game's own line alone, not
# the display libraries' complaints as they try the next kind of display.
bin=$(dirname "$grunzel")
for program in Grunzel aaplay; do
  args=()
  [ "$program" = aaplay ] && args=("$bin/grunzel.fli")
  env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u GRUNZEL_DEBUG DISPLAY=:9999 \
    "$bin/$program" "${args[@]}" 2>"$dir/err" >/dev/null
  check "$program, no display: exit 1" test $? -eq 1
  check "$program, no display: its own line only" \
    test "$(wc -l <"$dir/err")" -eq 1 -a "$(grep -c "^$program: cannot open a window" "$dir/err")" -eq 1
done

# Messages name the command as typed: the installed link's name.
ln -s "$grunzel" "$dir/grunzel"
"$dir/grunzel" --no-such-option 2>"$dir/err"
check "a usage error names the command" \
  grep -qx "grunzel: unknown argument --no-such-option (see grunzel --help)" "$dir/err"
check "--help names the command" bash -c "'$dir/grunzel' --help | head -1 | grep -q '^Usage: grunzel '"
exit $failed
