#!/usr/bin/env bash
# Builds SDL2_mixer (Ogg Vorbis and WAV only) and SDL2_image (SVG and PNG only) from Debian's own
# source packages, as static libraries, into the user's cache folder, and prints that prefix.
# The system's shared builds carry every codec: SDL2_mixer brings fluidsynth and its tree (glib,
# jack, readline, pulse ...), SDL2_image libjpeg, libtiff and libwebp, and loading them cost every
# start of the game some 5 ms. Built once a machine: the prefix keeps the source versions and the
# flags it was built with, and is built again only when they change. Quick when it is up to date.
#
#   bash scripts/build-deps.sh        prints e.g. /home/me/.cache/zembrit-deps/native
set -euo pipefail
source "$(dirname "$0")/lib/debian-sources.sh"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/zembrit-deps"
prefix="$cache/native"
packages=(libsdl2-mixer libsdl2-image)

image_flags=(-DSDL2IMAGE_BACKEND_STB=OFF "${image_codec_flags[@]}")

# The version of the source package of the installed development files.
installed_version() {
    dpkg-query -W -f='${Version}' "$1-dev"
}

key="$(for p in "${packages[@]}"; do echo "$p $(installed_version "$p")"; done)
${mixer_flags[*]}
${image_flags[*]}"
if [ -f "$prefix/built-from" ] && [ "$(cat "$prefix/built-from")" = "$key" ]; then
    echo "$prefix"
    exit 0
fi

# Builds the source package $1 with CMake and the flags after it, into the prefix.
build_package() {
    local package=$1 source
    shift
    source="$(source_tree "$work" "$package")"
    cmake -S "$source" -B "$work/build-$package" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/$package.log" 2>&1
    cmake --build "$work/build-$package" -j "$(nproc)" >>"$work/$package.log" 2>&1
    cmake --install "$work/build-$package" >>"$work/$package.log" 2>&1
}

ensure_sources "${packages[0]}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The very versions the development files come from, so that the headers match.
wanted=()
for p in "${packages[@]}"; do
    wanted+=("$p=$(installed_version "$p")")
done
fetch_sources "$work" "${wanted[@]}"
rm -rf "$prefix"
if ! build_package libsdl2-mixer "${mixer_flags[@]}" ||
    ! build_package libsdl2-image "${image_flags[@]}"; then
    tail -n 40 "$work"/*.log >&2
    rm -rf "$prefix"
    exit 1
fi
echo "$key" >"$prefix/built-from"
echo "$prefix"
