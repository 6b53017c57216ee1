// Levels and level groups: GameLevel (a component on an authored level template), the
// GameLevelGroup record and the GameLevelManager component that holds the groups in order.
//
// Levels, groups and their manager are template data: inert, read and changed in place. A level
// and its manager refer to each other, so they live in one template file (the manager at the
// root, the levels as its children) where the references are local ids.
// Progress (stars, best score, unlocked by play) lives in the key-value store, through LocalSave,
// under keys built from the level's group index and in-group index (StarKey, UnlockKey,
// BestScoreKey). A level's progress fields are only as fresh as its last LoadData, except that
// SetStar and SetBestScore update them as they write.
// Pointers returned by GetGroup stay valid until the manager's group list changes (AddGroup,
// RemoveGroup); levels are returned as the live template components. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class ShootingGameMode : std::int32_t { Bullet = 0, TimeGame = 1, Battle = 2 };

class GameLevelManager;

class GameLevel : public engine::Component {
  LONGSHOT_COMPONENT(GameLevel)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // Reads stars, the unlocked-by-play flag and the best score from the store, in that order.
  void LoadData();
  void GetStar();
  void GetUnlock();
  void GetBestScore();

  // With a premise: the end of the premise chain decides (each premise's data is loaded first);
  // the level's own flags are ignored. Without one: the authored or played unlock flag, as last
  // loaded. A premise chain that loops back on itself counts as locked (logged).
  bool isUnlock();
  // starScores[star - 1] for star 1..size; 0 otherwise.
  int GetStarScore(int star) const;
  // Stores a higher star count; stars never decrease.
  void SetStar(int starC);
  // True when `setBestScore` beat the best and was stored.
  bool SetBestScore(int setBestScore);
  // The next level in the group, else level 0 of the following group if it has one, else null.
  GameLevel* GetNextLevel() const;
  void UnlockNextLevel();
  // Writes "True" under the unlock key; the in-memory flag follows at the next LoadData.
  void Unlock();

  // The scene of the level's group, or empty.
  std::string groupSceneName() const;
  // The level's own scene, else the group's, else empty (callers then load "Scene01").
  std::string loadSceneName() const;

  std::string StarKey() const;
  std::string UnlockKey() const;
  std::string BestScoreKey() const;

  ShootingGameMode gameMode() const { return m_gameMode; }
  int bestScore() const { return m_bestScore; }
  int starCount() const { return getStarCount; }
  GameLevel* unlockPremise() const { return m_unlockPremise.get(); }
  const std::string& levelName() const { return m_levelName; }
  const std::string& sceneName() const { return m_sceneName; }
  int bulletLimit() const { return m_bulletLimit; }
  int timeLimit() const { return m_timeLimit; }
  int targetDistance() const { return m_targetDistance; }
  // The target-setting template to copy for this level.
  engine::SceneObject* targetSetting() const { return m_targetSetting.get(); }
  bool haveWind() const { return m_haveWind; }
  float minWindIntensity() const { return m_minWindIntensity; }
  float maxWindIntensity() const { return m_maxWindIntensity; }
  GameLevelManager* levelManager() const { return m_levelManager.get(); }

  int myGroupID() const { return m_myGroupID; }
  void SetMyGroupID(int id) { m_myGroupID = id; }
  int levelID() const { return m_levelID; }
  void SetLevelID(int id) { m_levelID = id; }
  int levelInGroupID() const { return m_levelInGroupID; }
  void SetLevelInGroupID(int id) { m_levelInGroupID = id; }

  bool m_isUnlock = false;
  bool m_isPlayerUnlock = false;
  ShootingGameMode m_gameMode = ShootingGameMode::Bullet;
  std::vector<std::int32_t> starScores{0, 0, 0};
  engine::Ref<GameLevelManager> m_levelManager;
  std::int32_t m_myGroupID = 0;
  std::int32_t m_levelID = 0;
  std::int32_t m_levelInGroupID = 0;
  std::int32_t m_bestScore = 0;
  std::int32_t getStarCount = 0;
  engine::Ref<GameLevel> m_unlockPremise;
  std::string m_levelName;
  std::string m_sceneName;
  std::int32_t m_bulletLimit = 0;
  std::int32_t m_timeLimit = 60;
  std::int32_t m_targetDistance = 20;
  // Read when first needed (the level is played, or its arrangement looked at): a menu start
  // lists every level without reading the target arrangements.
  engine::TemplateRef m_targetSetting;
  bool m_haveWind = false;
  float m_minWindIntensity = 0.5f;
  float m_maxWindIntensity = 1.0f;

 private:
  std::string Key(const char* prefix) const;
};

class GameLevelGroup {
 public:
  void Fields(engine::FieldVisitor& v);

  int levelCount() const { return static_cast<int>(m_levels.size()); }
  // Null for an index outside the list (or a level that no longer exists).
  GameLevel* GetLevel(int index) const;
  const std::string& sceneName() const { return m_sceneName; }
  bool isInGame() const { return m_isInGame; }
  // False without levels; otherwise the first level's isUnlock after loading its data.
  bool isUnlock() const;

  // Authoring: none of these touches the store or renumbers the levels.
  void AddLevel(GameLevel* level);  // appends unless already held
  void RemoveLevel(GameLevel* level);
  void RemoveLevelAt(int index);

  std::string name;
  engine::Ref<GameLevelManager> m_levelManager;
  std::int32_t m_ID = 0;
  std::vector<engine::Ref<GameLevel>> m_levels;
  std::string m_sceneName;
  bool m_isInGame = true;
};

class GameLevelManager : public engine::Component {
  LONGSHOT_COMPONENT(GameLevelManager)

 public:
  void Fields(engine::FieldVisitor& v) override;

  int groupCount() const { return static_cast<int>(m_groups.size()); }
  // Null for an index outside the list.
  GameLevelGroup* GetGroup(int index);
  const GameLevelGroup* GetGroup(int index) const;
  // One entry per group: its name, or "Unnamed" when that is empty.
  std::vector<std::string> groupNames() const;

  // Authoring: appends an empty group (in game, owned by this manager) and returns it.
  GameLevelGroup* AddGroup();
  void RemoveGroup(const GameLevelGroup* group);

  std::vector<GameLevelGroup> m_groups;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::ShootingGameMode, {game::ShootingGameMode::Bullet, "Bullet"},
                    {game::ShootingGameMode::TimeGame, "TimeGame"}, {game::ShootingGameMode::Battle, "Battle"});
