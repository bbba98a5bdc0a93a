#!/usr/bin/env bash
# Installs a built tree (default: build/release) into a throw-away prefix and checks the copy: the
# desktop entry and the AppStream metadata validate, the installed game plays the round-trip
# script from / (so it finds its assets from its own prefix, not from the build tree), and the
# Debian package holds the same layout and names its libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
build="$(realpath "${1:-build/release}")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
app_id="$(sed -n 's/^ZEMBRIT_APP_ID:STRING=//p' "$build/CMakeCache.txt")"
installed=(
    bin/zembrit
    share/zembrit/Templates/Lobby.json
    share/zembrit/Data/questions.json
    share/zembrit/Sprites/e_1.svg
    share/zembrit/Sounds/background.ogg
    share/zembrit/Fonts/DejaVuSans.ttf
    share/zembrit/Fonts/DejaVuSans-Bold.ttf
    share/zembrit/Fonts/LICENSE
    "share/applications/$app_id.desktop"
    "share/icons/hicolor/scalable/apps/$app_id.svg"
    "share/metainfo/$app_id.metainfo.xml"
)

fail() {
    echo "check-install: $*" >&2
    exit 1
}

check_layout() {
    for path in "${installed[@]}"; do
        [ -s "$prefix/$path" ] || fail "$path is missing from the installed copy"
    done
}

# Any message at all, even a hint, fails: the files are ours and can be clean.
check_metadata() {
    local said
    said="$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1)" ||
        fail "desktop entry: $said"
    [ -z "$said" ] || fail "desktop entry: $said"
    said="$(appstreamcli validate --no-net --strict \
        "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1)" || fail "AppStream metadata: $said"
}

play_installed() {
    (cd / && XDG_CACHE_HOME="$scratch/cache" cmake -DPROGRAM="$prefix/bin/zembrit" \
        -DSCRIPT="$source_dir/tests/scripts/round-trip.script" \
        -DEXPECTED="$source_dir/tests/scripts/round-trip.expected" -DSTATUS=0 \
        -DSTORE="$scratch/store" -P "$source_dir/tests/scripts/RunScript.cmake")
}

check_package() {
    (cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
    local packages=("$scratch"/package/*.deb)
    local held
    held="$(dpkg-deb -c "${packages[0]}" | awk '{print $NF}')"
    for path in "${installed[@]}"; do
        grep -qxF "./usr/$path" <<<"$held" || fail "$path is missing from the package"
    done
    local depends
    depends="$(dpkg-deb -f "${packages[0]}" Depends)"
    # SDL, its fonts, and what the game's own SDL_mixer and SDL_image stand on (they are linked
    # in; the system's would name themselves).
    for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libvorbisfile3 libpng16-16; do
        [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
    done
}

cmake --install "$build" --prefix "$prefix" >/dev/null
check_layout
check_metadata
play_installed
check_package
echo "check-install: the installed copy and the package of $build are sound"
