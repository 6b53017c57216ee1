#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
shopt -s nullglob
ran=0
for target in build/fuzz/fuzz/*/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus_src="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus_src" ] && cp -r "$corpus_src"/. "$work"/
  echo "fuzz: $name for ${seconds}s"
  # A target may need inputs longer than the default (fuzz/<target>/max_len, in bytes).
  max_len_file="fuzz/${name#fuzz_}/max_len"
  max_len=()
  [ -f "$max_len_file" ] && max_len=(-max_len="$(cat "$max_len_file")")
  "$target" -max_total_time="$seconds" -print_final_stats=0 "${max_len[@]}" -artifact_prefix="build/fuzz/$name-" "$work" >"build/fuzz/$name.log" 2>&1 || {
    echo "fuzz: $name found a problem:"; tail -n 60 "build/fuzz/$name.log"; exit 1; }
  rm -rf "$work"
  ran=$((ran + 1))
done
echo "fuzz: $ran targets ran clean"
