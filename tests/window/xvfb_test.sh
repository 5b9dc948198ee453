#!/usr/bin/env bash
# tools/xvfb.sh among X servers that are not ours: one in another network namespace that
# shares /tmp (its lock file and socket are there, its abstract socket is not), two in another
# mount namespace that share the network namespace (a container or chroot with a /tmp of its
# own: nothing in our /tmp says their numbers are taken), and a stale lock file and socket of a
# server that died. The script must get a server of its own and leave the others' sockets be,
# see the foreign displays as not its own, and the window test must see its own screen's size.
#   xvfb_test.sh PATH/TO/Grunzel PATH/TO/screen_check
set -u
here=$(dirname "$(realpath "$0")")
. "$here/../../tools/xvfb.sh"
readonly FOREIGN_SIZE=1280x1024 OUR_SIZE=800x600 WINDOW_SIZE=1366x768
# Where a search for a display that goes by /tmp's files alone would stop: the lowest number
# that looks free, and the first from 50.
readonly SEARCH_STARTS="0 50"
failed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failed=1; fi
}

work=$(mktemp -d)
foreign_pids=()
xvfb_pid=
stop_all() {
  for pid in $xvfb_pid "${foreign_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in $xvfb_pid "${foreign_pids[@]}"; do wait "$pid" 2>/dev/null; done
}
trap 'stop_all; rm -rf "$work"' EXIT

# Root may make namespaces at once; anyone else through a user namespace of their own.
namespaces=()
[ "$(id -u)" -ne 0 ] && namespaces=(--user --map-root-user)

# foreign NAME UNSHARE_FLAG [:NUMBER]: starts Xvfb at FOREIGN_SIZE in a namespace of its own
# (--net: another network namespace; --mount: a /tmp of its own), on NUMBER or on one it
# chooses; sets foreign_number to its display number once it accepts clients, to nothing when
# it did not start. (Not run in a subshell: foreign_pids must keep its process.)
foreign() {
  local name=$1 flag=$2 number=${3:-}
  local told=$work/$name.number
  # shellcheck disable=SC2016
  unshare "${namespaces[@]}" "$flag" sh -c \
    '[ "$1" = --mount ] && { mount -t tmpfs tmpfs /tmp || exit 1; }
     shift; exec Xvfb "$@"' \
    _ "$flag" $number -displayfd 3 -screen 0 "${FOREIGN_SIZE}x24" -nolisten tcp \
    3>"$told" >"$work/$name.log" 2>&1 &
  foreign_pids+=($!)
  for _ in $(seq 100); do
    grep -qx '[0-9][0-9]*' "$told" && break
    kill -0 "${foreign_pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  foreign_number=$(grep -x '[0-9][0-9]*' "$told") || cat "$work/$name.log" >&2
}

# looks_free FROM: the first display number from FROM with no lock file, no socket in /tmp and
# no abstract socket listening in this network namespace.
looks_free() {
  local n=$1
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
    grep -q " @/tmp/.X11-unix/X$n\$" /proc/net/unix; do
    n=$((n + 1))
  done
  echo "$n"
}

foreign other-net --net ":$(looks_free 0)"
other_net=$foreign_number
other_net_socket=$(stat -c %i "/tmp/.X11-unix/X$other_net" 2>/dev/null)
check "a server in another network namespace started" test -n "$other_net"
other_tmp=()
for from in $SEARCH_STARTS; do
  foreign "other-tmp-$from" --mount ":$(looks_free "$from")"
  n=$foreign_number
  check "a server with a /tmp of its own started ($n)" test -n "$n"
  check "its display ($n) looks free in our /tmp" test ! -e "/tmp/.X$n-lock"
  other_tmp+=($n)
done
# A server killed outright leaves its lock file and socket behind.
stale=$(looks_free 0)
Xvfb ":$stale" -screen 0 64x64x8 -nolisten tcp >/dev/null 2>&1 &
dead=$!
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$stale" ] && break; sleep 0.1; done
kill -KILL "$dead"
wait "$dead" 2>/dev/null
check "a stale lock file and socket (:$stale)" test -e "/tmp/.X$stale-lock" -a -S "/tmp/.X11-unix/X$stale"

for n in "${other_tmp[@]}"; do
  check "the server with its own /tmp on :$n is not taken for ours" bash -c \
    '. "$1"; ! x_display_is_ours $$ "$2"' _ "$here/../../tools/xvfb.sh" "$n"
done

if start_xvfb "$OUR_SIZE"; then
  number=${DISPLAY#:}
  check "our server (:$number) is none of the others" \
    bash -c '! grep -qw "$1" <<<"$2"' _ "$number" "$other_net ${other_tmp[*]} $stale"
  check "our server answers on :$number" x_display_is_ours "$xvfb_pid" "$number"
  check "the server of the other network namespace keeps its socket" \
    test "$(stat -c %i "/tmp/.X11-unix/X$other_net" 2>/dev/null)" = "$other_net_socket"
  size=$(xdpyinfo 2>/dev/null | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p')
  check "our screen is $OUR_SIZE ($size)" test "$size" = "$OUR_SIZE"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
else
  check "a server of our own" false
fi

# The window test among the same servers: it must see its own screen.
bash "$here/window_test.sh" "$1" "$2" "$WINDOW_SIZE" >"$work/window.out" 2>&1
check "the window test on $WINDOW_SIZE among other servers" test $? -eq 0
sed 's/^/  window test: /' "$work/window.out"
# The dead server's files, unless a server took the number over since.
if [ "$(tr -d ' \n' <"/tmp/.X$stale-lock" 2>/dev/null)" = "$dead" ]; then
  rm -f "/tmp/.X$stale-lock" "/tmp/.X11-unix/X$stale"
fi
exit $failed
