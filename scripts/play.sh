#!/usr/bin/env bash
# Sets up the machine, builds Longshot (optimised) and starts the game.
# Extra arguments go to the game, e.g. scripts/play.sh --headless --frames 120
# Without a display (or when no window opens) the automatic player plays headless instead, and
# one line says why (scripts/launch.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target longshot
exec bash scripts/launch.sh build/release/app/longshot "$@"
