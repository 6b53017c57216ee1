#!/usr/bin/env bash
# Runs every benchmark of the optimised build: each build/release/bench/*/bench_* binary (all of
# them under one private Xvfb, for those that draw) and the start-up comparison
# (bench/startup/startup.sh). Build first: cmake --preset release && cmake --build --preset release
#
# Usage: scripts/benchmarks.sh [--once] [BUILD_DIR]   (default build/release)
#   --once  every benchmark once with a minimal time, so that none can rot (CI); the figures
#           then mean nothing. Without it, the figures are worth reading on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
once=""
if [ "${1:-}" = "--once" ]; then
  once="--once"
  shift
fi
build=${1:-build/release}
mapfile -t benches < <(find "$build/bench" -type f -name 'bench_*' -executable | sort)
if [ ${#benches[@]} -eq 0 ]; then
  echo "benchmarks: no bench_* binaries under $build/bench" >&2
  exit 1
fi
flags=()
# Google Benchmark 1.7 takes seconds: a tiny minimum gives each benchmark a single short batch.
[ -n "$once" ] && flags=(--benchmark_min_time=0.000001)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
failed=0
for bench in "${benches[@]}"; do
  name=$(basename "$bench")
  log="$build/$name.txt"
  echo "== $name"
  # A benchmark that reports an error (SkipWithError) fails too: it would rot unseen otherwise.
  if ! xvfb-run -a -s "-screen 0 1280x2048x24" "$bench" "${flags[@]}" >"$log" 2>&1 || grep -q "ERROR OCCURRED" "$log"; then
    cat "$log"
    echo "benchmarks: $name failed" >&2
    failed=1
  elif [ -n "$once" ]; then
    echo "   $(grep -cE ' (ns|us|ms|s) +[0-9.]+ (ns|us|ms|s) ' "$log") benchmarks ran once"
  else
    cat "$log"
  fi
done
echo "== start-up"
bash bench/startup/startup.sh $once "$build" || failed=1
if [ "$failed" -ne 0 ]; then
  echo "benchmarks: some benchmarks failed" >&2
  exit 1
fi
echo "benchmarks: all ${#benches[@]} binaries and the start-up comparison ran"
