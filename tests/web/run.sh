#!/usr/bin/env bash
# The page's tests in Debian's chromium: packages dist/web, installs the pinned driver
# (puppeteer-core, from package-lock.json; it never downloads a browser) and runs run.mjs
# against the folder served on 127.0.0.1, comparing with BUILD/bin/grunzel-sim.
# Usage: tests/web/run.sh [BUILD]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
cd "$root"
./package web
tests/web/install-driver.sh
cd tests/web
exec node run.mjs --dist "$root/dist/web" --sim "$build/bin/grunzel-sim"
