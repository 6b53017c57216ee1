#!/usr/bin/env bash
# Sets up the machine, builds Longshot (optimised) and starts the game.
# Extra arguments go to the game, e.g. scripts/play.sh --headless --frames 120
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target longshot
exec build/release/app/longshot "$@"
