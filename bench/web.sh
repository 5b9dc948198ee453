#!/usr/bin/env bash
# The web page's figures beside its bare page (bench/web.mjs): packages dist/web, installs the
# browser tests' pinned driver if needed and measures in Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./package web >/dev/null 2>&1
tests/web/install-driver.sh
exec node bench/web.mjs --dist dist/web
