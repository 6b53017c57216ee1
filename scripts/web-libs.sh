#!/usr/bin/env bash
# Builds the libraries the web build links, for Emscripten, from Debian's own source packages:
# SDL2, SDL2_mixer (WAV and Ogg Vorbis), SDL2_ttf over FreeType, SQLite, fmt and spdlog; and
# copies the header-only ones (glm, nlohmann-json, stb) from their installed -dev packages.
# (Emscripten's "ports" download from the internet, and each would be a second copy of a
# library Debian already keeps.)
#
# The result is an install prefix in a cache outside the clone, keyed on the source versions,
# the compiler and this recipe:
#   ${LONGSHOT_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/longshot-web}/<key>/
# A prefix that is already there is reused without touching apt or the network; only a
# machine's first build (or a new library version) pays for the sources and the compiles.
# Prints the prefix on stdout; progress goes to stderr.
#
# A cold build adds a deb-src entry for Debian's archive when none is configured (once; later
# runs find it) and runs `apt-get source` into a temporary folder that is removed afterwards.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LONGSHOT_WEB_LIBS_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
log() { echo "web-libs: $*" >&2; }
step() { log "$1 (at $(( SECONDS - started )) s)"; }

# Debian source package, and the installed package whose source version it must match.
SOURCES=(
  "libsdl2:libsdl2-dev"
  "libsdl2-mixer:libsdl2-mixer-dev"
  "libsdl2-ttf:libsdl2-ttf-dev"
  "freetype:libfreetype-dev"
  "sqlite3:libsqlite3-dev"
  "fmtlib:libfmt-dev"
  "spdlog:libspdlog-dev"
)
HEADER_PACKAGES=(libglm-dev nlohmann-json3-dev libstb-dev)

# Optimised as the game is (-O2); the C++ ones throw through WebAssembly's own exceptions, as the
# game does.
C_FLAGS="-O2"
CXX_FLAGS="-O2 -fwasm-exceptions"

source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

key_input() {
  emcc --version | sed -n 1p   # all of it read: an early close would fail the pipe
  for entry in "${SOURCES[@]}"; do echo "${entry%%:*}=$(source_version "${entry#*:}")"; done
  for p in "${HEADER_PACKAGES[@]}"; do echo "$p=$(dpkg-query -W -f='${Version}' "$p")"; done
  echo "$C_FLAGS|$CXX_FLAGS"
  cat "$root/scripts/web-libs.sh" "$root/cmake/web-toolchain.cmake" | sha256sum
}

command -v emcc >/dev/null || { log "emcc not found (run scripts/setup.sh)"; exit 1; }
for entry in "${SOURCES[@]}"; do
  dpkg-query -W "${entry#*:}" >/dev/null 2>&1 || { log "${entry#*:} is not installed (run scripts/setup.sh)"; exit 1; }
done
# emcc's JavaScript optimiser runs under node and needs Debian's node modules (acorn).
if [ -z "${NODE_PATH:-}" ]; then
  for d in /usr/share/nodejs /usr/lib/nodejs /usr/local/lib/node_modules; do
    if [ -d "$d/acorn" ]; then export NODE_PATH=$d; break; fi
  done
fi
key=$(key_input | sha256sum | cut -c1-16)
cache=${LONGSHOT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/longshot-web}
prefix=$cache/$key
mkdir -p "$cache"

# One build per key at a time; a second caller waits and then finds it finished.
exec 9>"$cache/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

started=$SECONDS
log "building the web libraries into $prefix (once per machine and library version)"
rm -rf "$prefix"
work=$(mktemp -d "${TMPDIR:-/tmp}/longshot-web-libs.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- the sources ------------------------------------------------------------------------------
has_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if ! has_deb_src; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  log "adding Debian's source archive ($codename) to apt"
  $SUDO tee /etc/apt/sources.list.d/longshot-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $SUDO apt-get update -qq
elif ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  $SUDO apt-get update -qq   # the entry is there but its index was never fetched
fi

wanted=()
for entry in "${SOURCES[@]}"; do wanted+=("${entry%%:*}=$(source_version "${entry#*:}")"); done
step "apt-get source ${wanted[*]}"
(cd "$work" && apt-get source -qq "${wanted[@]}" >"$work/apt-source.log" 2>&1) \
  || { cat "$work/apt-source.log" >&2; exit 1; }
src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

# --- the builds -------------------------------------------------------------------------------
# Each library is a static archive with its CMake package or pkg-config file in the prefix; the
# later ones find the earlier ones there (and nothing of the host's /usr). A configure is one
# long serial run of checks, so the independent libraries build side by side: SDL2 then
# SDL2_ttf (which also waits for FreeType) and SDL2_mixer; FreeType; fmt then spdlog; SQLite.
mkdir -p "$prefix"
cmake_lib() {
  local name=$1 dir=$2; shift 2
  step "$name"
  emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web-toolchain.cmake" -DLONGSHOT_WEB_LIBS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$C_FLAGS -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$CXX_FLAGS -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 \
    && cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 \
    && cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 \
    || { tail -n 40 "$work/$name.log" >&2; log "$name failed (log above)"; return 1; }
  log "$name done (at $(( SECONDS - started )) s)"
}

# SDL2_ttf, in another job, waits for FreeType's outcome file.
build_freetype() {
  if cmake_lib freetype "$(src freetype)" \
      -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
      -DFT_DISABLE_BROTLI=ON; then
    touch "$work/freetype.ok"
  else
    touch "$work/freetype.failed"; return 1
  fi
}

# No threads on the web (they would need a cross-origin-isolated page); audio runs from the
# browser's audio callback instead.
build_sdl() {
  cmake_lib sdl2 "$(src libsdl2)" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF \
    || return 1
  build_mixer & local mixer=$!
  while [ ! -e "$work/freetype.ok" ]; do
    if [ -e "$work/freetype.failed" ]; then log "sdl2_ttf: no FreeType"; return 1; fi
    sleep 1
  done
  cmake_lib sdl2_ttf "$(src libsdl2-ttf)" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF || return 1
  wait "$mixer"
}

# SDL2_mixer decodes Ogg Vorbis with its own copy of stb_vorbis, and the engine compiles
# Debian's; linked into one program both would define stb_vorbis_*. The mixer's copy is
# renamed, since only the mixer calls it.
build_mixer() {
  local mixer_dir rename_header=$work/mixer_stb_vorbis_names.h
  mixer_dir=$(src libsdl2-mixer)
  grep -o 'stb_vorbis_[a-z][a-z_]*' "$mixer_dir/src/codecs/stb_vorbis/stb_vorbis.h" | sort -u \
    | sed 's/.*/#define & Mix_&/' >"$rename_header"
  cmake_lib sdl2_mixer "$mixer_dir" \
    -DCMAKE_C_FLAGS="-include $rename_header" \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF || return 1
  if emnm "$prefix"/lib/libSDL2_mixer.a 2>/dev/null | grep -E ' [TD] stb_vorbis_' >/dev/null; then
    log "SDL2_mixer still defines stb_vorbis_* (the rename did not apply)"; return 1
  fi
}

build_fmt_spdlog() {
  cmake_lib fmt "$(src fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF || return 1
  cmake_lib spdlog "$(src spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
    -DSPDLOG_BUILD_TESTS=OFF
}

# SQLite: its own build makes the one-file amalgamation on the host (its generators are host
# programs and tclsh scripts), and emcc compiles that one file. Single-threaded, and no loadable
# extensions (there is no dlopen here).
build_sqlite() {
  step sqlite3
  local sqlite_dir sqlite_build=$work/build-sqlite3
  sqlite_dir=$(src sqlite3)
  mkdir -p "$sqlite_build" "$prefix/lib/pkgconfig" "$prefix/include"
  (cd "$sqlite_build" \
    && "$sqlite_dir/configure" --disable-tcl --disable-readline --disable-editline \
    && make -j "$jobs" sqlite3.c \
    && emcc $C_FLAGS -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c \
         -o sqlite3.o \
    && emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o \
    && cp sqlite3.h sqlite3ext.h "$prefix/include/") \
    >"$work/sqlite3.log" 2>&1 || { tail -n 40 "$work/sqlite3.log" >&2; log "sqlite3 failed"; return 1; }
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine, built for Emscripten
Version: $(cat "$sqlite_dir/VERSION")
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
  log "sqlite3 done (at $(( SECONDS - started )) s)"
}

build_freetype & freetype_job=$!
build_sdl & sdl_job=$!
build_fmt_spdlog & fmt_job=$!
build_sqlite & sqlite_job=$!
failed=0
for job in "$sdl_job" "$freetype_job" "$fmt_job" "$sqlite_job"; do wait "$job" || failed=1; done
if [ "$failed" -ne 0 ]; then log "a library failed to build (see above)"; exit 1; fi

# Header-only libraries, as their Debian packages install them; their CMake files locate the
# headers relative to themselves, so they work from the prefix unchanged.
step "glm, nlohmann-json, stb (headers)"
mkdir -p "$prefix/include" "$prefix/share/cmake" "$prefix/lib/pkgconfig"
cp -r /usr/include/glm /usr/include/nlohmann /usr/include/stb "$prefix/include/"
cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
sed "s|^prefix=.*|prefix=$prefix|; s|^libdir=.*|libdir=\${prefix}/lib|; /^Libs:/d" \
  "$(pkg-config --variable=pcfiledir stb)/stb.pc" >"$prefix/lib/pkgconfig/stb.pc"

key_input >"$prefix/.key"
touch "$prefix/.complete"
log "done in $(( SECONDS - started )) s ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
