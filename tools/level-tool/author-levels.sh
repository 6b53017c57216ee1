#!/usr/bin/env bash
# Authors the game's levels with level-tool, from nothing: three groups of ten levels that grow
# in target distance and wind, and move from standing targets to sliding, swinging, falling and
# puncturable (paper in front of a board) arrangements. Star thresholds come from the balance
# test's runs (tests/game/balance): a new player completes every Bullet level, a TimeGame level
# on most tries, and three stars are never certain. To re-tune after a change to the levels or
# the game, set every threshold out of reach (--stars 1,2,999), run the script, run the balance
# test with LONGSHOT_BALANCE_TRIES=16, and take the thresholds each row suggests.
#
# Usage: tools/level-tool/author-levels.sh LEVEL_TOOL [FILE]
#   FILE defaults to assets/templates/Levels/GameLevelManager.json; it is replaced only once
#   every level has been written (each step is checked by the tool).
set -euo pipefail
tool=${1:?usage: author-levels.sh LEVEL_TOOL [FILE]}
root=$(cd "$(dirname "$0")/../.." && pwd)
file=${2:-$root/assets/templates/Levels/GameLevelManager.json}
work=$(mktemp -d "${TMPDIR:-/tmp}/levels.XXXXXX")
trap 'rm -rf "$work"' EXIT
draft=$work/GameLevelManager.json

run() { "$tool" "$@" --assets "$root/assets" >/dev/null; }
group() { run add-group "$draft" "$@"; }           # NAME LEVEL-OPTIONS: a group and its first level
level() { run add-level "$draft" "$@"; }           # G LEVEL-OPTIONS

run new "$draft"

# Group 0, Training: standing boards close in, then light wind, the first sliding, puncturable
# and falling targets.
group "Training" --open --name "First shots" --mode Bullet --shots 5 --distance 60 \
  --arrangement TargetSettings/Single --stars 33,41,43
level 0 --name "Steady" --mode Bullet --shots 5 --distance 80 --arrangement TargetSettings/Single --stars 28,38,39
level 0 --name "Three boards" --mode TimeGame --time 40 --distance 80 --arrangement TargetSettings/Trio --stars 30,53,75
level 0 --name "First breeze" --mode Bullet --shots 5 --distance 100 --wind 0.2..0.5 \
  --arrangement TargetSettings/Single --stars 24,33,35
level 0 --name "Moving target" --mode Bullet --shots 6 --distance 100 --arrangement TargetSettings/Sliding \
  --stars 31,40,43
level 0 --name "Against the clock" --mode TimeGame --time 45 --distance 110 --wind 0.2..0.6 \
  --arrangement TargetSettings/Trio --stars 26,46,65
level 0 --name "Through the paper" --mode Bullet --shots 5 --distance 110 --wind 0.2..0.6 \
  --arrangement TargetSettings/Puncture --stars 30,57,61
level 0 --name "Falling plates" --mode TimeGame --time 60 --distance 110 --arrangement TargetSettings/FallingPlates \
  --stars 8,14,20
level 0 --name "Swing" --mode Bullet --shots 6 --distance 120 --wind 0.3..0.7 --arrangement TargetSettings/Swinging \
  --stars 26,35,39
level 0 --name "Rail run" --mode TimeGame --time 50 --distance 130 --wind 0.3..0.8 \
  --arrangement TargetSettings/Sliding --stars 26,45,64

# Group 1, Field: further out in a steadier wind; faster movement, two sheets of paper, faster
# falls.
group "Field" --name "Open field" --mode Bullet --shots 5 --distance 140 --wind 0.4..0.9 \
  --arrangement TargetSettings/Single --stars 16,26,30
level 1 --name "Swing in the wind" --mode TimeGame --time 45 --distance 150 --wind 0.4..1.0 \
  --arrangement TargetSettings/Swinging --stars 20,35,50
level 1 --name "Two sheets" --mode Bullet --shots 6 --distance 150 --wind 0.4..1.0 \
  --arrangement TargetSettings/PunctureDouble --stars 35,75,83
level 1 --name "Clay shower" --mode TimeGame --time 60 --distance 150 --wind 0.5..1.0 \
  --arrangement TargetSettings/FallingLarge --stars 20,35,50
level 1 --name "Fast rail" --mode Bullet --shots 6 --distance 160 --wind 0.5..1.1 \
  --arrangement TargetSettings/SlidingFast --stars 14,28,30
level 1 --name "Paper chase" --mode TimeGame --time 50 --distance 170 --wind 0.5..1.2 \
  --arrangement TargetSettings/Puncture --stars 27,48,68
level 1 --name "Three in the wind" --mode Bullet --shots 6 --distance 180 --wind 0.6..1.3 \
  --arrangement TargetSettings/Trio --stars 11,23,27
level 1 --name "Quick plates" --mode TimeGame --time 60 --distance 190 --wind 0.6..1.3 \
  --arrangement TargetSettings/FallingPlatesFast --stars 4,8,11
level 1 --name "Crosswind rail" --mode Bullet --shots 7 --distance 200 --wind 0.6..1.4 \
  --arrangement TargetSettings/SlidingFast --stars 8,21,26
level 1 --name "Double paper" --mode TimeGame --time 50 --distance 220 --wind 0.7..1.5 \
  --arrangement TargetSettings/PunctureDouble --stars 25,43,62

# Group 2, Long range: large boards far out in strong wind.
group "Long range" --name "Long range" --mode Bullet --shots 5 --distance 240 --wind 0.8..1.5 \
  --arrangement TargetSettings/SingleLarge --stars 11,23,26
level 2 --name "Far boards" --mode TimeGame --time 50 --distance 250 --wind 0.8..1.6 \
  --arrangement TargetSettings/TrioLarge --stars 16,27,39
level 2 --name "Paper at range" --mode Bullet --shots 6 --distance 260 --wind 0.8..1.6 \
  --arrangement TargetSettings/PunctureLarge --stars 11,34,38
level 2 --name "Big plates" --mode TimeGame --time 60 --distance 270 --wind 0.9..1.7 \
  --arrangement TargetSettings/FallingLarge --stars 4,8,11
level 2 --name "Long rail" --mode Bullet --shots 6 --distance 280 --wind 0.9..1.8 \
  --arrangement TargetSettings/SlidingLarge --stars 8,21,26
level 2 --name "Paper in a gale" --mode TimeGame --time 55 --distance 300 --wind 1.0..1.8 \
  --arrangement TargetSettings/PunctureLarge --stars 16,29,41
level 2 --name "Three far" --mode Bullet --shots 7 --distance 320 --wind 1.0..1.9 \
  --arrangement TargetSettings/TrioLarge --stars 4,19,23
level 2 --name "Rail at range" --mode TimeGame --time 60 --distance 340 --wind 1.0..2.0 \
  --arrangement TargetSettings/SlidingLarge --stars 10,18,26
level 2 --name "High swing" --mode Bullet --shots 7 --distance 360 --wind 1.1..2.1 \
  --arrangement TargetSettings/SwingingLarge --stars 3,14,20
level 2 --name "The long shot" --mode Bullet --shots 8 --distance 400 --wind 1.2..2.2 \
  --arrangement TargetSettings/SingleLarge --stars 3,12,20

cp "$draft" "$file.authored"
mv "$file.authored" "$file"
