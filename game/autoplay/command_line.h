// The game's own command-line options: the automatic player (--autoplay, --steadiness S, and
// --journey tour|look for its way through the menu) and the level to play (--level G/L: group
// and in-group index, 0-based, in the level manager template "Levels/GameLevelManager").
//
// Order of calls in main: TakeAutoplayFlag (the flag has no value, so it is taken out of the
// arguments before the engine's parser sees them), ParseOptions with GameOptions(), then
// ReadGameOptions on the parsed extras, then SelectLevel before the first scene loads.
#pragma once

#include "engine/player/options.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct GameCommandLine {
  bool autoplay = false;
  float steadiness = 1;
  std::optional<std::pair<int, int>> level;   // (group, index in group)
  std::string journey = "tour";
};

inline constexpr const char* kLevelManagerTemplate = "Levels/GameLevelManager";

std::vector<engine::ExtraOption> GameOptions();
// Removes every "--autoplay" from args; true if there was one.
bool TakeAutoplayFlag(std::vector<std::string>& args);
// Reads --steadiness and --level from the parsed extras into `out`; an error text, or empty.
std::string ReadGameOptions(const std::vector<std::pair<std::string, std::string>>& extra, GameCommandLine& out);
// Sets GameController::gameLevelPrefab to that level of the level manager template; an error
// text (nothing changed) when there is no such manager, group or level.
std::string SelectLevel(int group, int index);

}  // namespace game
