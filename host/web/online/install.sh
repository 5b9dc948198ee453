#!/usr/bin/env bash
# Installs online play's packages (the PeerJS server and client, pinned in package-lock.json)
# into host/web/online/node_modules, again whenever the lock file changed. No package's install
# scripts run.
set -euo pipefail
cd "$(dirname "$0")"
if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then
  npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
fi
