/*
 * Holds the player's profile in memory and writes it back whole after changes. Init loads the
 * stored values and, on a new day, replaces the daily counters before saving. Setters clamp or
 * reject their input and save when the value has changed, while the video and counting operations
 * add with saturation and save once at the end. Update turns the seconds reported by TimeManager
 * into energy. A new persistent counter needs a line in both Load and Save, and one in Reset if it
 * is daily.
 */
#include "game/progress/player_data_manager.h"

#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/foundation/local_save.h"
#include "game/foundation/saturating.h"
#include "game/foundation/singleton.h"
#include "game/progress/time_manager.h"

#include <algorithm>
#include <optional>

namespace game {

// Changes memory only; the caller has to save, or the next Load brings the old counters back.
void PlayerNewDayData::Reset() {
  videoGetGold = 0;
  videoGetDiamond = 0;
  videoGetEnergy = 0;
  videoGetMoves = 0;
  videoGetSpinWheel = 0;
  spinWheelCount = 2;
  completedLevelCount = 0;
  completedNewLevelCount = 0;
  getStarCount = 0;
  buyDailyDiamondGoods = 1;
  innerRingShotCount = 0;
  battleWonCount = 0;
}

PlayerDataManager* PlayerDataManager::inter() {
  if (PlayerDataManager* live = _inter.get()) return live;
  // Creation can fail and give null; _inter then stays empty and the next call tries again.
  PlayerDataManager* profile = CreatePersistentHolder<PlayerDataManager>(kObjectName);
  _inter = profile;
  return profile;
}

void PlayerDataManager::Init() {
  // Loading comes before the daily reset because Save writes the whole profile: saving first would
  // overwrite stored gold and energy with the zeros of a new object.
  Load();
  if (TimeManager::isNewDay()) {
    _playerNewDayData.Reset();
    Save();
  }
}

void PlayerDataManager::Load() {
  PlayerNewDayData& d = _playerNewDayData;
  _energy = LocalSave::GetInt("PlayerEnergy", 0);
  _gold = LocalSave::GetInt("PlayerGold", 0);
  _exp = LocalSave::GetInt("PlayerExp", 0);
  _diamond = LocalSave::GetInt("PlayerDiamond", 0);
  _winCount = LocalSave::GetInt("PlayerWinCount", 0);
  // The previous win count is not stored, so it starts equal to the loaded one and no win appears
  // to have just happened.
  _preWinCount = _winCount;
  d.videoGetGold = LocalSave::GetInt("Player_VideoGetGold", 0);
  d.videoGetDiamond = LocalSave::GetInt("Player_VideoGetDiamond", 0);
  d.videoGetEnergy = LocalSave::GetInt("Player_VideoGetEnergy", 0);
  d.videoGetMoves = LocalSave::GetInt("Player_VideoGetMoves", 0);
  d.videoGetSpinWheel = LocalSave::GetInt("Player_VideoGetSpinWheel", 0);
  // With nothing stored, this and buyDailyDiamondGoods load as 0, not as their initial 1; the
  // reset in Init is what raises them to 2 and 1.
  d.spinWheelCount = LocalSave::GetInt("Player_SpinWheelCount", 0);
  d.completedLevelCount = LocalSave::GetInt("Player_CompletedLevelCount", 0);
  d.completedNewLevelCount = LocalSave::GetInt("Player_CompletedNewLevelCount", 0);
  d.getStarCount = LocalSave::GetInt("Player_GetStarCount", 0);
  d.buyDailyDiamondGoods = LocalSave::GetInt("BuyDailyDiamondGoods", 0);
  d.innerRingShotCount = LocalSave::GetInt(kInnerRingShotCountKey, 0);
  d.battleWonCount = LocalSave::GetInt(kBattleWonCountKey, 0);
}

void PlayerDataManager::Save() {
  // One transaction: a crash mid-save never leaves half a profile.
  std::optional<engine::KeyValueStore::Batch> batch;
  // The optional keeps the batch open until the function returns, so the writes below all fall
  // inside it. Without a world or store no batch is opened.
  if (engine::World* world = engine::World::Current(); world && world->store()) batch.emplace(*world->store());
  const PlayerNewDayData& d = _playerNewDayData;
  LocalSave::SetInt("PlayerEnergy", _energy);
  LocalSave::SetInt("PlayerGold", _gold);
  LocalSave::SetInt("PlayerExp", _exp);
  LocalSave::SetInt("PlayerDiamond", _diamond);
  LocalSave::SetInt("PlayerWinCount", _winCount);
  LocalSave::SetInt("Player_VideoGetGold", d.videoGetGold);
  LocalSave::SetInt("Player_VideoGetDiamond", d.videoGetDiamond);
  LocalSave::SetInt("Player_VideoGetEnergy", d.videoGetEnergy);
  LocalSave::SetInt("Player_VideoGetMoves", d.videoGetMoves);
  LocalSave::SetInt("Player_VideoGetSpinWheel", d.videoGetSpinWheel);
  LocalSave::SetInt("Player_SpinWheelCount", d.spinWheelCount);
  LocalSave::SetInt("Player_CompletedLevelCount", d.completedLevelCount);
  LocalSave::SetInt("Player_CompletedNewLevelCount", d.completedNewLevelCount);
  LocalSave::SetInt("Player_GetStarCount", d.getStarCount);
  LocalSave::SetInt("BuyDailyDiamondGoods", d.buyDailyDiamondGoods);
  LocalSave::SetInt(kInnerRingShotCountKey, d.innerRingShotCount);
  LocalSave::SetInt(kBattleWonCountKey, d.battleWonCount);
}

void PlayerDataManager::SetEnergy(std::int32_t value) {
  // Decided before _energy changes, since it needs the old value. Going from 5 to 4 restarts the
  // timer, so the wait for the next point begins now; going from 3 to 2 leaves a wait already
  // under way untouched.
  if (value > _energy || _energy == maxEnergy) TimeManager::SaveGetEnergyTime();
  const std::int32_t old = _energy;
  _energy = std::max(value, 0);
  if (_energy != old) Save();
  if (_energy > maxEnergy) _energy = maxEnergy;
}

void PlayerDataManager::SetGold(std::int32_t value) { SetValidate(_gold, value); }

void PlayerDataManager::SetDiamond(std::int32_t value) { SetValidate(_diamond, value); }

void PlayerDataManager::SetExp(std::int32_t value) {
  // Unlike gold and diamonds, a negative value is dropped rather than turned into 0, so experience
  // keeps its old amount.
  if (value < 0) return;
  if (value == _exp) return;
  _exp = value;
  Save();
}

void PlayerDataManager::SetWinCount(std::int32_t value) {
  // Returning early protects the previous count: after 4 becomes 5, setting 5 again leaves it at 4
  // instead of overwriting it with 5.
  if (value == _winCount) return;
  const std::int32_t old = _winCount;
  _preWinCount = old;
  _winCount = std::max(value, 0);
  if (_winCount != old) Save();
}

// The day's video count and the gold both change before the single Save, so they are stored
// together; going through SetGold would save twice.
void PlayerDataManager::GetGoldForVideo() {
  _playerNewDayData.videoGetGold = SaturatingAdd(_playerNewDayData.videoGetGold, 1);
  _gold = SaturatingAdd(_gold, GetVideoGoldQuota);
  Save();
}

void PlayerDataManager::GetDiamondForVideo() {
  _playerNewDayData.videoGetDiamond = SaturatingAdd(_playerNewDayData.videoGetDiamond, 1);
  _diamond = SaturatingAdd(_diamond, GetVideoDiamondQuota);
  Save();
}

void PlayerDataManager::GetEnergyForVideo() {
  _playerNewDayData.videoGetEnergy = SaturatingAdd(_playerNewDayData.videoGetEnergy, 1);
  _energy = SaturatingAdd(_energy, GetVideoEnergyQuota);
  Save();
}

// Only the count of video spins moves; the free spins in spinWheelCount stay as they are.
void PlayerDataManager::GetSpinWheelForVideo() {
  _playerNewDayData.videoGetSpinWheel = SaturatingAdd(_playerNewDayData.videoGetSpinWheel, GetVideoSpinWheelQuota);
  Save();
}

void PlayerDataManager::BuyDailyDiamondGoods() {
  _playerNewDayData.buyDailyDiamondGoods = SaturatingAdd(_playerNewDayData.buyDailyDiamondGoods, -1);
  Save();
}

// Takes a change, not a new total: 2 spins with -1 become 1, and 0 with -1 stays 0 and saves
// nothing.
void PlayerDataManager::SetSpinWheelCount(std::int32_t changeValidate) {
  SetValidate(_playerNewDayData.spinWheelCount, SaturatingAdd(_playerNewDayData.spinWheelCount, changeValidate));
}

void PlayerDataManager::BounsEnergy(std::int32_t bounsCount) {
  if (bounsCount < 1) return;
  _energy = SaturatingAdd(_energy, bounsCount);
  Save();
}

void PlayerDataManager::CountCompletedLevel(bool firstTime, std::int32_t stars) {
  PlayerNewDayData& d = _playerNewDayData;
  d.completedLevelCount = SaturatingAdd(d.completedLevelCount, 1);
  if (firstTime) d.completedNewLevelCount = SaturatingAdd(d.completedNewLevelCount, 1);
  // A negative star count adds 0, so the day's total cannot fall.
  d.getStarCount = SaturatingAdd(d.getStarCount, std::max(stars, 0));
  Save();
}

void PlayerDataManager::CountInnerRingShot() {
  _playerNewDayData.innerRingShotCount = SaturatingAdd(_playerNewDayData.innerRingShotCount, 1);
  Save();
}

void PlayerDataManager::CountBattleWon() {
  _playerNewDayData.battleWonCount = SaturatingAdd(_playerNewDayData.battleWonCount, 1);
  Save();
}

// `current` must be one of this profile's saved fields: Save writes the fields, so a change to any
// other variable would not be stored.
void PlayerDataManager::SetValidate(std::int32_t& current, std::int32_t newValue) {
  const std::int32_t old = current;
  current = std::max(newValue, 0);
  if (current != old) Save();
}

void PlayerDataManager::Update() {
  if (_inter.get() != this) return;  // a stray second profile must not grant energy twice
  // At full energy, or above it after a bonus, nothing is granted, so the min below never cuts an
  // excess.
  if (_energy > 4) return;
  TimeManager* clock = TimeManager::inter();
  if (!clock) return;
  const std::int32_t seconds = clock->getLastEnergyTimeSpace();
  // Exactly 1800 seconds is not enough yet; 1801 gives the first point. A negative span also stops
  // here.
  if (seconds <= getEnergyTime) return;
  // Whole periods count at once, for example after a long absence: 2 energy and 4000 seconds give
  // 4000 / 1800 = 2 points, so 4. With 4 energy the same span is capped at 5.
  _energy = std::min(_energy + seconds / getEnergyTime, maxEnergy);
  // Restarting the timer keeps the next frame from paying for the same seconds again.
  TimeManager::SaveGetEnergyTime();
  Save();
}

}  // namespace game
