#!/bin/sh
# The launcher started in a folder with a stand-in game and in folders without one: it starts
# the game (which leaves a marker) without waiting for it, and ends at once, exit code 0,
# printing nothing, whether or not there was a game to start.
# Usage: launcher_test.sh LAUNCHER
set -u
launcher=$(realpath "$1")
work=$(mktemp -d)
trap 'touch "$work/game/release"; rm -rf "$work"' EXIT
passed=0
failed=0
check() {  # check NAME CONDITION...
  name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; fi
}
wait_for() {  # wait_for FILE: up to 5 s
  i=0
  while [ ! -e "$1" ] && [ $i -lt 250 ]; do sleep 0.02; i=$((i + 1)); done
  [ -e "$1" ]
}

# The stand-in game holds back its marker until the test releases it, so the marker can only
# be missing at the launcher's end if the launcher did not wait. It records its arguments and
# whether it leads a session of its own.
mkdir "$work/game" "$work/empty" "$work/on-path"
cat >"$work/game/Grunzel" <<'GAME'
#!/bin/sh
count=$#
i=0
while [ ! -e release ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i + 1)); done
session=$(cut -d' ' -f6 /proc/$$/stat)
if [ "$session" = "$$" ]; then leader=yes; else leader=no; fi
echo "arguments=$count session-leader=$leader" >marker.part && mv marker.part marker
GAME
chmod +x "$work/game/Grunzel"
# The one on PATH leaves its marker at once, where the test looks for it.
printf '#!/bin/sh\ntouch "%s"\n' "$work/on-path/marker" >"$work/on-path/Grunzel"
chmod +x "$work/on-path/Grunzel"

cd "$work/game"
timeout 5 "$launcher" >"$work/out" 2>&1
check "exit code 0 with a game" [ $? -eq 0 ]
check "nothing printed with a game" [ ! -s "$work/out" ]
check "did not wait for the game" [ ! -e marker ]
touch release
check "the game started" wait_for marker
check "the game has no arguments and a session of its own" \
  [ "$(cat marker 2>/dev/null)" = "arguments=0 session-leader=yes" ]

# No game here, but one on PATH: the name is never looked up there.
cd "$work/empty"
PATH="$work/on-path:$PATH" timeout 5 "$launcher" >"$work/out" 2>&1
check "exit code 0 without a game" [ $? -eq 0 ]
check "nothing printed without a game" [ ! -s "$work/out" ]
sleep 0.3
check "nothing started from PATH" [ ! -e "$work/on-path/marker" ]
check "nothing started in the folder" [ ! -e marker ]

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
