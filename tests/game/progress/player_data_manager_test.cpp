/*
 * Drives the player profile against an in-memory store and a hand-set date, covering daily
 * counters, clamped setters, energy regeneration and video rewards. A typical test seeds store
 * keys, launches the day clock and then the profile, acts through a setter or one world step, and
 * compares the value in memory with the one in the store. The store and the date outlive a restart
 * while the world and its objects do not, so a relaunch shows what was really saved. The energy
 * timer's start is a static of the clock, which tests overwrite after launching.
 */
#include "game/progress/player_data_manager.h"

#include "engine/scene/scene_object.h"
#include "game/progress/time_manager.h"
#include "game/progress/timestamp.h"
#include "progress_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace game::testing;

// Keys that must all be present after a save and all absent while nothing has changed. Tests loop
// over the list to check both, and to seed every key with one value before a new day.
const std::vector<std::string> kProfileKeys = {
    "PlayerEnergy",
    "PlayerGold",
    "PlayerExp",
    "PlayerDiamond",
    "PlayerWinCount",
    "Player_VideoGetGold",
    "Player_VideoGetDiamond",
    "Player_VideoGetEnergy",
    "Player_VideoGetMoves",
    "Player_VideoGetSpinWheel",
    "Player_SpinWheelCount",
    "Player_CompletedLevelCount",
    "Player_CompletedNewLevelCount",
    "Player_GetStarCount",
    "BuyDailyDiamondGoods",
};

class PlayerDataManagerTest : public ProgressTest {
 protected:
  // Start-up order: day clock, then profile.
  PlayerDataManager& Launch() {
    // The clock's Init compares the stored launch time with now and settles isNewDay. The
    // profile's Init relies on that answer to decide on the daily reset, so swapping the two would
    // use a stale one.
    TimeManager::inter()->Init();
    PlayerDataManager* profile = PlayerDataManager::inter();
    profile->Init();
    return *profile;
  }
  // Makes the energy timer read `seconds` as elapsed.
  void TimerStartedAgo(std::chrono::seconds seconds) { TimeManager::lastGetEnergyTime = date.Now() - seconds; }
  // An absent key reads as -999, which no test here stores. A default of 0 or -1 would hide a
  // missing save, since both are expected values below.
  int Stored(const std::string& key) { return store->GetInt(key, -999); }
};

TEST_F(PlayerDataManagerTest, InterMakesOnePersistentObjectNamedPlayerDataManger) {
  PlayerDataManager* profile = PlayerDataManager::inter();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->gameObject()->name(), "PlayerDataManger");
  EXPECT_TRUE(profile->gameObject()->persistent());
  EXPECT_EQ(PlayerDataManager::inter(), profile);
  // It does not look for one placed in the scene.
  Restart();
  // The component is in the new world before inter() is first called there, yet inter() still
  // makes an object of its own.
  auto* placed = world().CreateObject("Placed")->AddComponent<PlayerDataManager>();
  EXPECT_NE(PlayerDataManager::inter(), placed);
}

TEST_F(PlayerDataManagerTest, ConstructionAndDailyResetDifferInTheWheelSpins) {
  PlayerNewDayData data;
  EXPECT_EQ(data.spinWheelCount, 1);
  EXPECT_EQ(data.buyDailyDiamondGoods, 1);
  data.videoGetGold = 4;
  data.getStarCount = 9;
  data.buyDailyDiamondGoods = 0;
  // The fields were moved off their reset values first, so the checks below prove that Reset
  // writes them. The wheel gets 2 spins here but only 1 from construction.
  data.Reset();
  EXPECT_EQ(data.spinWheelCount, 2);
  EXPECT_EQ(data.buyDailyDiamondGoods, 1);
  EXPECT_EQ(data.videoGetGold, 0);
  EXPECT_EQ(data.getStarCount, 0);
}

TEST_F(PlayerDataManagerTest, FirstLaunchReadsZerosYetTheWheelCanSpin) {
  PlayerDataManager& profile = Launch();
  EXPECT_FALSE(TimeManager::isNewDay());
  EXPECT_EQ(profile.gold(), 0);
  EXPECT_EQ(profile.energy(), 0);
  // Loading replaces the constructed 1 with 0 because the key is absent, and a first launch is no
  // new day, so no reset lifts it to 2.
  EXPECT_EQ(profile.playerNewDayData().spinWheelCount, 0);
  EXPECT_EQ(profile.playerNewDayData().buyDailyDiamondGoods, 0);
  EXPECT_TRUE(profile.canSpinWheel());  // the day's wheel video is still unwatched
  EXPECT_TRUE(profile.canGetGoldForVideo());
  for (const std::string& key : kProfileKeys) EXPECT_FALSE(store->HasKey(key)) << key;  // nothing changed
}

TEST_F(PlayerDataManagerTest, SaveWritesEveryKeyAndLoadReadsThemBack) {
  PlayerDataManager& profile = Launch();
  profile.SetGold(1234);
  profile.SetExp(77);
  profile.SetWinCount(6);
  profile.GetDiamondForVideo();
  profile.GetSpinWheelForVideo();
  // A save writes the whole profile: keys such as Player_VideoGetGold appear although no call
  // above touched their values.
  for (const std::string& key : kProfileKeys) EXPECT_TRUE(store->HasKey(key)) << key;
  EXPECT_EQ(Stored("PlayerGold"), 1234);
  EXPECT_EQ(Stored("PlayerExp"), 77);
  EXPECT_EQ(Stored("PlayerWinCount"), 6);
  EXPECT_EQ(Stored("PlayerDiamond"), 1);
  EXPECT_EQ(Stored("Player_VideoGetDiamond"), 1);
  EXPECT_EQ(Stored("Player_VideoGetSpinWheel"), 1);
  // Watching the wheel video raises only the count of watched videos and leaves the spins at 0.
  // With both allowances used up, canSpinWheel turns false after the relaunch.
  EXPECT_EQ(Stored("Player_SpinWheelCount"), 0);

  // Changed behind the profile's back, so the 3 read after the restart can only come from the
  // store.
  store->SetInt("Player_CompletedLevelCount", 3);
  Restart();
  PlayerDataManager& again = Launch();
  EXPECT_EQ(again.gold(), 1234);
  EXPECT_EQ(again.winCount(), 6);
  // Loading sets the previous win count equal to the stored one. Before the restart it was 0, the
  // value that SetWinCount(6) had replaced.
  EXPECT_EQ(again.preWinCount(), 6);
  EXPECT_EQ(again.diamond(), 1);
  EXPECT_EQ(again.playerNewDayData().completedLevelCount, 3);
  EXPECT_FALSE(again.canSpinWheel());
}

TEST_F(PlayerDataManagerTest, ANewDayResetsTheDailyCountersAndSavesThem) {
  // 7 differs from the reset values 0, 1 and 2, so each key shows whether the reset reached it.
  for (const std::string& key : kProfileKeys) store->SetInt(key, 7);
  store->SetString(TimeManager::kLastOpenAppTimeKey, FormatTimeStamp(date.Now() - 25h));
  PlayerDataManager& profile = Launch();
  ASSERT_TRUE(TimeManager::isNewDay());
  EXPECT_EQ(Stored("Player_SpinWheelCount"), 2);
  EXPECT_EQ(Stored("BuyDailyDiamondGoods"), 1);
  for (const char* key : {"Player_VideoGetGold", "Player_VideoGetDiamond", "Player_VideoGetEnergy",
                          "Player_VideoGetMoves", "Player_VideoGetSpinWheel", "Player_CompletedLevelCount",
                          "Player_CompletedNewLevelCount", "Player_GetStarCount"})
    EXPECT_EQ(Stored(key), 0) << key;
  // The profile itself is not part of the reset.
  EXPECT_EQ(profile.gold(), 7);
  EXPECT_EQ(Stored("PlayerGold"), 7);

  // The same day again: the counters keep their values.
  profile.GetGoldForVideo();
  Restart();
  // One hour after the previous launch is short of a full day, so the counter stays at 1: reset to
  // 0, then one video.
  date.Advance(1h);
  PlayerDataManager& later = Launch();
  EXPECT_FALSE(TimeManager::isNewDay());
  EXPECT_EQ(later.playerNewDayData().videoGetGold, 1);
}

TEST_F(PlayerDataManagerTest, ClampingSettersSaveOnlyOnChange) {
  struct Case {
    const char* name;
    void (PlayerDataManager::*set)(std::int32_t);
    std::int32_t (PlayerDataManager::*get)() const;
    const char* key;
  };
  // Each row pairs a setter with its getter and key as member pointers, so one loop checks the
  // same clamping rule for all three values.
  const Case cases[] = {
      {"gold", &PlayerDataManager::SetGold, &PlayerDataManager::gold, "PlayerGold"},
      {"diamond", &PlayerDataManager::SetDiamond, &PlayerDataManager::diamond, "PlayerDiamond"},
      {"winCount", &PlayerDataManager::SetWinCount, &PlayerDataManager::winCount, "PlayerWinCount"},
  };
  for (const Case& c : cases) {
    store->DeleteAll();
    PlayerDataManager& profile = *PlayerDataManager::inter();
    // The profile object is the same in each round, so it must reload after the store is emptied
    // or it would keep values from the round before.
    profile.Load();
    (profile.*c.set)(-50);  // from 0 to 0: no change, no save
    EXPECT_EQ((profile.*c.get)(), 0) << c.name;
    EXPECT_FALSE(store->HasKey(c.key)) << c.name;
    (profile.*c.set)(30);
    EXPECT_EQ(Stored(c.key), 30) << c.name;
    (profile.*c.set)(-50);
    EXPECT_EQ((profile.*c.get)(), 0) << c.name;
    EXPECT_EQ(Stored(c.key), 0) << c.name;
  }
}

TEST_F(PlayerDataManagerTest, NegativeExperienceIsIgnored) {
  PlayerDataManager& profile = Launch();
  profile.SetExp(40);
  // Unlike gold, a negative amount is dropped rather than clamped to 0, so 40 survives in memory
  // and in the store.
  profile.SetExp(-50);
  EXPECT_EQ(profile.exp(), 40);
  EXPECT_EQ(Stored("PlayerExp"), 40);
}

TEST_F(PlayerDataManagerTest, WinCountMovesTheOldValueIntoPreWinCount) {
  PlayerDataManager& profile = Launch();
  profile.SetWinCount(3);
  EXPECT_EQ(profile.preWinCount(), 0);
  profile.SetPreWinCount(3);  // the battle screen has shown the change
  profile.SetWinCount(3);     // same value: nothing moves
  EXPECT_EQ(profile.preWinCount(), 3);
  // The count goes from 3 to 4 and the replaced 3 becomes the previous count, which a screen can
  // compare with the new one.
  profile.SetWinCount(4);
  EXPECT_EQ(profile.preWinCount(), 3);
  EXPECT_EQ(profile.winCount(), 4);
  profile.SetPreWinCount(4);
  EXPECT_EQ(Stored("PlayerWinCount"), 4);
}

TEST_F(PlayerDataManagerTest, EnergyRegeneratesOnePointPerFullPeriod) {
  struct Case {
    int energy;
    std::chrono::seconds elapsed;
    int expected;
    bool restarts;
  };
  // A period is 1800 s and must be exceeded: 1800 s grants nothing, 1801 s one point. 5400 s gives
  // 3 points, so 2 becomes 5; 3599 s gives 1. From 4, 99999 s would give 55 points but stops at
  // the full 5. Full energy or a start in the future leaves the timer alone.
  const Case cases[] = {
      {2, 5400s, 5, true},  {2, 1800s, 2, false}, {2, 1801s, 3, true}, {0, 3599s, 1, true},
      {4, 99999s, 5, true}, {5, 99999s, 5, false}, {3, -4000s, 3, false},
  };
  for (const Case& c : cases) {
    store->DeleteAll();
    store->SetInt("PlayerEnergy", c.energy);
    PlayerDataManager& profile = Launch();
    // Set after Launch, because the clock's Init assigns this start time itself.
    TimerStartedAgo(c.elapsed);
    // Regeneration happens in the per-frame update, so one step is enough to grant all the points
    // due.
    world().Step(1.0f / 60);
    EXPECT_EQ(profile.energy(), c.expected) << c.energy << " after " << c.elapsed.count() << " s";
    // No case elapses less than a second, so a reading of 0 can only mean the timer was restarted.
    EXPECT_EQ(TimeManager::inter()->getLastEnergyTimeSpace() == 0, c.restarts) << c.energy << " " << c.elapsed.count();
    if (c.restarts) {
      EXPECT_EQ(Stored("PlayerEnergy"), c.expected);
      EXPECT_EQ(store->GetString(TimeManager::kLastGetEnergyTimeKey, ""), FormatTimeStamp(date.Now()));
    }
  }
}

TEST_F(PlayerDataManagerTest, TheRemainderOfAPeriodIsDroppedWhenPointsAreGranted) {
  store->SetInt("PlayerEnergy", 1);
  PlayerDataManager& profile = Launch();
  // 3000 s holds one full period, so 1 becomes 2 and the other 1200 s are lost with the restart.
  TimerStartedAgo(3000s);
  world().Step(1.0f / 60);
  EXPECT_EQ(profile.energy(), 2);
  date.Advance(1000s);  // 2200 s since the first start, only 1000 since the restart
  world().Step(1.0f / 60);
  EXPECT_EQ(profile.energy(), 2);
  // 1000 + 801 = 1801 s since the restart, the first whole second past the period.
  date.Advance(801s);
  world().Step(1.0f / 60);
  EXPECT_EQ(profile.energy(), 3);
}

TEST_F(PlayerDataManagerTest, EnergySetterRestartsTheTimerOnGainsAndOnSpendingFromFull) {
  struct Case {
    int from;
    int to;
    bool restarts;
    // The stored and the kept value are checked apart because they can differ: going from 3 to 7
    // stores 7 and keeps 5.
    int stored;
    int inMemory;
  };
  const Case cases[] = {
      {5, 4, true, 4, 4}, {4, 3, false, 3, 3}, {3, 4, true, 4, 4},
      {3, 7, true, 7, 5}, {2, -3, false, 0, 0}, {5, 5, true, 5, 5},
  };
  for (const Case& c : cases) {
    store->DeleteAll();
    store->SetInt("PlayerEnergy", c.from);
    PlayerDataManager& profile = Launch();
    // 600 s is below a period but not 0, so a later reading of 0 shows a restart.
    TimerStartedAgo(600s);
    profile.SetEnergy(c.to);
    EXPECT_EQ(TimeManager::inter()->getLastEnergyTimeSpace() == 0, c.restarts) << c.from << " -> " << c.to;
    EXPECT_EQ(Stored("PlayerEnergy"), c.from == c.to ? c.from : c.stored) << c.from << " -> " << c.to;
    EXPECT_EQ(profile.energy(), c.inMemory) << c.from << " -> " << c.to;
    EXPECT_EQ(profile.isFullEnergy(), c.inMemory > 4);
  }
}

TEST_F(PlayerDataManagerTest, VideoEnergyAboveFullIsKeptAndRegenerationWaits) {
  store->SetInt("PlayerEnergy", 5);
  PlayerDataManager& profile = Launch();
  profile.GetEnergyForVideo();
  EXPECT_EQ(profile.energy(), 6);
  EXPECT_EQ(Stored("PlayerEnergy"), 6);
  // 10000 s covers five full periods, yet at 6 nothing is granted and nothing is cut back to 5.
  TimerStartedAgo(10000s);
  world().Step(1.0f / 60);
  EXPECT_EQ(profile.energy(), 6);
  profile.SetEnergy(4);  // spent down: the timer restarts from now
  date.Advance(1801s);
  world().Step(1.0f / 60);
  EXPECT_EQ(profile.energy(), 5);
}

TEST_F(PlayerDataManagerTest, RewardsAndCountersSaveWithoutCheckingTheLimits) {
  PlayerDataManager& profile = Launch();
  // Each video pays 100 gold, and the tenth exhausts the day's allowance. The eleventh below still
  // pays, which makes 1100.
  for (int i = 0; i < 10; ++i) profile.GetGoldForVideo();
  EXPECT_FALSE(profile.canGetGoldForVideo());
  profile.GetGoldForVideo();  // the caller's job to check
  EXPECT_EQ(profile.gold(), 1100);
  EXPECT_EQ(Stored("Player_VideoGetGold"), 11);

  for (int i = 0; i < 10; ++i) profile.GetDiamondForVideo();
  EXPECT_FALSE(profile.canGetDiamondForVideo());
  for (int i = 0; i < 10; ++i) profile.GetEnergyForVideo();
  EXPECT_FALSE(profile.canGetEnergyForVideo());
  EXPECT_EQ(profile.energy(), 10);

  profile.BuyDailyDiamondGoods();
  EXPECT_EQ(Stored("BuyDailyDiamondGoods"), -1);  // from the stored 0 of a first launch

  // Zero and negative bonuses change nothing; the bonus of 3 then lifts 10 to 13, well above full.
  profile.BounsEnergy(0);
  profile.BounsEnergy(-2);
  EXPECT_EQ(profile.energy(), 10);
  profile.BounsEnergy(3);
  EXPECT_EQ(Stored("PlayerEnergy"), 13);
}

TEST_F(PlayerDataManagerTest, SpinWheelCountClampsAtZero) {
  PlayerDataManager& profile = Launch();
  profile.SetSpinWheelCount(2);
  EXPECT_EQ(Stored("Player_SpinWheelCount"), 2);
  profile.SetSpinWheelCount(-5);
  EXPECT_EQ(profile.playerNewDayData().spinWheelCount, 0);
  EXPECT_EQ(Stored("Player_SpinWheelCount"), 0);
  // With the key removed, a needless save would show itself by bringing the key back.
  store->DeleteKey("Player_SpinWheelCount");
  profile.SetSpinWheelCount(-1);  // 0 stays 0: no save
  EXPECT_FALSE(store->HasKey("Player_SpinWheelCount"));
}

TEST_F(PlayerDataManagerTest, AdditionsSaturateInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  // 50 below the maximum, so the video's 100 gold would overflow a 32-bit integer, which is
  // undefined for signed types. Energy starts 1 below and gains 10.
  store->SetInt("PlayerGold", kMax - 50);
  store->SetInt("PlayerEnergy", kMax - 1);
  PlayerDataManager& profile = Launch();
  profile.GetGoldForVideo();
  EXPECT_EQ(profile.gold(), kMax);
  profile.BounsEnergy(10);
  EXPECT_EQ(profile.energy(), kMax);
  profile.SetSpinWheelCount(kMax);
  profile.SetSpinWheelCount(kMax);
  EXPECT_EQ(profile.playerNewDayData().spinWheelCount, kMax);
}

}  // namespace
}  // namespace game
