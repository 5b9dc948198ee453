# Sourced by the scripts that run the real game on an X server of their own (bench/cpu.sh,
# tests/window/window_test.sh).
#
# start_xvfb WIDTHxHEIGHT: starts Xvfb at that size on a display number nobody uses, waits for
# its socket, exports DISPLAY and sets xvfb_pid; returns 1 when every number is taken.
start_xvfb() {
  local n
  for n in $(seq 50 98); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    export DISPLAY=":$n"
    return 0
  done
  return 1
}
