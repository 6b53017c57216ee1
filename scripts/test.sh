#!/usr/bin/env bash
# Sets up the machine, builds Longshot and runs every test: the warnings-as-errors build, the
# sanitiser build (whose test binaries also run shuffled and twice over in one process), the
# optimised build with every benchmark run once, and the bounded fuzz runs.
# Each build compiles the code once with its own flags; nothing is built twice for the same check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

echo "== build and test (warnings are errors)"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

echo "== sanitiser build (address + undefined)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== sanitiser test binaries, shuffled and repeated"
bash scripts/shuffled-tests.sh build/asan "$jobs"

echo "== optimised build, its tests and every benchmark once"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
bash scripts/benchmarks.sh --once

echo "== fuzz targets (bounded runs)"
bash scripts/fuzz.sh "${LONGSHOT_FUZZ_SECONDS:-20}"
