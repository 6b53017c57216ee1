// LevelDocument: the level-manager template file (a GameLevelManager at the root, its levels as
// the root's children) held as a live-less object tree the authoring operations work on, and
// written back as the same kind of file.
//
// Load builds the file with the scene loader (so it is read exactly as the game reads it) into
// a tree of its own; nothing runs. Target arrangements and other templates the levels name come
// from the TemplateLibrary, so the resource roots must be set first. Save writes the manager and
// its levels in play order (then any level no group lists, as they were), naming each level
// "LevelNN" after its number; fields that hold their default are left out, except the level's
// identity fields. The document owns its tree; pointers into it stay valid until the level they
// point to is dropped. Main thread only.
#pragma once

#include "engine/scene/world.h"
#include "game/progress/game_level.h"

#include <map>
#include <string>
#include <vector>

namespace level_tool {

class LevelDocument {
 public:
  LevelDocument() = default;
  LevelDocument(const LevelDocument&) = delete;
  LevelDocument& operator=(const LevelDocument&) = delete;

  // A document with a manager and no groups.
  void MakeEmpty();
  // Builds `text` (read from `file`, named in messages); false with the reasons on failure, and
  // for a file holding more than a manager and its levels, which Save could not write back.
  bool Load(const std::string& text, const std::string& file, std::vector<std::string>& errors);
  // The file's text; loading it again gives the same levels and groups. False (with the
  // reason) when a reference cannot be written in a form the loader reads.
  bool Save(std::string& text, std::string& error) const;

  engine::SceneObject& root() const { return *tree_.roots.front(); }
  game::GameLevelManager& manager() const { return *manager_; }

  // A new level object under the root, with default fields and owned by this manager; no group
  // lists it yet.
  game::GameLevel* NewLevel();
  // Destroys a level's object (it should no longer be listed).
  void DropLevel(game::GameLevel* level);
  // Points the level at the arrangement template `path`; an error text (why it does not load)
  // when it cannot.
  std::string UseArrangement(game::GameLevel& level, const std::string& path);
  // The template path of an arrangement the document knows, or empty.
  std::string ArrangementPath(const engine::SceneObject* arrangement) const;
  // Makes every level carry its place: group index, index in the group, its number in play
  // order (m_levelID, from 0) and the manager; groups carry their index and the manager.
  void Renumber();

 private:
  void RememberTemplates(const engine::Json& j);

  engine::ObjectTree tree_;
  game::GameLevelManager* manager_ = nullptr;
  std::map<const engine::SceneObject*, std::string> templatePaths_;
};

}  // namespace level_tool
