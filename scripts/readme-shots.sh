#!/usr/bin/env bash
# Writes the README's gallery (docs/screenshots/*.png, 360 px wide) from the real game: builds the
# picture tests and shrink-png, runs the few picture tests the gallery needs (each under its own
# private Xvfb, Mesa's software renderer), and scales their full-size pictures down. A failing
# picture test stops the script, so the gallery never shows a screen its checks refused.
# Run scripts/setup.sh once first (it installs Xvfb and the libraries). JOBS=N sets build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}" CCACHE_NOHASHDIR=1

build=build/default
width=360
cmake --preset default >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target shrink-png test_game_menu_pictures test_game_pictures \
  test_game_arsenal_pictures test_game_battle_pictures

# gallery file <- the picture test's artifact (both without .png)
gallery=(
  "levels:menu_levels_phone"
  "scope:scene_aim_en"
  "hit:scene_hit_en"
  "arsenal:arsenal_guns_phone"
  "battle:battle_display_en"
  "level_complete_zh:scene_level_complete_zh"
)
artifacts="$build/artifacts"
for entry in "${gallery[@]}"; do rm -f "$artifacts/${entry#*:}.png"; done

log="$build/readme-shots.log"
: >"$log"
run() {
  "$build/$1" --gtest_brief=1 --gtest_filter="$2" >>"$log" 2>&1 ||
    { tail -n 40 "$log" >&2; echo "readme-shots: $1 failed (whole output in $log)" >&2; exit 1; }
}
run tests/game/menu/render/test_game_menu_pictures 'Shapes/MenuPicturesTest.*/phone'
run tests/game/pictures/test_game_pictures \
  'Languages/ScenePictures.AShotIsAimedThroughTheScopeChasedAndShownAtItsImpact/en:Languages/ScenePictures.TheLevelCompleteScreenShowsTheStarsWon/zh'
run tests/game/arsenal/render/test_game_arsenal_pictures 'Shapes/ArsenalPicturesTest.*/phone'
run tests/game/battle/render/test_game_battle_pictures 'Languages/BattlePicturesTest.*/en'

mkdir -p docs/screenshots
for entry in "${gallery[@]}"; do
  name="${entry%%:*}" source="$artifacts/${entry#*:}.png"
  [[ -f "$source" ]] || { echo "readme-shots: $source was not written" >&2; exit 1; }
  "$build/tools/shrink-png/shrink-png" "$source" "docs/screenshots/$name.png" "$width"
  echo "docs/screenshots/$name.png ($(stat -c %s "docs/screenshots/$name.png") bytes)"
done
