#!/usr/bin/env bash
# Start-up figures: whole processes timed from exec to exit by hyperfine, all in one run so that
# their ratios compare like with like (same machine, same load, same page cache):
#   headless, fresh data folder     longshot --headless --frames 2, the folder removed before each
#                                   run: the start scene's frame, then the menu's first frame
#                                   (its components started, input read, laid out)
#   headless, existing data folder  the same over a folder an earlier run made (also each run in
#                                   a new second: see the row's note)
#   Godot 3 headless                godot3-server on the one-node project in bench/peers/godot-one-node
#                                   (also after a second's idle, the new-second row's reference)
#   windowed, first frame           longshot --frames 1 (existing data folder) under a private Xvfb
#   windowed, first menu frame      longshot --frames 2: the menu drawn and presented, ready for input
#   minimal SDL2 + OpenGL program   minimal_first_frame: opens a window, presents one frame, exits
# then the ratios of medians against the goals (headless ≤ 1/8 of Godot; windowed first frame
# ≤ 1.5 ×, first menu frame ≤ 2 × the minimal program), and the peak resident memory of
# menu_round_trip (menu → level → menu, headless) against Godot's (goal ≤ 1/2). The commands run in rounds (each round times every command a few times) and
# each figure is the median of its round medians: on a shared machine the load drifts, and a
# command timed only at a busy moment would be flattered or wronged. Both windowed programs draw with Mesa's software renderer and open whatever
# audio device the machine has (SDL's default driver): on a machine without one that is quick.
#
# Usage: bench/startup/startup.sh [--once] [BUILD_DIR]     (default build/release)
#   --once                one run of each and no warm-up: proves every command works (CI)
#   LONGSHOT_BEFORE=FILE  also times another longshot binary (say, a build of the previous
#                         commit) headless and windowed, for before/after ratios from one run
# What could flatter or wrong the figures: a warm page cache (every run after the first);
# Mesa's software renderer under Xvfb (its shader compiler dominates the first draws); no sound
# card in containers (the device fails to open within milliseconds, off the path to the first
# frame); Godot's server build has no renderer; a shared machine's load (rounds, medians).
# Needs hyperfine and Xvfb (scripts/setup.sh installs both); godot3-server is optional
# (apt-get install godot3-server): without it that row and its ratio are left out.
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=8
runs=(--warmup 2 --runs 5)
if [ "${1:-}" = "--once" ]; then
  rounds=1
  runs=(--runs 1)
  shift
fi
build=${1:-build/release}
longshot="$PWD/$build/app/longshot"
minimal="$PWD/$build/bench/startup/minimal_first_frame"
round_trip="$PWD/$build/bench/startup/menu_round_trip"
peak_rss="$PWD/$build/bench/startup/peak_rss"
for program in "$longshot" "$minimal" "$round_trip" "$peak_rss"; do
  [ -x "$program" ] || { echo "startup: $program is missing (cmake --build --preset release)" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "startup: hyperfine is missing (bash scripts/setup.sh)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "startup: xvfb-run is missing (bash scripts/setup.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fresh="$work/fresh" existing="$work/existing"
"$longshot" --headless --frames 2 --data-dir "$existing" >/dev/null 2>&1

names=() commands=() prepares=()
add() { names+=("$1"); prepares+=("$2"); commands+=("$3"); }
add "headless-fresh" "rm -rf $fresh" "$longshot --headless --frames 2 --data-dir $fresh"
add "headless-existing" "true" "$longshot --headless --frames 2 --data-dir $existing"
# Every start stores the time it was opened (to the second): a run in the same second as the one
# before stores an unchanged value, which SQLite does not write, and skips the store's syncs
# (the log's header and folder at the first write, the checkpoint at close). A player never
# starts twice in a second: this row waits for the next second before each run.
add "headless-existing-new-second" "sleep 1" "$longshot --headless --frames 2 --data-dir $existing"
if [ -n "${LONGSHOT_BEFORE:-}" ]; then
  "$LONGSHOT_BEFORE" --headless --frames 2 --data-dir "$work/before" >/dev/null 2>&1
  add "before-headless-existing" "true" "$LONGSHOT_BEFORE --headless --frames 2 --data-dir $work/before"
fi
if command -v godot3-server >/dev/null; then
  add "godot3-headless" "true" "godot3-server --path $PWD/bench/peers/godot-one-node"
  # The new-second row's reference: the same second of idle before each run (caches and clocks
  # cool down in it, which slows any start a little).
  add "godot3-headless-after-a-second" "sleep 1" "godot3-server --path $PWD/bench/peers/godot-one-node"
else
  echo "startup: godot3-server is not installed; the Godot row is left out"
fi
add "windowed-first-frame" "true" "$longshot --frames 1 --data-dir $existing"
add "windowed-first-menu-frame" "true" "$longshot --frames 2 --data-dir $existing"
if [ -n "${LONGSHOT_BEFORE:-}" ]; then
  add "before-windowed-first-frame" "true" "$LONGSHOT_BEFORE --frames 1 --data-dir $work/before"
  add "before-windowed-menu-frame" "true" "$LONGSHOT_BEFORE --frames 2 --data-dir $work/before"
fi
add "minimal-sdl-gl" "true" "$minimal"

args=()
for i in "${!commands[@]}"; do args+=(--command-name "${names[$i]}" --prepare "${prepares[$i]}"); done
# One X server for every command; the headless ones simply ignore it.
for round in $(seq "$rounds"); do
  xvfb-run -a -s "-screen 0 1280x2048x24" \
    hyperfine -N "${runs[@]}" --style basic --export-csv "$work/round-$round.csv" "${args[@]}" "${commands[@]}" \
    >"$work/hyperfine-$round.log" 2>&1 || { cat "$work/hyperfine-$round.log"; exit 1; }
done
cat "$work/hyperfine-1.log"

# Medians of the round medians, and their ratios.
awk -F, -v rounds="$rounds" '
  FNR > 1 { key = $1; if (!(key in count)) order[++n] = key; times[key, ++count[key]] = $4 * 1000 }
  function median(key,   i, j, t, m, v) {
    m = count[key]
    for (i = 1; i <= m; ++i) v[i] = times[key, i]
    for (i = 2; i <= m; ++i) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; --j) v[j + 1] = v[j]; v[j + 1] = t }
    return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
  }
  END {
    for (i = 1; i <= n; ++i) med[order[i]] = median(order[i])
    printf "\nstart-up, median of %d round medians (ms):\n", rounds
    for (i = 1; i <= n; ++i) printf "  %-28s %8.1f\n", order[i], med[order[i]]
    if ("godot3-headless" in med)
      printf "headless / Godot: fresh %.3f, existing %.3f, existing in a new second %.3f (against Godot after a second: %.3f) (goal <= 0.125)\n",
             med["headless-fresh"] / med["godot3-headless"], med["headless-existing"] / med["godot3-headless"],
             med["headless-existing-new-second"] / med["godot3-headless"],
             med["headless-existing-new-second"] / med["godot3-headless-after-a-second"]
    printf "windowed / minimal SDL2 + GL program: first frame %.2f (goal <= 1.5), first menu frame %.2f (goal <= 2)\n",
           med["windowed-first-frame"] / med["minimal-sdl-gl"], med["windowed-first-menu-frame"] / med["minimal-sdl-gl"]
    if ("before-headless-existing" in med)
      printf "after / before: headless %.3f, windowed first frame %.3f, first menu frame %.3f\n",
             med["headless-existing"] / med["before-headless-existing"],
             med["windowed-first-frame"] / med["before-windowed-first-frame"],
             med["windowed-first-menu-frame"] / med["before-windowed-menu-frame"]
  }' "$work"/round-*.csv

# Peak resident memory (kB, the kernel's high-water mark): menu → level → menu headless beside
# the Godot run. One run each is enough: the figure barely moves between runs.
rss=$("$peak_rss" "$round_trip" "$work/round-trip") || { "$round_trip" "$work/round-trip"; exit 1; }
printf "\npeak resident memory: menu -> level -> menu headless %d kB" "$rss"
if command -v godot3-server >/dev/null; then
  godot_rss=$("$peak_rss" godot3-server --path "$PWD/bench/peers/godot-one-node")
  awk -v a="$rss" -v b="$godot_rss" 'BEGIN { printf ", Godot %d kB: %.3f (goal <= 0.5)\n", b, a / b }'
else
  echo
fi
