#!/usr/bin/env bash
# Sets up, builds the browser build into build/web/ and serves it on this machine:
#   build/web/longshot.html  the page      build/web/longshot.wasm  the game
#   build/web/longshot.js    its loader    build/web/longshot.data  the assets
#
#   bash scripts/web.sh              build, print the sizes, serve on http://127.0.0.1:8000/
#   bash scripts/web.sh --port 8123  another port (progress is kept per address: a new port
#                                    starts a new profile)
#   bash scripts/web.sh --no-serve   build and print the sizes only (the CI test serves itself)
#
# The libraries come from scripts/web-libs.sh (built once per machine into ~/.cache/longshot-web).
# The generated pictures and sounds come from a native build, since their tools run natively:
# build/release when it is configured, else build/default, else build/release is configured
# here; only the asset targets are built in it.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8000
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=$2; shift 2 ;;
    --no-serve) serve=0; shift ;;
    *) echo "web.sh: unknown option $1 (--port N, --no-serve)" >&2; exit 2 ;;
  esac
done

jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
bash scripts/setup.sh
LONGSHOT_WEB_LIBS=$(bash scripts/web-libs.sh)
export LONGSHOT_WEB_LIBS

native=${LONGSHOT_WEB_NATIVE_BUILD:-}
if [ -z "$native" ]; then
  for dir in build/release build/default; do
    if [ -f "$dir/CMakeCache.txt" ]; then native=$dir; break; fi
  done
fi
if [ -z "$native" ]; then
  echo "web.sh: configuring build/release for the generated assets"
  cmake --preset release >/dev/null
  native=build/release
fi
echo "web.sh: generated assets from $native"
cmake --build "$native" -j "$jobs" --target longshot_textures longshot_sounds engine_text_fonts
LONGSHOT_WEB_ASSETS=$(cd "$native" && pwd)/assets
export LONGSHOT_WEB_ASSETS

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

echo "web.sh: release sizes (bytes; gzip -9 in brackets, as a server would send them):"
for f in build/web/longshot.wasm build/web/longshot.data build/web/longshot.js build/web/longshot.html; do
  printf '  %-26s %10d  (%d)\n' "$f" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done

if [ "$serve" -eq 0 ]; then exit 0; fi
echo "web.sh: serving build/web — open http://127.0.0.1:$port/longshot.html (Ctrl-C stops)"
echo "web.sh: add ?autoplay=1 to watch the automatic player, #frametimes for frame times on the console"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
