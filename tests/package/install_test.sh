#!/usr/bin/env bash
# Installs the Debian package on this machine (root, or sudo), starts what it installed from
# the installed paths as a player's desktop would, and removes it again. The machine must not
# have grunzel installed already.
#   tests/package/install_test.sh dist/grunzel_VERSION_ARCH.deb
set -u
deb=$(realpath "$1")
failed=0
check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failed=1; fi
}
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if dpkg-query -W -f='${Status}' grunzel 2>/dev/null | grep -q "install ok installed"; then
  echo "install_test.sh: grunzel is installed already; remove it first" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# apt-get installs the dependencies dpkg -i would only complain about.
check "installs" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "$deb"
export PATH=/usr/games:$PATH
# --version must end with 0 as well as say the version.
for program in grunzel-sim aaplay; do
  check "$program --version" bash -c 'said=$("$1" --version) && grep -q "^$1 [0-9]" <<<"$said"' \
    _ "$program"
  check "$program's manual page" bash -c 'man -w "$1" >/dev/null' _ "$program"
done
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/grunzel.desktop)
check "the menu's command is on PATH" bash -c "command -v ${exec_line%% *} >/dev/null"
check "the menu's icon is installed" test -s /usr/share/icons/hicolor/48x48/apps/grunzel.png

# The game from the menu's command, on a display, with its intro player and animation from the
# installed folder; the script ends it by closing the window once the name prompt shows.
printf 'wait-text Player 1, enter your name timeout=30000\nshot prompt\nclose-window\n' >input.txt
SDL_AUDIODRIVER=dummy GRUNZEL_TEST_INPUT=input.txt timeout 60 \
  xvfb-run -a -s "-screen 0 1024x768x24" "${exec_line%% *}" >out.txt 2>&1
code=$?
check "the game reaches its name prompt and closes with 0" test "$code" -eq 0
check "the game's shot is written where it was started" test -s prompt.png
[ "$code" -eq 0 ] || cat out.txt

check "removes" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge grunzel
check "leaves nothing behind" test ! -e /usr/lib/grunzel -a ! -e /usr/games/grunzel
exit $failed
