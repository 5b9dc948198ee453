#!/usr/bin/env bash
# The page's tests in Debian's chromium: packages dist/web, installs the pinned driver
# (puppeteer-core, from package-lock.json; it never downloads a browser) and runs run.mjs
# against the folder served on 127.0.0.1, comparing with BUILD/bin/grunzel-sim.
# Usage: tests/web/run.sh [BUILD]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
cd "$root"
./package web >/dev/null
cd tests/web
# Installed again whenever the lock file changed since the last install.
if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
fi
exec node run.mjs --dist "$root/dist/web" --sim "$build/bin/grunzel-sim"
