// PlayerDataManager: the player's persistent profile (gold, diamonds, energy, experience, battle
// wins and today's counters), on a persistent scene object named "PlayerDataManger".
//
// Contract: inter() creates the object on first use (no search of the scene) and keeps it across
// scene loads; it needs a live world (null, logged, without one). Init() runs once at start-up,
// after TimeManager::Init: Load, then on a new day the daily reset and Save. Every change made
// through a setter or an operation is saved at once: Save writes all seventeen keys, in one store
// transaction. The last two (inner-ring shots and battles won today) came later: a profile stored
// without them loads them as 0, and an older game reading this profile simply ignores them. Additions saturate at the int32 limits. Energy regenerates one point per full
// 1800 seconds of the energy timer while below 5, checked every frame by the registered
// instance. Readers poll the properties; nothing is announced. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <cstdint>

namespace game {

class PlayerNewDayData {
 public:
  // The values after a daily reset (construction differs: one free wheel spin, not two).
  void Reset();

  std::int32_t videoGetGold = 0;
  std::int32_t videoGetDiamond = 0;
  std::int32_t videoGetEnergy = 0;
  std::int32_t videoGetMoves = 0;
  std::int32_t videoGetSpinWheel = 0;
  std::int32_t spinWheelCount = 1;
  std::int32_t completedLevelCount = 0;
  std::int32_t completedNewLevelCount = 0;
  std::int32_t getStarCount = 0;
  std::int32_t buyDailyDiamondGoods = 1;
  // Shots today that struck a ring target inside its two innermost rings (the player's own).
  std::int32_t innerRingShotCount = 0;
  // Battles won today (a drawn battle pays as a win and counts as one).
  std::int32_t battleWonCount = 0;
};

class PlayerDataManager : public engine::Component {
  LONGSHOT_COMPONENT(PlayerDataManager)

 public:
  static constexpr const char* kObjectName = "PlayerDataManger";
  static constexpr const char* kInnerRingShotCountKey = "Player_InnerRingShotCount";
  static constexpr const char* kBattleWonCountKey = "Player_BattleWonCount";

  static constexpr std::int32_t maxEnergy = 5;
  static constexpr std::int32_t getEnergyTime = 1800;
  static constexpr std::int32_t maxVideoGetGoldCount = 10;
  static constexpr std::int32_t maxVideoGetDiamondCount = 10;
  static constexpr std::int32_t maxVideoGetEnergyCount = 10;
  static constexpr std::int32_t maxVideoGetMovesCount = 10;
  static constexpr std::int32_t maxVideoGetSpinWheelCount = 1;
  static constexpr std::int32_t GetVideoGoldQuota = 100;
  static constexpr std::int32_t GetVideoDiamondQuota = 1;
  static constexpr std::int32_t GetVideoEnergyQuota = 1;
  static constexpr std::int32_t GetVideoMovesQuota = 1;
  static constexpr std::int32_t GetVideoSpinWheelQuota = 1;
  static constexpr std::int32_t BuyFullEnergyDiamondQuota = 10;

  static PlayerDataManager* inter();

  void Init();
  // Every key into its field (absent: 0), no clamping; preWinCount follows winCount.
  void Load();
  void Save();

  PlayerNewDayData& playerNewDayData() { return _playerNewDayData; }
  const PlayerNewDayData& playerNewDayData() const { return _playerNewDayData; }

  std::int32_t energy() const { return _energy; }
  // Restarts the energy timer when energy rises or is spent from exactly 5; stores max(v, 0);
  // then caps the value in memory at 5 (the stored value keeps any excess until the next save).
  void SetEnergy(std::int32_t value);
  bool isFullEnergy() const { return _energy > 4; }
  std::int32_t gold() const { return _gold; }
  void SetGold(std::int32_t value);  // clamped at 0
  std::int32_t diamond() const { return _diamond; }
  void SetDiamond(std::int32_t value);  // clamped at 0
  std::int32_t exp() const { return _exp; }
  void SetExp(std::int32_t value);  // a negative value is ignored
  std::int32_t winCount() const { return _winCount; }
  // A new value moves the old one into preWinCount; clamped at 0.
  void SetWinCount(std::int32_t value);
  std::int32_t preWinCount() const { return _preWinCount; }
  void SetPreWinCount(std::int32_t value) { _preWinCount = value; }  // not saved

  bool canGetGoldForVideo() const { return _playerNewDayData.videoGetGold < maxVideoGetGoldCount; }
  bool canGetEnergyForVideo() const { return _playerNewDayData.videoGetEnergy < maxVideoGetEnergyCount; }
  bool canGetDiamondForVideo() const { return _playerNewDayData.videoGetDiamond < maxVideoGetDiamondCount; }
  bool canSpinWheel() const {
    return _playerNewDayData.spinWheelCount >= 1 || _playerNewDayData.videoGetSpinWheel < maxVideoGetSpinWheelCount;
  }

  // None of these checks the daily limits; callers test the can... properties first.
  void GetGoldForVideo();
  void GetDiamondForVideo();
  void GetEnergyForVideo();  // no cap, no restart of the energy timer
  void GetSpinWheelForVideo();
  void BuyDailyDiamondGoods();
  void SetSpinWheelCount(std::int32_t changeValidate);
  void BounsEnergy(std::int32_t bounsCount);  // nothing for a count below 1
  // Today's play, raised by the game controller; each saves.
  // A completed Bullet or TimeGame level with the stars it earned; firstTime when the level had
  // no star before.
  void CountCompletedLevel(bool firstTime, std::int32_t stars);
  void CountInnerRingShot();
  void CountBattleWon();
  // current ← max(newValue, 0); saves only if it changed.
  void SetValidate(std::int32_t& current, std::int32_t newValue);

 protected:
  void Update() override;

 private:
  static inline engine::Ref<PlayerDataManager> _inter;

  std::int32_t _energy = 0;
  std::int32_t _gold = 0;
  std::int32_t _diamond = 0;
  std::int32_t _exp = 0;
  std::int32_t _winCount = 0;
  std::int32_t _preWinCount = 0;
  PlayerNewDayData _playerNewDayData;
};

}  // namespace game
