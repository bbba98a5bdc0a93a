# Sourced by the scripts that install Debian packages or build libraries from Debian's own source
# packages.

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

# Installs those of the named Debian packages that are missing, saying so on stderr.
install_packages() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        "${sudo_cmd[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
            --no-install-recommends "${missing[@]}" >&2
    fi
}

# Source entries beside every binary one the machine already has, in files of our own.
ensure_sources() {
    if apt-get source --print-uris -qq "$1" >/dev/null 2>&1; then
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

# Fetches and unpacks the source packages named (each NAME or NAME=VERSION) into the folder $1.
fetch_sources() {
    local into=$1
    shift
    (cd "$into" && apt-get source -qq "$@" >"$into/source.log" 2>&1) || {
        cat "$into/source.log" >&2
        return 1
    }
}

# The unpacked tree of source package $2 in the folder $1.
source_tree() {
    find "$1" -maxdepth 1 -type d -name "$2-[0-9]*" | head -n 1
}

# What the game asks of SDL2_mixer and SDL2_image, on every platform: Ogg Vorbis and WAV, SVG and
# PNG, nothing else.
mixer_flags=(-DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
    -DSDL2MIXER_WAVE=ON)
image_codec_flags=(-DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF)
