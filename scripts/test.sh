#!/usr/bin/env bash
# Sets up the machine, builds Longshot and runs every test:
# the warnings-as-errors build, the sanitiser build and the bounded fuzz runs.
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

echo "== fuzz targets (bounded runs)"
bash scripts/fuzz.sh "${LONGSHOT_FUZZ_SECONDS:-20}"
