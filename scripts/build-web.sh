#!/usr/bin/env bash
# Builds the web version from a fresh machine: installs what is missing (emscripten among it),
# builds the C libraries once into the user's cache folder (scripts/build-web-deps.sh), builds the
# game with the web preset, and writes build/web/: the static folder any web host serves as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
deps="$(bash scripts/build-web-deps.sh)"
# Emscripten's optimiser finds Debian's acorn only there.
export NODE_PATH=/usr/share/nodejs
cmake --preset web -DZEMBRIT_DEPS_PREFIX="$deps" >/dev/null
cmake --build --preset web -j "$(nproc)"
rm -rf build/web
cp -a build/wasm/site build/web
echo "build/web: $(du -sh build/web | cut -f1)"
