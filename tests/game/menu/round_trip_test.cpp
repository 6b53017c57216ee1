// Start → Level → Scene01 → the end screen's menu button → Level, headless, with the progress
// the game made showing in the menu.
#include "menu_fixture.h"

#include "game/autoplay/auto_player.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/screens/ui_level_complete_ui.h"

#include <string>

namespace game {
namespace {

// Plays the first level from the menu with an AutoPlayer and checks what the menu shows
// afterwards. The path runs from the level list's play button into Scene01, through the end
// screen's main button and back to Level. Stars and gold are noted while the game scene is still
// up, then compared with the rebuilt level list, the profile and the gold label. Each scene change
// has to be stepped through before anything in the new scene is looked up.
class RoundTripTest : public testing::MenuTest {};

TEST_F(RoundTripTest, APlayedLevelShowsItsStarsAndTheNextLevelOpenBackInTheMenu) {
  ASSERT_TRUE(StartGame());
  UI_GameLevelListUI* list = UI_GameLevelListUI::instance();
  ASSERT_TRUE(list && list->lastUnlockIcon);
  GameLevel* first = LevelAt(0, 0);
  ASSERT_EQ(list->lastUnlockIcon->getLevel(), first);

  engine::SceneObject* holder = world->CreateObject("AutoPlayer");
  // The player is created in the menu but has to play in Scene01, so its object must survive the
  // scene change.
  world->MarkPersistent(holder);
  auto* player = holder->AddComponent<AutoPlayer>();
  player->steadiness = 1.0f;
  player->report = [](const std::string&) {};
  list->playButton->OnClick();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Scene01"; }, 4));
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 64 * 60 * 10));
  ASSERT_EQ(GameController::instance()->gameStatus, GameController::GameStatus::LevelComplete);
  const int stars = GameController::instance()->gamingData().starLevel;
  const int gold = PlayerDataManager::inter()->gold();
  // At least one star is needed further down, where stars - 1 indexes the star sprites: three
  // stars pick index 2, zero would wrap round to a huge index.
  ASSERT_GE(stars, 1);
  ASSERT_GT(gold, 0);

  UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance();
  ASSERT_TRUE(complete && complete->mainButton);
  // The level can be complete before its end screen is up, so the button is clicked only once the
  // screen is active.
  ASSERT_TRUE(StepUntil([&] { return complete->gameObject()->activeInHierarchy(); }, 64 * 10));
  complete->mainButton->OnClick();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Level"; }, 4));
  Frames(2);

  // Level was loaded anew, so the list is fetched again instead of using the pointer from the
  // first visit.
  list = UI_GameLevelListUI::instance();
  ASSERT_TRUE(list);
  GameLevel* second = LevelAt(0, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(list->lastUnlockIcon->getLevel(), second) << "the newly opened level is selected";
  // Without this flag the loop would pass silently if no icon on the page stood for the first
  // level.
  bool checked = false;
  for (std::size_t i = 0; i < list->pages()[0]->childCount(); ++i) {
    auto* icon = list->pages()[0]->child(i)->GetComponent<UI_GameLevel_LevelIcon>();
    if (!icon || icon->getLevel() != first) continue;
    checked = true;
    EXPECT_TRUE(icon->starLevel->gameObject()->activeSelf());
    EXPECT_EQ(icon->starLevel->sprite(), icon->starLevelSprite[static_cast<std::size_t>(stars - 1)]);
  }
  EXPECT_TRUE(checked);
  EXPECT_EQ(PlayerDataManager::inter()->gold(), gold);
  engine::SceneObject* goldText = world->FindObject("MenuCanvas/TopBar/Gold/GoldText");
  ASSERT_TRUE(goldText);
  EXPECT_EQ(goldText->GetComponent<engine::Text>()->text(), std::to_string(gold));
}

}  // namespace
}  // namespace game
