#!/usr/bin/env bash
# Installs what is missing, then configures and builds one preset (default: release).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/install-deps.sh
deps="$(bash scripts/build-deps.sh)"
cmake --preset "$preset" -DZEMBRIT_DEPS_PREFIX="$deps" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
