#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Quick when all are present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev
    fonts-dejavu-core
    libsqlite3-dev libssl-dev openssl nlohmann-json3-dev libutf8proc-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # The fuzz preset's compiler, and libFuzzer's and the sanitizers' runtimes; the latter also
    # brings FuzzedDataProvider.h, which the fuzz targets' replayers of every build include.
    clang libclang-rt-14-dev
    sox libsox-fmt-all espeak-ng
    xvfb
    dpkg-dev file desktop-file-utils appstream
)

source "$(dirname "$0")/lib/debian-sources.sh"
install_packages "${packages[@]}"
