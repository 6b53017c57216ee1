// One whole battle, headless, on the real scenes: the battle page's matching, the battle level
// in Scene01 played by the automatic player against the opponent, the battle display following
// it, the result on the level-complete screen, the player's shots in the lifetime record, and
// back in the menu the stage display counting the win.
#include "battle_page_fixture.h"

#include "game/autoplay/auto_player.h"
#include "game/core/shooting_player.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/player_data_manager.h"
#include "game/progress/shooting_record.h"
#include "game/ui/battle/shooting_record_keeper.h"
#include "game/ui/battle/ui_game_battle_complete_ui.h"
#include "game/ui/battle/ui_game_battle_ui.h"
#include "game/ui/screens/ui_level_complete_ui.h"

#include <string>

namespace game::testing {
namespace {

int LitMarkers(const UI_BattleUI& page) {
  int lit = 0;
  for (const auto& marker : page.stars)
    if (marker && marker->gameObject()->activeSelf() && !marker->isGray) ++lit;
  return lit;
}

TEST_F(BattlePageTest, AWholeBattleFromTheBattlePageThroughTheGameSceneAndBack) {
  ASSERT_TRUE(OpenBattlePage());
  const int litBefore = LitMarkers(*page);
  PressBattle();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Scene01"; }, 64 * 10));
  Step();
  GameController* game = GameController::instance();
  ASSERT_TRUE(game);
  ASSERT_EQ(game->gamingData().gameLevel->gameMode(), ShootingGameMode::Battle);
  auto* display = world->FindFirst<UI_Game_BattleUI>();
  ASSERT_TRUE(display && display->gameObject()->activeInHierarchy());
  EXPECT_EQ(display->mPlayerUI->playerNameText->text(), "Me");
  EXPECT_EQ(display->aiPlayerUI->playerNameText->text(), GameController::oPlayer->playerName);

  engine::SceneObject* holder = world->CreateObject("AutoPlayer");
  world->MarkPersistent(holder);
  auto* player = holder->AddComponent<AutoPlayer>();
  player->report = [](const std::string&) {};
  // The display shows each finished round's trophy as the round ends.
  int roundsEnded = 0;
  game->onBattleRoundUpdate.Connect([&](std::int32_t) { ++roundsEnded; });
  // The lifetime record books the player's own shots, never the opponent's.
  ShootingPlayerController* shooter = ShootingPlayerController::instance();
  ASSERT_TRUE(shooter);
  int humanShots = 0, humanInner = 0, opponentShots = 0;
  shooter->onFire.Connect([&](const FireDataPtr& data) {
    if (shooter->isAIControl()) {
      ++opponentShots;
      return;
    }
    ++humanShots;
    if (ShootingRecordKeeper::LandedInInnerRings(*data)) ++humanInner;
  });
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 64 * 60 * 40));
  ASSERT_EQ(game->gameStatus, GameController::GameStatus::LevelComplete);
  EXPECT_GE(roundsEnded, 2);
  const auto& human = *GameController::mPlayer;
  const auto& opponent = *GameController::oPlayer;
  for (int round = 0; round < roundsEnded; ++round) {
    EXPECT_EQ(display->mPlayerUI->trophys[static_cast<std::size_t>(round)]->color() == UI_Game_BattlePlayerUI::kTrophyWon,
              human.GetRoundWin(round)) << "round " << round;
  }

  UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance();
  ASSERT_TRUE(StepUntil([&] { return complete->gameObject()->activeInHierarchy(); }, 64 * 2));
  auto* result = world->FindFirst<UI_Game_BattleCompleteUI>();
  ASSERT_TRUE(result && result->gameObject()->activeInHierarchy());
  int humanWins = 0, opponentWins = 0;
  for (int round = 0; round < 3; ++round) {
    humanWins += human.GetRoundWin(round) ? 1 : 0;
    opponentWins += opponent.GetRoundWin(round) ? 1 : 0;
  }
  EXPECT_EQ(result->scoreText->text(), std::to_string(humanWins) + ":" + std::to_string(opponentWins));
  const char* title = humanWins > opponentWins ? "YOU WIN!" : humanWins < opponentWins ? "YOU LOSE!" : "LEVEL THE SCORE";
  EXPECT_EQ(result->titleText->text(), title);
  const int wins = PlayerDataManager::inter()->winCount();
  EXPECT_EQ(wins, human.isWin ? 1 : 0);
  EXPECT_EQ(store->GetInt("PlayerGold", 0), human.isWin ? 300 : 0);
  EXPECT_GT(humanShots, 0);
  EXPECT_GT(opponentShots, 0);
  EXPECT_EQ(ShootingRecord::Load().shots, humanShots);
  EXPECT_EQ(ShootingRecord::Load().innerShots, humanInner);

  complete->mainButton->OnClick();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Level"; }, 4));
  Step();
  // Caught up at menu start, before the battle page is built again.
  EXPECT_EQ(PlayerDataManager::inter()->preWinCount(), wins);
  world->FindFirst<UI_ButtonTabGroup>()->ShowUI(UIType::Battle);
  Step();
  page = UI_BattleUI::instance();
  ASSERT_TRUE(page);
  EXPECT_EQ(LitMarkers(*page), litBefore + wins) << "the win lights the next star of the stage";
}

}  // namespace
}  // namespace game::testing
