#!/usr/bin/env bash
# Builds Longshot's Debian package.
#
#   bash scripts/package.sh              set up the machine, build the game and its assets
#                                        (optimised, no tests) in build/package, package it
#   bash scripts/package.sh BUILD_DIR    package an already configured build (scripts/test.sh
#                                        passes build/release), building only what is out of date
#
# Writes BUILD_DIR/package/longshot_<version>_<arch>.deb (dependencies from dpkg-shlibdeps) and,
# beside it, the screenshots the AppStream data names (longshot-menu.png, longshot-range.png),
# taken under Xvfb from the packaged game itself, for the release page. Install the package with
# `sudo dpkg -i` (then `sudo apt-get install -f` for missing libraries) or `sudo apt install ./<file>`.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-}
if [ -z "$build" ]; then
  bash scripts/setup.sh
  cmake --preset package >/dev/null
  build=build/package
fi
if [ ! -f "$build/CPackConfig.cmake" ]; then
  echo "package: $build is not a configured build folder (no CPackConfig.cmake)" >&2
  exit 2
fi
cmake --build "$build" -j "$(nproc)"

out=$(realpath "$build")/package
rm -f "$out"/*.deb "$out"/longshot-*.png
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; echo "package: cpack failed" >&2; exit 1; }
debs=("$out"/*.deb)
deb=${debs[0]}

# The screenshots come from the package's own files, in a throw-away root and data folder.
dpkg-deb -x "$deb" "$scratch/root"
shoot() {   # shoot <name> <frames> [game options...]
  local name=$1 frames=$2
  shift 2
  local status=0
  xvfb-run -a -s "-screen 0 1280x2048x24" "$scratch/root/usr/bin/longshot" --frames "$frames" \
    --data-dir "$scratch/data" --screenshot "$out/longshot-$name.png" "$@" >"$scratch/$name.log" 2>&1 || status=$?
  # A picture that could not be written still ends the game with status 0: look for the file.
  if [ "$status" -ne 0 ] || [ ! -s "$out/longshot-$name.png" ]; then
    cat "$scratch/$name.log" >&2
    echo "package: the $name screenshot was not written" >&2
    exit 1
  fi
}
shoot menu 60
shoot range 90 --scene Scene01

echo "package: $deb ($(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB)"
