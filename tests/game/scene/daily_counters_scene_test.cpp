// Today's counters raised by real games in Scene01, played by the automatic player: completed
// levels (new ones once), stars, the player's inner-ring shots and battles won.
#include "scene_fixture.h"

#include "game/progress/player_data_manager.h"
#include "game/targets/shooting_target.h"
#include "game/targets/shooting_target_setting.h"

#include <set>

namespace game {
namespace {

class DailyCountersSceneTest : public testing::SceneTest {
 protected:
  // The scores of the two inner rings of the arrangement's ring targets.
  std::set<std::int32_t> InnerRingScores() const {
    std::set<std::int32_t> scores;
    ShootingTargetSetting* setting = game->targetSetting();
    if (!setting) return scores;
    for (ShootingTarget* target : setting->gameObject()->GetComponentsInChildren<ShootingTarget>(true))
      for (int i = 0; i < 2 && i < target->ringCount(); ++i)
        if (target->targetType == ShootingTargetType::Ring) scores.insert(target->ringDatas[static_cast<std::size_t>(i)].ring);
    return scores;
  }
  // The player's own shots (not the opponent's) that scored an inner ring.
  int PlayersInnerShots(const AutoPlayer& player) const {
    const std::set<std::int32_t> inner = InnerRingScores();
    int count = 0;
    for (const auto& shot : player.shots()) count += !shot.byOpponent && inner.count(shot.ring) ? 1 : 0;
    return count;
  }
  const PlayerNewDayData& today() { return PlayerDataManager::inter()->playerNewDayData(); }
};

TEST_F(DailyCountersSceneTest, ACompletedLevelCountsOnceAsNewAndItsStarsAndInnerRingShotsCount) {
  LoadGame(ShootingGameMode::Bullet);
  AutoPlayer* player = AddAutoPlayer(1.0f);
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 64 * 60 * 10));
  ASSERT_EQ(game->gameStatus, GameStatus::LevelComplete);
  const int stars = game->gamingData().starLevel;
  const int inner = PlayersInnerShots(*player);
  ASSERT_GT(inner, 0) << "a steady player hits the middle";
  EXPECT_EQ(today().completedLevelCount, 1);
  EXPECT_EQ(today().completedNewLevelCount, 1);
  EXPECT_EQ(today().getStarCount, stars);
  EXPECT_EQ(today().innerRingShotCount, inner);
  EXPECT_EQ(store->GetInt(PlayerDataManager::kInnerRingShotCountKey, -1), inner);
  EXPECT_EQ(store->GetInt("Player_CompletedNewLevelCount", -1), 1);

  // The same level again: completed once more, but no longer new.
  world->Destroy(player->gameObject());
  LoadGame(ShootingGameMode::Bullet);
  AutoPlayer* again = AddAutoPlayer(1.0f);
  ASSERT_TRUE(StepUntil([&] { return again->finished(); }, 64 * 60 * 10));
  ASSERT_EQ(game->gameStatus, GameStatus::LevelComplete);
  EXPECT_EQ(today().completedLevelCount, 2);
  EXPECT_EQ(today().completedNewLevelCount, 1);
  EXPECT_EQ(today().getStarCount, stars + game->gamingData().starLevel);
  EXPECT_EQ(today().innerRingShotCount, inner + PlayersInnerShots(*again));
  EXPECT_EQ(today().battleWonCount, 0);
}

TEST_F(DailyCountersSceneTest, AWonBattleCountsAndTheOpponentsShotsDoNot) {
  LoadGame(ShootingGameMode::Battle);
  AutoPlayer* player = AddAutoPlayer(1.0f);
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 64 * 60 * 40));
  ASSERT_EQ(game->gameStatus, GameStatus::LevelComplete);
  ASSERT_TRUE(GameController::mPlayer->isWin) << "a steady player wins the first battle";
  EXPECT_EQ(today().battleWonCount, 1);
  EXPECT_EQ(store->GetInt(PlayerDataManager::kBattleWonCountKey, -1), 1);
  EXPECT_EQ(today().innerRingShotCount, PlayersInnerShots(*player));
  EXPECT_EQ(today().completedLevelCount, 0) << "a battle is counted as a battle";
}

}  // namespace
}  // namespace game
