/*
 * Finds its targets by 0-based place through FindGroup and FindLevel, which turn a place that
 * cannot be found into an error text, then edits the manager's and groups' own lists. A new or
 * moved entry is appended first and then rotated into position, and operations that change order
 * or membership call Renumber afterwards, because ids stored in the levels are read back for
 * messages. Levels refer to their unlock premise by pointer, so a removal is refused while a
 * remaining level still points to a leaving one.
 */
#include "tools/level-tool/level_edits.h"

#include <fmt/format.h>

#include <algorithm>

namespace level_tool {
namespace {

using game::GameLevel;
using game::GameLevelGroup;
using game::GameLevelManager;

// The empty case has its own wording because the formula would give "groups are 0 to -1"; three
// groups give "groups are 0 to 2".
std::string GroupRange(const GameLevelManager& manager) {
  return manager.groupCount() == 0 ? "there are no groups" : fmt::format("groups are 0 to {}", manager.groupCount() - 1);
}

GameLevelGroup* FindGroup(LevelDocument& document, int group, std::string& error) {
  // A negative number is stopped here and never reaches GetGroup; a null from GetGroup gives the
  // same error.
  GameLevelGroup* found = group >= 0 ? document.manager().GetGroup(group) : nullptr;
  if (!found) error = fmt::format("no group {} ({})", group, GroupRange(document.manager()));
  return found;
}

// Fails in two steps, so the error names either the missing group or the missing level. Asking for
// 1/9 in a group of four gives "no level 1/9 (group 1 holds 4 levels)".
GameLevel* FindLevel(LevelDocument& document, LevelPlace place, std::string& error) {
  GameLevelGroup* group = FindGroup(document, place.group, error);
  if (!group) return nullptr;
  GameLevel* level = place.index >= 0 ? group->GetLevel(place.index) : nullptr;
  if (!level) error = fmt::format("no level {} (group {} holds {} levels)", PlaceText(place), place.group, group->levelCount());
  return level;
}

// Moves the last entry of `list` to `at`.
template <class T>
void MoveLastTo(std::vector<T>& list, int at) {
  // With [a, b, c, d] and `at` 1 the result is [a, d, b, c]: the entries from `at` on shift by one
  // and keep their order. The list must not be empty.
  std::rotate(list.begin() + at, list.end() - 1, list.end());
}

// The first level (other than those in `leaving`) whose unlock premise is one of `leaving`.
GameLevel* PremiseUser(const GameLevelManager& manager, const std::vector<GameLevel*>& leaving) {
  for (int g = 0; g < manager.groupCount(); ++g) {
    const GameLevelGroup* group = manager.GetGroup(g);
    for (int l = 0; l < group->levelCount(); ++l) {
      GameLevel* level = group->GetLevel(l);
      // A premise between two levels that leave together is no obstacle, so the leaving levels are
      // passed over as users.
      if (!level || std::find(leaving.begin(), leaving.end(), level) != leaving.end()) continue;
      if (std::find(leaving.begin(), leaving.end(), level->unlockPremise()) != leaving.end()) return level;
    }
  }
  return nullptr;
}

std::string RefusePremiseUsers(const GameLevelManager& manager, const std::vector<GameLevel*>& leaving) {
  // An empty result means the removal may go ahead. The place in the message comes from the ids
  // stored in the level, so the numbering must be current when this runs.
  const GameLevel* user = PremiseUser(manager, leaving);
  if (!user) return {};
  return fmt::format("level {} takes its unlock from a level being removed; give it another premise first",
                     PlaceText({user->myGroupID(), user->levelInGroupID()}));
}

// Writes only the fields that are given, in a fixed order. The clearing flags come before the
// matching values, so a wind range or premise given together with noWind or noPremise wins.
std::string Apply(LevelDocument& document, GameLevel& level, const LevelChanges& c) {
  if (c.mode) level.m_gameMode = *c.mode;
  if (c.shots) level.m_bulletLimit = *c.shots;
  if (c.seconds) level.m_timeLimit = *c.seconds;
  if (c.distance) level.m_targetDistance = *c.distance;
  if (c.noWind) {
    // A default-constructed level supplies the intensities, so a windless level does not keep its
    // old range.
    const GameLevel defaults;
    level.m_haveWind = false;
    level.m_minWindIntensity = defaults.m_minWindIntensity;
    level.m_maxWindIntensity = defaults.m_maxWindIntensity;
  }
  if (c.wind) {
    level.m_haveWind = true;
    level.m_minWindIntensity = c.wind->first;
    level.m_maxWindIntensity = c.wind->second;
  }
  if (c.arrangement)
    if (std::string error = document.UseArrangement(level, *c.arrangement); !error.empty()) return error;
  if (c.stars) level.starScores.assign(c.stars->begin(), c.stars->end());
  if (c.name) level.m_levelName = *c.name;
  if (c.scene) level.m_sceneName = *c.scene;
  if (c.open) level.m_isUnlock = *c.open;
  if (c.noPremise) level.m_unlockPremise = nullptr;
  if (c.premise) {
    std::string error;
    // The place is looked up in the document as it stands now. AddLevel calls this before
    // inserting its level, so a premise of 0/2 for a new level at 0/2 means the level there at
    // present, which then becomes 0/3.
    GameLevel* premise = FindLevel(document, *c.premise, error);
    if (!premise) return "unlock premise: " + error;
    if (premise == &level) return "a level cannot be its own unlock premise";
    level.m_unlockPremise = premise;
  }
  return {};
}

}  // namespace

std::string PlaceText(LevelPlace place) { return fmt::format("{}/{}", place.group, place.index); }

std::string AddGroup(LevelDocument& document, const std::string& name, std::optional<int> at,
                     const LevelChanges& firstLevel) {
  GameLevelManager& manager = document.manager();
  const int place = at.value_or(manager.groupCount());
  // The count itself is allowed, and means appending.
  if (place < 0 || place > manager.groupCount())
    return fmt::format("a new group goes at 0 to {}, not {}", manager.groupCount(), place);
  manager.AddGroup()->name = name;
  MoveLastTo(manager.m_groups, place);
  document.Renumber();
  // The new group already counts in places here. After an insertion at 0, the level that was 1/2
  // has to be named 2/2 in the first level's premise or `like`.
  return AddLevel(document, place, std::nullopt, firstLevel);
}

std::string RemoveGroup(LevelDocument& document, int group) {
  std::string error;
  GameLevelGroup* found = FindGroup(document, group, error);
  if (!found) return error;
  // Collected before the group goes, since the list serves both the premise check and the
  // DropLevel calls made after the removal.
  std::vector<GameLevel*> leaving;
  for (int l = 0; l < found->levelCount(); ++l) leaving.push_back(found->GetLevel(l));
  if (std::string refused = RefusePremiseUsers(document.manager(), leaving); !refused.empty()) return refused;
  document.manager().RemoveGroup(found);
  for (GameLevel* level : leaving) document.DropLevel(level);
  document.Renumber();
  return {};
}

std::string MoveGroup(LevelDocument& document, int from, int to) {
  std::string error;
  if (!FindGroup(document, from, error)) return error;
  // Unlike an insertion, the destination must be an existing group, so the group count itself is
  // refused.
  if (!FindGroup(document, to, error)) return "destination: " + error;
  auto& groups = document.manager().m_groups;
  // Only the span between the two places turns. In [A, B, C, D, E], moving 1 to 3 gives [A, C, D,
  // B, E], and moving 3 to 1 gives [A, D, B, C, E]. Equal places reach the second rotate, which
  // then changes nothing.
  if (from < to) std::rotate(groups.begin() + from, groups.begin() + from + 1, groups.begin() + to + 1);
  else std::rotate(groups.begin() + to, groups.begin() + from, groups.begin() + from + 1);
  document.Renumber();
  return {};
}

std::string SetGroup(LevelDocument& document, int group, const GroupChanges& changes) {
  std::string error;
  GameLevelGroup* found = FindGroup(document, group, error);
  if (!found) return error;
  if (changes.name) found->name = *changes.name;
  if (changes.scene) found->m_sceneName = *changes.scene;
  if (changes.inGame) found->m_isInGame = *changes.inGame;
  return {};
}

std::string AddLevel(LevelDocument& document, int group, std::optional<int> at, const LevelChanges& changes) {
  std::string error;
  GameLevelGroup* found = FindGroup(document, group, error);
  if (!found) return error;
  const int place = at.value_or(found->levelCount());
  if (place < 0 || place > found->levelCount())
    return fmt::format("a new level of group {} goes at 0 to {}, not {}", group, found->levelCount(), place);
  const GameLevel* model = nullptr;
  if (changes.like) {
    model = FindLevel(document, *changes.like, error);
    if (!model) return "--like: " + error;
  }
  GameLevel* level = document.NewLevel();
  if (model) {
    engine::CaptureVisitor capture;
    // Fields is one walk over the members that serves both reading and writing, hence the
    // const_cast; with the capturing visitor it reads the model, and the applying visitor then
    // writes those values to the new level.
    const_cast<GameLevel*>(model)->Fields(capture);
    engine::ApplyVisitor apply(capture.fields);
    level->Fields(apply);
    level->m_isUnlock = false;   // a copy starts locked: one open level is the usual start
  }
  // Runs after the copy, so given changes override copied values and `open` can undo the lock
  // above. The level joins the group only once this succeeds.
  if (error = Apply(document, *level, changes); !error.empty()) return error;
  found->AddLevel(level);
  MoveLastTo(found->m_levels, place);
  document.Renumber();
  return {};
}

std::string RemoveLevel(LevelDocument& document, LevelPlace place) {
  std::string error;
  GameLevel* level = FindLevel(document, place, error);
  if (!level) return error;
  if (std::string refused = RefusePremiseUsers(document.manager(), {level}); !refused.empty()) return refused;
  document.manager().GetGroup(place.group)->RemoveLevelAt(place.index);
  document.DropLevel(level);
  document.Renumber();
  return {};
}

std::string MoveLevel(LevelDocument& document, LevelPlace from, LevelPlace to) {
  std::string error;
  GameLevel* level = FindLevel(document, from, error);
  if (!level) return error;
  GameLevelGroup* destination = FindGroup(document, to.group, error);
  if (!destination) return "destination: " + error;
  // Within one group the level leaves before it is put back, so there is one place fewer: a group
  // of four takes it at 0 to 3, while another group of four takes it at 0 to 4.
  const int room = destination->levelCount() - (to.group == from.group ? 1 : 0);
  if (to.index < 0 || to.index > room)
    return fmt::format("destination: group {} takes the level at 0 to {}, not {}", to.group, room, to.index);
  // The same level object is put into the destination, so premises pointing to it still hold and
  // no premise check is needed.
  document.manager().GetGroup(from.group)->RemoveLevelAt(from.index);
  destination->AddLevel(level);
  MoveLastTo(destination->m_levels, to.index);
  document.Renumber();
  return {};
}

std::string SetLevel(LevelDocument& document, LevelPlace place, const LevelChanges& changes) {
  std::string error;
  GameLevel* level = FindLevel(document, place, error);
  if (!level) return error;
  // Apply does not look at `like`, so without this check the option would be dropped silently.
  if (changes.like) return "--like is for new levels (add-level, add-group)";
  return Apply(document, *level, changes);
}

}  // namespace level_tool
