#!/usr/bin/env bash
# With no sound device the real host says so in its own one line; ALSA's and SDL's own messages
# stay off standard error unless GRUNZEL_DEBUG is set. ALSA is asked for a device no machine
# has, so the case is the same with or without a sound card.
#   library_messages_test.sh PATH/TO/Grunzel
set -u
grunzel=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failed=1; fi
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # run [ENV...]: Grunzel to its name prompt and closed; standard error in $dir/err
  (cd "$dir" && env "$@" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa \
    AUDIODEV=grunzel-no-such-device \
    GRUNZEL_TEST_INPUT="$source_dir/tests/scripts/close_at_name_prompt.txt" \
    timeout 60 "$grunzel" >/dev/null 2>err)
}

run -u GRUNZEL_DEBUG
code=$?
check "quiet: exit 0" test "$code" -eq 0
check "quiet: no ALSA lib line" bash -c "! grep -q '^ALSA lib' $dir/err"
check "quiet: the game's own line says it plays silently" grep -q "playing silently" "$dir/err"
check "quiet: that one line only" test "$(wc -l <"$dir/err")" -eq 1

run GRUNZEL_DEBUG=1
check "GRUNZEL_DEBUG=1: ALSA's lines come through" grep -q '^ALSA lib' "$dir/err"
exit $failed
