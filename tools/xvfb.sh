# Sourced by the scripts that run the real game on an X server of their own (bench/cpu.sh,
# tests/window/window_test.sh, tests/window/xvfb_test.sh).
#
# start_xvfb WIDTHxHEIGHT: starts Xvfb at that size on a display number of its own from 0 up,
# exports DISPLAY and sets xvfb_pid. A number with a lock file or socket in /tmp is left alone:
# Xvfb with -displayfd neither heeds lock files nor spares a live socket file, and would cut
# off a server in another network namespace that shares /tmp. On any other number the server
# decides: it fails where another server listens on the number's abstract socket (also one in
# a container that shares this network namespace but not /tmp, which /tmp's files cannot show),
# and says through -displayfd when it accepts clients. Then the sockets a client of the display
# reaches must be this server's. Returns 1, saying why on standard error, when no server starts
# or the display is not its own; then nothing is left running.
start_xvfb() {
  local told number= n start_tenths=100 last=99
  told=$(mktemp)
  for n in $(seq 0 "$last"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$told"
    Xvfb ":$n" -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$told" >"$told.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq "$start_tenths"); do
      grep -qx "$n" "$told" && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if grep -qx "$n" "$told"; then
      number=$n
      break
    fi
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "start_xvfb: Xvfb :$n did not accept clients within $((start_tenths / 10)) s" >&2
      break
    fi
    wait "$xvfb_pid" 2>/dev/null  # another server holds the number
  done
  if [ -z "$number" ]; then
    echo "start_xvfb: no Xvfb of ours started on a display from :0 to :$last; the last said:" >&2
    sed 's/^/  /' "$told.log" >&2
  elif ! x_display_is_ours "$xvfb_pid" "$number"; then
    echo "start_xvfb: display :$number answers from a server other than Xvfb $xvfb_pid" >&2
    number=
  fi
  rm -f "$told" "$told.log"
  if [ -z "$number" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    return 1
  fi
  export DISPLAY=":$number"
}

# x_display_is_ours PID NUMBER: whether every socket that listens for display NUMBER in this
# network namespace (the abstract one a client tries first, and the one in /tmp/.X11-unix) is
# held by process PID, and there is at least one.
x_display_is_ours() {
  local held
  held=$(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n')
  awk -v display="$2" -v held="$held" '
    BEGIN { n = split(held, list, "\n"); for (i = 1; i <= n; ++i) ours[list[i]] = 1 }
    # Num RefCount Protocol Flags Type St Inode Path; flag 00010000: listening.
    $4 == "00010000" && ($8 == "@/tmp/.X11-unix/X" display || $8 == "/tmp/.X11-unix/X" display) {
      ++listening
      if (!($7 in ours)) ++foreign
    }
    END { exit listening > 0 && foreign == 0 ? 0 : 1 }' /proc/net/unix
}
