#!/usr/bin/env bash
# Builds the web version and plays it whole in Debian's Chromium, headless, as a phone
# (tests/web/play-test.mjs), then tours its screens at five phone and tablet shapes
# (tests/web/shapes-test.mjs); the screenshots they look at are left in build/web-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/debian-sources.sh
install_packages chromium
bash scripts/build-web.sh
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
node tests/web/play-test.mjs build/web build/wasm/assets/Data/questions.json build/web-shots
node tests/web/shapes-test.mjs build/web build/web-shots/shapes
