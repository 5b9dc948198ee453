#!/usr/bin/env bash
# Online play's figures (bench/online.mjs): packages dist/web, installs the browser tests'
# driver and the online server's packages, and measures two pages and the server in a network
# namespace that has nothing but the loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
./package web >/dev/null 2>&1
tests/web/install-driver.sh
host/web/online/install.sh
exec unshare --net --map-root-user sh -c 'ip link set lo up && exec node bench/online.mjs --dist dist/web'
