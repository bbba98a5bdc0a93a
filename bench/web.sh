#!/usr/bin/env bash
# The web build in headless Chromium as a phone, next to the native build (bench/web.mjs): the
# download, the first and second visits to the lobby, a throttled first visit, one frame of each
# screen, and the resting lobby's CPU. Medians of 10; some ten minutes.
#
#   bash bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/debian-sources.sh
install_packages chromium
bash scripts/build-web.sh >/dev/null
bash scripts/build.sh release >/dev/null
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
node bench/web.mjs build/web build/release/zembrit build/release/assets
