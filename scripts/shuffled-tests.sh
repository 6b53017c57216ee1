#!/usr/bin/env bash
# Runs every test binary of a build folder in one process each, in random order and twice over
# (--gtest_shuffle --gtest_repeat=2), so that tests that lean on state left by another test, or
# on running first in a fresh process, fail here. The seed is printed; rerun a failing binary with
#   <binary> --gtest_shuffle --gtest_repeat=2 --gtest_random_seed=SEED
# Usage: scripts/shuffled-tests.sh BUILD_DIR [jobs]   (LONGSHOT_SHUFFLE_SEED fixes the seed)
set -euo pipefail
build=${1:?usage: scripts/shuffled-tests.sh BUILD_DIR [jobs]}
jobs=${2:-$(nproc)}
# The balance games are seeded and share no state between tests; scripts/test.sh runs them once
# through ctest, and twice more here would be three minutes of a 2-core machine.
mapfile -t binaries < <(find "$build/tests" -type f -name 'test_*' -executable ! -name 'test_game_balance' | sort)
if [ ${#binaries[@]} -eq 0 ]; then
  echo "shuffled: no test binaries under $build/tests" >&2
  exit 1
fi
seed=${LONGSHOT_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
echo "shuffled: seed $seed"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_one() {
  local binary=$1 logs=$2 seed=$3
  local log="$logs/$(basename "$binary").log"
  if "$binary" --gtest_shuffle --gtest_repeat=2 --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
    echo "shuffled: $(basename "$binary") passed"
  else
    echo "shuffled: $(basename "$binary") FAILED with seed $seed"
    # -a: the log holds the store tests' binary fixtures; without it grep prints only "matches".
    grep -a -E -A5 ': Failure$|runtime error|ERROR' "$log" | head -n 60
    grep -a -E '^\[  FAILED  \]' "$log" | sort -u | head -n 20
    return 1
  fi
}
export -f run_one
printf '%s\n' "${binaries[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$seed"
echo "shuffled: ${#binaries[@]} binaries passed, each shuffled and run twice"
