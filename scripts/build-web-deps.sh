#!/usr/bin/env bash
# Builds every C library the web build links (SDL2, SDL2_ttf with FreeType and HarfBuzz, SDL2_image,
# SDL2_mixer with libogg and libvorbis, SQLite, utf8proc, OpenSSL's libcrypto) and installs
# nlohmann/json, all from Debian's own source packages, with emscripten, as static libraries into
# the user's cache folder, and prints that prefix. Emscripten's downloadable ports are not used:
# its cache is read-only here and a build must not need the internet beyond Debian's mirrors.
# Built once a machine: the prefix keeps the source versions, emscripten's version and the flags it
# was built with, and is built again only when one of them changes. Quick when it is up to date.
#
#   bash scripts/build-web-deps.sh    prints e.g. /home/me/.cache/zembrit-deps/web
set -euo pipefail
source "$(dirname "$0")/lib/debian-sources.sh"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/zembrit-deps"
prefix="$cache/web"
packages=(libsdl2 freetype harfbuzz libsdl2-ttf libogg libvorbis libsdl2-mixer libsdl2-image
    sqlite3 utf8proc openssl nlohmann-json3)
# Emscripten's optimiser finds Debian's acorn only there.
export NODE_PATH=/usr/share/nodejs

# One thread (the game's job pool runs inline in the browser) and no dynamic loading anywhere.
sdl_flags=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
freetype_flags=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
harfbuzz_flags=(-DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF)
ttf_flags=(-DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON)
# stb_image reads PNG without libpng and zlib.
image_flags=(-DSDL2IMAGE_BACKEND_STB=ON "${image_codec_flags[@]}")
json_flags=(-DJSON_BuildTests=OFF -DJSON_Install=ON)
autotools_flags=(--host=wasm32-unknown-linux --disable-shared --enable-static)
# The browser's one tab is the store's only user: the exclusive locking mode keeps WAL's index in
# memory, where a shared-memory file would need mmap sharing the browser does not give.
sqlite_flags=(-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1)
utf8proc_flags=(-O2 -DUTF8PROC_STATIC)
openssl_flags=(linux-generic32 no-asm no-threads no-shared no-dso no-engine no-sock no-tests
    no-ui-console no-afalgeng no-async)

# The version of a source package that `apt-get source` fetches.
source_version() {
    local dsc
    dsc="$(apt-get source --print-uris -qq "$1" | grep -o "$1_[^/']*\.dsc" | head -n 1)"
    dsc="${dsc#"$1"_}"
    printf '%b' "${dsc%.dsc}" | sed 's/%2[bB]/+/g; s/%7[eE]/~/g; s/%3[aA]/:/g'
}

install_packages emscripten tcl dpkg-dev librsvg2-bin fonttools
ensure_sources "${packages[0]}"
versions=()
for p in "${packages[@]}"; do
    versions+=("$p=$(source_version "$p")")
done
# The recipe's own revision: a change to the steps below that no version or flag shows.
recipe=1
key="recipe $recipe
$(emcc --version | head -n 1)
${versions[*]}
${sdl_flags[*]} ${freetype_flags[*]} ${harfbuzz_flags[*]} ${ttf_flags[*]}
${mixer_flags[*]} ${image_flags[*]} ${json_flags[*]} ${autotools_flags[*]}
${sqlite_flags[*]} ${utf8proc_flags[*]} ${openssl_flags[*]}"
if [ -f "$prefix/built-from" ] && [ "$(cat "$prefix/built-from")" = "$key" ]; then
    echo "$prefix"
    exit 0
fi

# Builds the source package $1 with CMake, emscripten's toolchain and the flags after it. The
# toolchain looks for libraries in its own sysroot only; the prefix is added to where it looks.
build_cmake() {
    local package=$1
    shift
    emcmake cmake -S "$(source_tree "$work" "$package")" -B "$work/build-$package" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >>"$log" 2>&1 &&
        cmake --build "$work/build-$package" -j "$(nproc)" >>"$log" 2>&1 &&
        cmake --install "$work/build-$package" >>"$log" 2>&1
}

# Builds the source package $1 with its configure script for the wasm host.
build_autotools() {
    local package=$1
    (cd "$(source_tree "$work" "$package")" &&
        PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emconfigure ./configure \
            --prefix="$prefix" "${autotools_flags[@]}" &&
        emmake make -j "$(nproc)" install) >>"$log" 2>&1
}

# SQLite's source package holds the pieces of its amalgamation; a native configure writes it.
build_sqlite() {
    (cd "$(source_tree "$work" sqlite3)" && ./configure >/dev/null && make sqlite3.c &&
        emcc "${sqlite_flags[@]}" -c sqlite3.c -o sqlite3.o &&
        emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
        cp sqlite3.h sqlite3ext.h "$prefix/include/") >>"$log" 2>&1
}

build_utf8proc() {
    (cd "$(source_tree "$work" utf8proc)" &&
        emcc "${utf8proc_flags[@]}" -c utf8proc.c -o utf8proc.o &&
        emar rcs "$prefix/lib/libutf8proc.a" utf8proc.o &&
        cp utf8proc.h "$prefix/include/" &&
        printf '%s\n' "prefix=$prefix" 'Name: libutf8proc' 'Description: utf8proc' \
            "Version: ${versions[9]#*=}" "Cflags: -I$prefix/include -DUTF8PROC_STATIC" \
            "Libs: $prefix/lib/libutf8proc.a" >"$prefix/lib/pkgconfig/libutf8proc.pc") >>"$log" 2>&1
}

# SDL2_image 2.6.3's package file asks for libpng even where stb_image reads PNG without it.
mend_image_config() {
    sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
        "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}

build_libcrypto() {
    (cd "$(source_tree "$work" openssl)" &&
        CC=emcc AR=emar RANLIB=emranlib ./Configure "${openssl_flags[@]}" &&
        make -j "$(nproc)" build_generated libcrypto.a &&
        cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/") >>"$log" 2>&1
}

# Chained: errexit does not reach into a function called as a condition.
build_all() {
    build_cmake libsdl2 "${sdl_flags[@]}" &&
        build_cmake freetype "${freetype_flags[@]}" &&
        build_cmake harfbuzz "${harfbuzz_flags[@]}" &&
        build_cmake libsdl2-ttf "${ttf_flags[@]}" &&
        build_autotools libogg &&
        build_autotools libvorbis &&
        build_cmake libsdl2-mixer "${mixer_flags[@]}" &&
        build_cmake libsdl2-image "${image_flags[@]}" &&
        mend_image_config &&
        build_sqlite &&
        build_utf8proc &&
        build_libcrypto &&
        build_cmake nlohmann-json3 "${json_flags[@]}"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/build.log"
fetch_sources "$work" "${versions[@]}"
rm -rf "$prefix"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
if ! build_all; then
    tail -n 60 "$log" >&2
    rm -rf "$prefix"
    exit 1
fi
echo "$key" >"$prefix/built-from"
echo "$prefix"
