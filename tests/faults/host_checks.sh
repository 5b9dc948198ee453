# Shared by the real host's fault scripts (sourced): the Grunzel under test and its folder, a
# work folder removed at the end, and check NAME CONDITION..., which prints ok or FAILED and
# remembers a failure in $failed.
grunzel=$(realpath "$1")
bin=$(dirname "$grunzel")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failed=1; fi
}
