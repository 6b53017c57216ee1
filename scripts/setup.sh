#!/usr/bin/env bash
# Installs every Debian package Longshot needs to build, play and test (the web build's compiler,
# the headless browser its test drives, and tclsh, which SQLite's own build runs).
# Idempotent: installs only what is missing and stays quiet when all is there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libgl-dev
  libglm-dev libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libstb-dev libbackward-cpp-dev libdw-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-droid-fallback fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils glslang-tools
  ccache hyperfine lld
  desktop-file-utils appstream dpkg-dev binutils
  emscripten tcl chromium python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
