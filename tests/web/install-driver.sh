#!/usr/bin/env bash
# Installs the browser tests' driver (puppeteer-core, pinned in package-lock.json; it never
# downloads a browser) into tests/web/node_modules, again whenever the lock file changed.
set -euo pipefail
cd "$(dirname "$0")"
if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
fi
