/*
 * Writes a heading for each group and an indented line for each level, whose text Describe builds.
 * Group numbers and places come from the loop position, while level numbers and premise places
 * come from ids stored in the levels, so the two agree only in a renumbered document.
 */
#include "tools/level-tool/listing.h"

#include "tools/level-tool/level_edits.h"

#include <fmt/format.h>

namespace level_tool {
namespace {

using game::GameLevel;

std::string Describe(const GameLevel& level, const LevelDocument& document) {
  std::string line = fmt::format("{:<8} ", engine::EnumToName(level.gameMode()));
  switch (level.gameMode()) {
    // Both branches fill nine characters for numbers of up to three digits, which keeps the
    // distance column aligned. Modes other than TimeGame show their shot limit.
    case game::ShootingGameMode::TimeGame: line += fmt::format("{:>3} s    ", level.timeLimit()); break;
    default: line += fmt::format("{:>3} shots", level.bulletLimit()); break;
  }
  line += fmt::format("  distance {:>3}", level.targetDistance());
  // Two significant digits are kept, so 0.456 prints as 0.46.
  line += level.haveWind() ? fmt::format("  wind {:.2g}..{:.2g}", level.minWindIntensity(), level.maxWindIntensity())
                           : std::string("  no wind");
  const std::string arrangement = document.ArrangementPath(level.targetSetting());
  line += "  " + (arrangement.empty() ? std::string("(no arrangement)") : arrangement);
  line += "  stars";
  for (int s : level.starScores) line += fmt::format(" {}", s);
  if (level.m_isUnlock) line += "  open";
  if (const GameLevel* premise = level.unlockPremise())
    line += fmt::format("  premise {}/{}", premise->myGroupID(), premise->levelInGroupID());
  if (!level.sceneName().empty()) line += "  scene " + level.sceneName();
  if (!level.levelName().empty()) line += "  \"" + level.levelName() + "\"";
  return line;
}

}  // namespace

void List(const LevelDocument& document, std::ostream& out) {
  const game::GameLevelManager& manager = document.manager();
  for (int g = 0; g < manager.groupCount(); ++g) {
    const game::GameLevelGroup* group = manager.GetGroup(g);
    out << fmt::format("group {} \"{}\": {} level{}", g, group->name, group->levelCount(),
                       group->levelCount() == 1 ? "" : "s");
    if (!group->sceneName().empty()) out << ", scene " << group->sceneName();
    if (!group->isInGame()) out << ", not in game";
    out << "\n";
    for (int l = 0; l < group->levelCount(); ++l) {
      const GameLevel* level = group->GetLevel(l);
      if (!level) continue;
      // The place stays 0-based, as the editing operations take it, while the level number counts
      // from one: id 0 prints as level 1.
      out << fmt::format("  {:>5}  level {:>3}  {}\n", PlaceText({g, l}), level->levelID() + 1, Describe(*level, document));
    }
  }
}

}  // namespace level_tool
