#!/usr/bin/env bash
# The page's tests in Debian's chromium: packages dist/web, installs the pinned driver
# (puppeteer-core, from package-lock.json; it never downloads a browser) and runs run.mjs
# against the folder served on 127.0.0.1, comparing with BUILD/bin/grunzel-sim; then online.mjs,
# two pages playing online through the signalling server.
# Usage: tests/web/run.sh [BUILD]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
cd "$root"
./package web
tests/web/install-driver.sh
cd tests/web
node run.mjs --dist "$root/dist/web" --sim "$build/bin/grunzel-sim"
# Online play: two pages and the signalling server in a network namespace of their own, with
# nothing but the loopback, so that no packet of their WebRTC connection leaves 127.0.0.0/8.
"$root/host/web/online/install.sh"
exec unshare --net --map-root-user sh -c \
  'ip link set lo up && exec node online.mjs --dist "$0" --sim "$1"' "$root/dist/web" \
  "$build/bin/grunzel-sim"
