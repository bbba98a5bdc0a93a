#!/usr/bin/env bash
# Installs, builds and starts the game; any arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
exec build/release/zembrit "$@"
