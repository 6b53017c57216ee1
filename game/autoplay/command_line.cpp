/*
 * Turns the game's command line options into settings and picks the level to play. ReadGameOptions
 * checks the name and value pairs and fills a GameCommandLine; SelectLevel looks a level up in the
 * manager template and stores it for the game controller. Both return an empty string on success
 * and otherwise a message for the user.
 */
#include "game/autoplay/command_line.h"

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "fmt/format.h"
#include "game/core/game_controller.h"
#include "game/progress/game_level.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

// The whole text must be a non-negative number: "2x" stops before the end, "-1" is negative, and a
// value too large for int sets ec.
bool ParseIndex(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

// std::stof throws on text without a number or out of range, and stops quietly at trailing text,
// which the length check rejects. isfinite turns away "nan" and "inf".
bool ParseFloat(const std::string& text, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<engine::ExtraOption> GameOptions() {
  return {
      {"autoplay", "", "play the game scene automatically and print each shot and the result"},
      {"steadiness", "S", "the automatic player's steadiness in [0, 1] (1, the default, aims exactly)"},
      {"level", "G/L", "play level L of group G (0-based) of the level manager"},
      {"journey", "tour|look",
       "with --autoplay from the menu: play through the game (tour, the default) or only report what the "
       "player holds (look)"},
  };
}

// Removes every copy of the flag from args and tells whether there was one.
bool TakeAutoplayFlag(std::vector<std::string>& args) {
  return std::erase(args, std::string("--autoplay")) > 0;
}

// Stops at the first bad value; options read before it stay set in out. Names not handled here are
// passed over.
std::string ReadGameOptions(const std::vector<std::pair<std::string, std::string>>& extra, GameCommandLine& out) {
  for (const auto& [name, value] : extra) {
    if (name == "steadiness") {
      float s = 0;
      if (!ParseFloat(value, s) || s < 0 || s > 1) return "--steadiness needs a number from 0 to 1, not '" + value + "'";
      out.steadiness = s;
    } else if (name == "level") {
      // Splits at the first slash, so "0/2" gives group 0, level 2, while "0/1/2" fails because
      // "1/2" is not an index.
      const auto slash = value.find('/');
      int group = 0, index = 0;
      if (slash == std::string::npos || !ParseIndex(std::string_view(value).substr(0, slash), group) ||
          !ParseIndex(std::string_view(value).substr(slash + 1), index))
        return "--level needs a group and a level index such as 0/2, not '" + value + "'";
      out.level = std::make_pair(group, index);
    } else if (name == "journey") {
      if (value != "tour" && value != "look") return "--journey needs tour or look, not '" + value + "'";
      out.journey = value;
    }
  }
  return {};
}

// gameLevelPrefab is static and changes only on success; on error the earlier choice stands.
std::string SelectLevel(int group, int index) {
  engine::SceneObject* root = engine::TemplateLibrary::Get(kLevelManagerTemplate);
  GameLevelManager* manager = root ? root->GetComponentInChildren<GameLevelManager>(true) : nullptr;
  if (!manager) return fmt::format("no level manager in the template {}", kLevelManagerTemplate);
  const GameLevelGroup* levels = manager->GetGroup(group);
  if (!levels) return fmt::format("--level {}/{}: there are {} groups", group, index, manager->groupCount());
  GameLevel* level = levels->GetLevel(index);
  if (!level) return fmt::format("--level {}/{}: group {} has {} levels", group, index, group, levels->levelCount());
  GameController::gameLevelPrefab = level;
  return {};
}

}  // namespace game
