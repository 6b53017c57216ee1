// The authoring operations on a LevelDocument: groups and levels added, moved, removed and
// changed, over GameLevelManager's and GameLevelGroup's own operations. Places are 0-based
// (group, index in group). Each operation checks its places and names and returns an error text
// (empty on success); it leaves the document renumbered (LevelDocument::Renumber). None of them
// judges the content: the caller runs the content rules on the result and throws it away if
// they find a fault, so an operation may leave a document the rules refuse.
#pragma once

#include "tools/level-tool/level_document.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace level_tool {

struct LevelPlace {
  int group = 0;
  int index = 0;
};

// Fields to set on a level; only those given change.
struct LevelChanges {
  std::optional<LevelPlace> like;   // start from a copy of this level's fields (new levels only)
  std::optional<game::ShootingGameMode> mode;
  std::optional<int> shots, seconds, distance;
  std::optional<std::pair<float, float>> wind;   // sets m_haveWind too
  bool noWind = false;
  std::optional<std::string> arrangement;       // a template path, e.g. "TargetSettings/Single"
  std::optional<std::vector<int>> stars;
  std::optional<std::string> name, scene;
  std::optional<bool> open;
  std::optional<LevelPlace> premise;
  bool noPremise = false;
};

struct GroupChanges {
  std::optional<std::string> name, scene;
  std::optional<bool> inGame;
};

// A new group at `at` (the end when absent) with its first level: a group is never empty.
std::string AddGroup(LevelDocument& document, const std::string& name, std::optional<int> at,
                     const LevelChanges& firstLevel);
// Removes the group and its levels.
std::string RemoveGroup(LevelDocument& document, int group);
std::string MoveGroup(LevelDocument& document, int from, int to);
std::string SetGroup(LevelDocument& document, int group, const GroupChanges& changes);

// A new level in `group` at `at` (the end when absent).
std::string AddLevel(LevelDocument& document, int group, std::optional<int> at, const LevelChanges& changes);
std::string RemoveLevel(LevelDocument& document, LevelPlace place);
// `to` is the place the level takes once it has left its old one.
std::string MoveLevel(LevelDocument& document, LevelPlace from, LevelPlace to);
std::string SetLevel(LevelDocument& document, LevelPlace place, const LevelChanges& changes);

// "g/l" for messages.
std::string PlaceText(LevelPlace place);

}  // namespace level_tool
