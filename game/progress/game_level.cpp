/*
 * Keeps each level's stars, best score and played-unlock flag in the key-value store, and answers
 * which levels are open and which comes next. LoadData copies the stored progress into the
 * component, and the comparisons in SetStar, SetBestScore and isUnlock then work on those copies,
 * so it has to run before them. Levels find their neighbours through the manager, using their own
 * group and in-group numbers as positions in its lists. Those numbers are also part of the store
 * keys, so renumbering a level points it at different saved progress.
 */
#include "game/progress/game_level.h"

#include "engine/core/log.h"
#include "game/foundation/local_save.h"

#include <algorithm>
#include <unordered_set>

namespace game {

namespace {

// These strings are part of the saved data: changing one makes progress already stored under it
// read as absent.
constexpr const char* kStarPrefix = "StarCount:GroupID";
constexpr const char* kUnlockPrefix = "LevelUnlock:GroupID";
constexpr const char* kBestScorePrefix = "LevelBestScore:GroupID";

}  // namespace

// ---- GameLevel ---------------------------------------------------------------------------

void GameLevel::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("m_isUnlock", m_isUnlock);
  v.Field("m_isPlayerUnlock", m_isPlayerUnlock);
  v.Field("m_gameMode", m_gameMode);
  v.Field("starScores", starScores);
  v.Field("m_levelManager", m_levelManager);
  v.Field("m_myGroupID", m_myGroupID);
  v.Field("m_levelID", m_levelID);
  v.Field("m_levelInGroupID", m_levelInGroupID);
  v.Field("m_bestScore", m_bestScore);
  v.Field("getStarCount", getStarCount);
  v.Field("m_unlockPremise", m_unlockPremise);
  v.Field("m_levelName", m_levelName);
  v.Field("m_sceneName", m_sceneName);
  v.Field("m_bulletLimit", m_bulletLimit);
  v.Field("m_timeLimit", m_timeLimit);
  v.Field("m_targetDistance", m_targetDistance);
  v.Field("m_targetSetting", m_targetSetting);
  v.Field("m_haveWind", m_haveWind);
  v.Field("m_minWindIntensity", m_minWindIntensity);
  v.Field("m_maxWindIntensity", m_maxWindIntensity);
}

// For group 1, level 4 the star key is "StarCount:GroupID1LevelID4". The numbers are the in-group
// ones; m_levelID plays no part.
std::string GameLevel::Key(const char* prefix) const {
  return prefix + std::to_string(m_myGroupID) + "LevelID" + std::to_string(m_levelInGroupID);
}

std::string GameLevel::StarKey() const { return Key(kStarPrefix); }
std::string GameLevel::UnlockKey() const { return Key(kUnlockPrefix); }
std::string GameLevel::BestScoreKey() const { return Key(kBestScorePrefix); }

void GameLevel::LoadData() {
  GetStar();
  GetUnlock();
  GetBestScore();
}

void GameLevel::GetStar() { getStarCount = LocalSave::GetInt(StarKey(), 0); }

// Only the exact text "True", which Unlock writes, counts as unlocked; any other stored text reads
// as locked.
void GameLevel::GetUnlock() { m_isPlayerUnlock = LocalSave::GetString(UnlockKey(), "") == "True"; }

void GameLevel::GetBestScore() { m_bestScore = LocalSave::GetInt(BestScoreKey(), 0); }

bool GameLevel::isUnlock() {
  // Authored data may close the chain into a loop; walking it must still end.
  GameLevel* level = this;
  // Starting with this level in the set catches a chain that returns to it: for A, B, A the second
  // A fails to insert and the walk ends.
  std::unordered_set<const GameLevel*> seen{this};
  while (GameLevel* premise = level->m_unlockPremise.get()) {
    if (!seen.insert(premise).second) {
      engine::log::Error("GameLevel {0}: unlock premise chain loops; the level stays locked", object().name());
      return false;
    }
    // A premise may not have been loaded yet, so its played flag is refreshed before it can
    // decide. This level's own data is not loaded here; without a premise the caller must have
    // called LoadData.
    premise->LoadData();
    level = premise;
  }
  return level->m_isUnlock || level->m_isPlayerUnlock;
}

// Stars count from 1 and the list from 0: with three scores, star 3 reads index 2, while stars 0
// and 4 give 0.
int GameLevel::GetStarScore(int star) const {
  if (star < 1 || star > static_cast<int>(starScores.size())) return 0;
  return starScores[static_cast<std::size_t>(star - 1)];
}

// The check uses the count in memory, so LoadData must come first; on an unloaded level holding 0,
// a 1 would replace a stored 3.
void GameLevel::SetStar(int starC) {
  if (starC <= getStarCount) return;
  LocalSave::SetInt(StarKey(), starC);
  getStarCount = starC;
}

// An equal score is not a new best: with 500 held, 500 returns false and 501 is stored. As in
// SetStar, the comparison relies on loaded data.
bool GameLevel::SetBestScore(int setBestScore) {
  if (setBestScore <= m_bestScore) return false;
  LocalSave::SetInt(BestScoreKey(), setBestScore);
  m_bestScore = setBestScore;
  return true;
}

// In a group of three, level 1 leads to level 2, and level 2 gives next = 3, which moves on to
// level 0 of the following group. Only that one group is tried, so an empty one ends the search
// with null.
GameLevel* GameLevel::GetNextLevel() const {
  GameLevelManager* manager = m_levelManager.get();
  if (!manager) return nullptr;
  const GameLevelGroup* group = manager->GetGroup(m_myGroupID);
  if (!group) return nullptr;
  const int next = m_levelInGroupID + 1;
  if (next < group->levelCount()) return group->GetLevel(next);
  if (m_myGroupID < manager->groupCount() - 1) {
    const GameLevelGroup* following = manager->GetGroup(m_myGroupID + 1);
    if (following && following->levelCount() > 0) return following->GetLevel(0);
  }
  return nullptr;
}

void GameLevel::UnlockNextLevel() {
  if (GameLevel* next = GetNextLevel()) next->Unlock();
}

void GameLevel::Unlock() { LocalSave::SetString(UnlockKey(), "True"); }

std::string GameLevel::groupSceneName() const {
  const GameLevelManager* manager = m_levelManager.get();
  if (!manager) return {};
  const GameLevelGroup* group = manager->GetGroup(m_myGroupID);
  return group ? group->sceneName() : std::string();
}

std::string GameLevel::loadSceneName() const {
  if (!m_sceneName.empty()) return m_sceneName;
  return groupSceneName();
}

// ---- GameLevelGroup ----------------------------------------------------------------------

void GameLevelGroup::Fields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("m_levelManager", m_levelManager);
  v.Field("m_ID", m_ID);
  v.Field("m_levels", m_levels);
  v.Field("m_sceneName", m_sceneName);
  v.Field("m_isInGame", m_isInGame);
}

GameLevel* GameLevelGroup::GetLevel(int index) const {
  if (index < 0 || index >= levelCount()) return nullptr;
  return m_levels[static_cast<std::size_t>(index)].get();
}

bool GameLevelGroup::isUnlock() const {
  if (m_levels.empty()) return false;
  GameLevel* first = m_levels.front().get();
  if (!first) return false;
  // isUnlock loads premises but not the level it is called on, so a first level without a premise
  // would otherwise be judged by stale flags.
  first->LoadData();
  return first->isUnlock();
}

void GameLevelGroup::AddLevel(GameLevel* level) {
  if (!level) return;
  if (std::find(m_levels.begin(), m_levels.end(), level) != m_levels.end()) return;
  m_levels.emplace_back(level);
}

void GameLevelGroup::RemoveLevel(GameLevel* level) {
  if (!level) return;
  auto it = std::find(m_levels.begin(), m_levels.end(), level);
  if (it != m_levels.end()) m_levels.erase(it);
}

void GameLevelGroup::RemoveLevelAt(int index) {
  if (index < 0 || index >= levelCount()) return;
  m_levels.erase(m_levels.begin() + index);
}

// ---- GameLevelManager --------------------------------------------------------------------

void GameLevelManager::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("m_groups", m_groups);
}

GameLevelGroup* GameLevelManager::GetGroup(int index) {
  if (index < 0 || index >= groupCount()) return nullptr;
  return &m_groups[static_cast<std::size_t>(index)];
}

// The cast is harmless because the other overload only reads the list, and the result goes back to
// being a const pointer here.
const GameLevelGroup* GameLevelManager::GetGroup(int index) const {
  return const_cast<GameLevelManager*>(this)->GetGroup(index);
}

std::vector<std::string> GameLevelManager::groupNames() const {
  std::vector<std::string> names;
  names.reserve(m_groups.size());
  for (const GameLevelGroup& group : m_groups) names.push_back(group.name.empty() ? "Unnamed" : group.name);
  return names;
}

// The new group keeps m_ID 0 and an empty name, so groupNames shows it as "Unnamed" until it gets
// one.
GameLevelGroup* GameLevelManager::AddGroup() {
  GameLevelGroup& group = m_groups.emplace_back();
  group.m_levelManager = this;
  return &group;
}

// Matches by address, so a copy of a group removes nothing. Later groups move down one position
// while their levels keep the old m_myGroupID, which GetNextLevel and the store keys use.
void GameLevelManager::RemoveGroup(const GameLevelGroup* group) {
  auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const GameLevelGroup& g) { return &g == group; });
  if (it != m_groups.end()) m_groups.erase(it);
}

}  // namespace game
