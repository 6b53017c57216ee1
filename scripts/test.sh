#!/usr/bin/env bash
# Sets up the machine, builds Longshot and runs every test: the warnings-as-errors build with
# every test in a process of its own, the sanitiser build with every test binary run shuffled and
# twice over in one process, the optimised build (game, tools, benchmarks) with every benchmark run
# once, the installed game and its Debian package, the browser build played in headless Chromium,
# and the bounded fuzz runs.
# Each build compiles the code once with its own flags; nothing is built twice for the same check.
#
#   --no-web (or LONGSHOT_SKIP_WEB=1)  skip the browser build and its test (said in the output)
set -euo pipefail
cd "$(dirname "$0")/.."
skip_web=${LONGSHOT_SKIP_WEB:-0}
for arg in "$@"; do
  case "$arg" in
    --no-web) skip_web=1 ;;
    *) echo "test.sh: unknown option $arg (--no-web skips the browser build and its test)" >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh
jobs=$(nproc)
stage() { echo "== $1 (at ${SECONDS} s)"; }

stage "build and test (warnings are errors)"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

stage "sanitiser build (address + undefined)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

stage "sanitiser tests: every test binary shuffled and twice over, then the script tests and the balance games"
# The debug stage has run every test in a process of its own; here each binary runs whole, so
# tests that lean on a fresh process or on each other's leftovers fail, and the sanitisers see
# every test twice. Tests that are not in a test binary (names without a dot: scripts, tools,
# the installed-layout checks) and the balance games (seeded, left out of the shuffled run) run
# once through ctest.
bash scripts/shuffled-tests.sh build/asan "$jobs"
ctest --preset asan -j "$jobs" -E '\.'
ctest --preset asan -j "$jobs" -L balance

stage "optimised build and every benchmark once"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
bash scripts/benchmarks.sh --once

stage "install, desktop entry, AppStream data and the Debian package (from the optimised build)"
bash scripts/check-install.sh build/release

if [ "$skip_web" = 1 ]; then
  stage "browser build and headless Chromium test: SKIPPED (--no-web or LONGSHOT_SKIP_WEB=1)"
else
  # Its generated assets come from the optimised build above.
  stage "browser build (Emscripten) and the game in headless Chromium"
  LONGSHOT_WEB_NATIVE_BUILD=build/release bash scripts/web-test.sh
fi

stage "fuzz targets (bounded runs)"
bash scripts/fuzz.sh "${LONGSHOT_FUZZ_SECONDS:-20}"
echo "== all stages passed in ${SECONDS} s"
