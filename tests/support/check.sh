# Sourced by test scripts: check NAME CONDITION... prints "ok: NAME" or "FAILED: NAME" and
# remembers a failure in $failed (set to 0 here).
failed=0
check() {
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failed=1; fi
}
