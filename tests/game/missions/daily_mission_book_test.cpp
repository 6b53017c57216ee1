// Today's missions in the store: the set across restarts and new days, claiming once, and the
// profile's two newer daily counters (saved, reset, and absent from an older profile).
#include "game/missions/daily_mission_book.h"

#include "game/missions/daily_missions_switch.h"
#include "game/progress/player_data_manager.h"
#include "game/progress/time_manager.h"
#include "game/progress/timestamp.h"
#include "tests/game/progress/progress_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace game::testing;

class DailyMissionBookTest : public ProgressTest {
 protected:
  DailyMissionBookTest() { DailyMissionBook::ForgetDecidedDay(); }
  ~DailyMissionBookTest() override { DailyMissionBook::ForgetDecidedDay(); }

  // Start-up: day clock, then profile; the missions decide their day when first asked.
  PlayerDataManager& Launch() {
    DailyMissionBook::ForgetDecidedDay();
    TimeManager::inter()->Init();
    PlayerDataManager* profile = PlayerDataManager::inter();
    profile->Init();
    return *profile;
  }
  // A later launch `later` after the previous one, with the same store.
  PlayerDataManager& RelaunchAfter(std::chrono::seconds later) {
    date.Set(date.Now() + later);
    Restart();
    return Launch();
  }
  // Makes slot's mission done by raising its own counter in the profile.
  static void Complete(PlayerDataManager& profile, int slot) {
    const DailyMission m = DailyMissionBook::Missions()[static_cast<std::size_t>(slot)];
    for (std::int32_t i = 0; i < m.target; ++i) {
      switch (m.kind) {
        case MissionKind::CompleteLevels:
        case MissionKind::CompleteNewLevels:
        case MissionKind::EarnStars: profile.CountCompletedLevel(true, 1); break;
        case MissionKind::InnerRingShots: profile.CountInnerRingShot(); break;
        case MissionKind::WinBattles: profile.CountBattleWon(); break;
      }
    }
  }
};

TEST_F(DailyMissionBookTest, ARestartTheSameDayShowsTheSameSetAndANewDayAnother) {
  Launch();
  const std::int64_t first = DailyMissionBook::MissionDay();
  EXPECT_EQ(first, DailyMissionBook::DayNumber(date.Now()));
  EXPECT_EQ(store->GetInt(DailyMissionBook::kDayKey, -1), first);
  const DailyMissionSet set = DailyMissionBook::Missions();

  RelaunchAfter(std::chrono::hours(20));  // another calendar day, but not 24 hours: the same day
  ASSERT_FALSE(TimeManager::isNewDay());
  EXPECT_EQ(DailyMissionBook::MissionDay(), first);
  EXPECT_EQ(DailyMissionBook::Missions(), set);

  RelaunchAfter(std::chrono::hours(30));
  ASSERT_TRUE(TimeManager::isNewDay());
  EXPECT_EQ(DailyMissionBook::MissionDay(), DailyMissionBook::DayNumber(date.Now()));
  EXPECT_NE(DailyMissionBook::Missions(), set);
}

TEST_F(DailyMissionBookTest, AClockSetBackNeverBringsBackAnOlderDay) {
  Launch();
  const std::int64_t first = DailyMissionBook::MissionDay();
  RelaunchAfter(-std::chrono::hours(24 * 5));  // the device clock went back five days: no new day
  ASSERT_FALSE(TimeManager::isNewDay());
  EXPECT_EQ(DailyMissionBook::MissionDay(), first);
  RelaunchAfter(std::chrono::hours(25));  // a new day, on a calendar still before the first
  ASSERT_TRUE(TimeManager::isNewDay());
  EXPECT_EQ(DailyMissionBook::MissionDay(), first + 1);
}

TEST_F(DailyMissionBookTest, ARewardIsClaimedOnceOnlyWhenDoneAndSavedAtOnce) {
  PlayerDataManager& profile = Launch();
  profile.SetGold(1000);
  const DailyMission mission = DailyMissionBook::Missions()[1];
  EXPECT_FALSE(DailyMissionBook::CanClaim(1));
  EXPECT_FALSE(DailyMissionBook::Claim(1)) << "not done yet";
  EXPECT_EQ(profile.gold(), 1000);

  Complete(profile, 1);
  ASSERT_TRUE(DailyMissionBook::Progress(1).done);
  EXPECT_TRUE(DailyMissionBook::CanClaim(1));
  EXPECT_TRUE(DailyMissionBook::Claim(1));
  EXPECT_EQ(profile.gold(), 1000 + mission.reward);
  EXPECT_EQ(store->GetInt("PlayerGold", -1), 1000 + mission.reward);
  EXPECT_EQ(store->GetInt("DailyMissionClaimed1", -1), DailyMissionBook::MissionDay());
  EXPECT_TRUE(DailyMissionBook::IsClaimed(1));
  EXPECT_FALSE(DailyMissionBook::Claim(1)) << "twice";
  EXPECT_EQ(store->GetInt("PlayerGold", -1), 1000 + mission.reward);
  for (int bad : {-1, 3}) EXPECT_FALSE(DailyMissionBook::Claim(bad)) << bad;

  // The mark outlives a restart the same day...
  PlayerDataManager& again = RelaunchAfter(std::chrono::hours(2));
  EXPECT_TRUE(DailyMissionBook::IsClaimed(1));
  EXPECT_FALSE(DailyMissionBook::Claim(1));
  EXPECT_EQ(again.gold(), 1000 + mission.reward);
  // ...and a new day starts every mission afresh, unclaimed and at zero.
  RelaunchAfter(std::chrono::hours(25));
  for (int slot = 0; slot < kDailyMissionCount; ++slot) {
    EXPECT_FALSE(DailyMissionBook::IsClaimed(slot)) << slot;
    EXPECT_EQ(DailyMissionBook::Progress(slot).current, 0) << slot;
  }
}

TEST_F(DailyMissionBookTest, TheNewCountersAreSavedWithTheProfileAndResetOnANewDay) {
  PlayerDataManager& profile = Launch();
  profile.CountInnerRingShot();
  profile.CountInnerRingShot();
  profile.CountBattleWon();
  profile.CountCompletedLevel(true, 3);
  profile.CountCompletedLevel(false, 2);
  EXPECT_EQ(store->GetInt(PlayerDataManager::kInnerRingShotCountKey, -1), 2);
  EXPECT_EQ(store->GetInt(PlayerDataManager::kBattleWonCountKey, -1), 1);
  EXPECT_EQ(store->GetInt("Player_CompletedLevelCount", -1), 2);
  EXPECT_EQ(store->GetInt("Player_CompletedNewLevelCount", -1), 1);
  EXPECT_EQ(store->GetInt("Player_GetStarCount", -1), 5);

  const PlayerNewDayData& same = RelaunchAfter(std::chrono::hours(3)).playerNewDayData();
  EXPECT_EQ(same.innerRingShotCount, 2);
  EXPECT_EQ(same.battleWonCount, 1);
  EXPECT_EQ(same.getStarCount, 5);

  const PlayerNewDayData& next = RelaunchAfter(std::chrono::hours(24)).playerNewDayData();
  EXPECT_EQ(next.innerRingShotCount, 0);
  EXPECT_EQ(next.battleWonCount, 0);
  EXPECT_EQ(next.completedLevelCount, 0);
  EXPECT_EQ(store->GetInt(PlayerDataManager::kInnerRingShotCountKey, -1), 0);
  EXPECT_EQ(store->GetInt(PlayerDataManager::kBattleWonCountKey, -1), 0);
}

TEST_F(DailyMissionBookTest, AProfileStoredWithoutTheNewCountersLoadsThemAsZero) {
  // A profile as an older game wrote it: the fifteen keys and nothing else.
  for (const char* key : {"PlayerEnergy", "PlayerExp", "PlayerDiamond", "Player_VideoGetGold", "Player_VideoGetDiamond",
                          "Player_VideoGetEnergy", "Player_VideoGetMoves", "Player_VideoGetSpinWheel",
                          "Player_SpinWheelCount", "Player_CompletedNewLevelCount", "Player_GetStarCount",
                          "BuyDailyDiamondGoods"})
    store->SetInt(key, 1);
  store->SetInt("PlayerGold", 480);
  store->SetInt("PlayerWinCount", 4);
  store->SetInt("Player_CompletedLevelCount", 2);
  PlayerDataManager& profile = Launch();
  EXPECT_EQ(profile.gold(), 480);
  EXPECT_EQ(profile.winCount(), 4);
  EXPECT_EQ(profile.playerNewDayData().completedLevelCount, 2);
  EXPECT_EQ(profile.playerNewDayData().innerRingShotCount, 0);
  EXPECT_EQ(profile.playerNewDayData().battleWonCount, 0);
  // The old keys keep their form, so an older game reads this profile back unchanged.
  profile.CountBattleWon();
  EXPECT_EQ(store->GetInt("PlayerGold", -1), 480);
  EXPECT_EQ(store->GetInt("Player_CompletedLevelCount", -1), 2);
  EXPECT_EQ(store->GetInt(PlayerDataManager::kBattleWonCountKey, -1), 1);
}

TEST_F(DailyMissionBookTest, ThePanelIsOnUnlessSwitchedOff) {
  EXPECT_TRUE(DailyMissionsOn());
  store->SetInt(kDailyMissionsKey, 0);
  EXPECT_FALSE(DailyMissionsOn());
  store->SetInt(kDailyMissionsKey, 1);
  EXPECT_TRUE(DailyMissionsOn());
}

}  // namespace
}  // namespace game
