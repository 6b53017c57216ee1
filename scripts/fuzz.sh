#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, as many at once as
# there are cores. Fails unless every fuzz/<name>/ folder built its fuzz_* target and every one
# ran clean: a target that vanished from the build must not pass as "nothing found".
# Usage: scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=$(nproc)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

targets=()
missing=()
for folder in fuzz/*/; do
  folder=${folder%/}
  [ -f "$folder/CMakeLists.txt" ] || continue
  found=0
  for target in "build/fuzz/$folder"/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    targets+=("$target")
    found=1
  done
  [ "$found" -eq 1 ] || missing+=("$folder")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: no fuzz_* target was built for ${missing[*]}" >&2
  exit 1
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets under fuzz/" >&2
  exit 1
fi

run_target() {
  local target=$1 seconds=$2
  local name corpus_src work
  name=$(basename "$target")
  corpus_src="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus_src" ] && cp -r "$corpus_src"/. "$work"/
  echo "fuzz: $name for ${seconds}s"
  # A target may need inputs longer than the default (fuzz/<target>/max_len, in bytes).
  local max_len_file="fuzz/${name#fuzz_}/max_len"
  local max_len=()
  [ -f "$max_len_file" ] && max_len=(-max_len="$(cat "$max_len_file")")
  if ! "$target" -max_total_time="$seconds" -print_final_stats=0 "${max_len[@]}" -artifact_prefix="build/fuzz/$name-" "$work" \
      >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name found a problem:"
    tail -n 60 "build/fuzz/$name.log"
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work"
}
export -f run_target
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} "$seconds"
echo "fuzz: all ${#targets[@]} targets ran clean"
