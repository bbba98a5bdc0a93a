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

cache="${XDG_CACHE_HOME:-$HOME/.cache}/zembrit-deps"
prefix="$cache/native"
packages=(libsdl2-mixer libsdl2-image)

mixer_flags=(-DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
    -DSDL2MIXER_WAVE=ON)
image_flags=(-DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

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

# Source entries beside every binary one the machine already has, in files of our own.
ensure_sources() {
    if apt-get source --print-uris -qq "${packages[0]}" >/dev/null 2>&1; then
        return
    fi
    local lines="" stanzas="" file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [ -f "$file" ] && [ "$(basename "$file")" != zembrit-sources.list ]; then
            lines+="$(sed -n 's/^deb \(.*\)$/deb-src \1/p' "$file")"$'\n'
        fi
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        if [ -f "$file" ] && [ "$(basename "$file")" != zembrit-sources.sources ]; then
            stanzas+="$(sed 's/^Types:.*/Types: deb-src/' "$file")"$'\n\n'
        fi
    done
    printf '%s' "$lines" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/zembrit-sources.list >/dev/null
    printf '%s' "$stanzas" |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/zembrit-sources.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
}

# Builds the source package $1 with CMake and the flags after it, into the prefix.
build_package() {
    local package=$1 source
    shift
    source="$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)"
    cmake -S "$source" -B "$work/build-$package" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/$package.log" 2>&1
    cmake --build "$work/build-$package" -j "$(nproc)" >>"$work/$package.log" 2>&1
    cmake --install "$work/build-$package" >>"$work/$package.log" 2>&1
}

ensure_sources
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The very versions the development files come from, so that the headers match.
wanted=()
for p in "${packages[@]}"; do
    wanted+=("$p=$(installed_version "$p")")
done
(cd "$work" && apt-get source -qq "${wanted[@]}" >"$work/source.log" 2>&1) || {
    cat "$work/source.log" >&2
    exit 1
}
rm -rf "$prefix"
if ! build_package libsdl2-mixer "${mixer_flags[@]}" ||
    ! build_package libsdl2-image "${image_flags[@]}"; then
    tail -n 40 "$work"/*.log >&2
    rm -rf "$prefix"
    exit 1
fi
echo "$key" >"$prefix/built-from"
echo "$prefix"
