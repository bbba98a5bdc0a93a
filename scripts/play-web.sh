#!/usr/bin/env bash
# Builds the web version and serves build/web/ on http://localhost:8080/ (another port as the
# first argument). Open it in a phone's browser on the same network with this machine's address.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
bash scripts/build-web.sh
echo "Zembrit on http://localhost:$port/ (Ctrl-C stops it)"
exec python3 -m http.server "$port" --directory build/web
