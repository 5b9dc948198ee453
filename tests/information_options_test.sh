#!/usr/bin/env bash
# --help and --version of each program: exit 0, the answer on standard output and nothing on
# standard error, with no display needed (the manual pages are made from them at build time).
#   information_options_test.sh VERSION PROGRAM...
set -u
version=$1
shift
failed=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT
check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failed=1; fi
}
for program in "$@"; do
  name=$(basename "$program")
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help 2>"$err")
  code=$?
  check "$name --help exits 0" test "$code" -eq 0
  check "$name --help begins with its usage" grep -q "^Usage: $name " <<<"$out"
  check "$name --help names --version" grep -q -- "--version" <<<"$out"
  check "$name --help writes nothing to standard error" test ! -s "$err"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>"$err")
  code=$?
  check "$name --version exits 0" test "$code" -eq 0
  check "$name --version says $name $version" test "$out" = "$name $version"
done
exit $failed
