/*
 * Drives the game's start-up on a headless world and checks what it leaves behind: persistent
 * service objects, the loaded menu scene, the chosen language, the saved profile and the display
 * settings. The scene tests share the fixture's world and store, so whatever start-up should read,
 * such as the system language or saved values, is set before the scene loads. The display test
 * needs neither and calls the set-up directly on a bare application object.
 */
#include "../menu/menu_fixture.h"

#include "engine/core/application.h"
#include "game/foundation/co_delegator.h"
#include "game/foundation/ref_language.h"
#include "game/progress/player_data_manager.h"
#include "game/progress/time_manager.h"
#include "game/startup/init_controller.h"
#include "game/startup/launch.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/widgets/gui_button.h"
#include "engine/ui/rect_transform.h"

#include <glm/vec2.hpp>

#include <optional>

namespace game {
namespace {

using testing::MenuTest;

class StartupTest : public MenuTest {};

TEST_F(StartupTest, TheServicesComeUpPersistentAndTheMenuSceneFollows) {
  MakeWorld();
  // Set before the Start scene loads, so the language expected at the end comes from the device
  // setting.
  world->application().SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
  ASSERT_TRUE(world->LoadSceneNow("Start"));
  Step();
  engine::SceneObject* clock = world->FindObject(TimeManager::kObjectName);
  engine::SceneObject* profile = world->FindObject(PlayerDataManager::kObjectName);
  ASSERT_TRUE(clock && profile);
  EXPECT_TRUE(clock->persistent());
  EXPECT_TRUE(profile->persistent());
  CoDelegator* runner = CoDelegator::Instance();
  ASSERT_TRUE(runner);
  EXPECT_TRUE(runner->gameObject()->persistent());
  EXPECT_TRUE(runner->gameObject()->GetComponent<game::Launch>()) << "the runner sits on Launch's own object";
  // One step may leave the scene change queued or already done, so both states pass.
  EXPECT_TRUE(world->sceneLoadPending() || world->sceneName() == "Level");

  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Level"; }, 4));
  EXPECT_TRUE(UI_GameLevelListUI::instance());
  // The pointer taken in the Start scene is compared, so a second profile object created by the
  // menu scene would fail here.
  EXPECT_EQ(PlayerDataManager::inter()->gameObject(), profile) << "the profile survived the scene change";
  EXPECT_EQ(CoDelegator::Instance(), runner);
  ASSERT_TRUE(StepUntil([&] { return game::Launch::Instance() && game::Launch::Instance()->initialised(); }, 8));
  EXPECT_FALSE(RefLanguage::cacheMap.empty());
  EXPECT_EQ(RefLanguage::CurLang(), engine::SystemLanguage::ChineseSimplified);
  const engine::Application& app = world->application();
  EXPECT_TRUE(app.neverSleep());
  EXPECT_EQ(app.targetFrameRate(), 60);
}

// The start-up figures time the menu's first frame (longshot --frames 2): it must already take
// input, its controls laid out where they are drawn.
TEST_F(StartupTest, TheMenusFirstFrameAlreadyTakesAPressOnItsPlayButton) {
  ASSERT_TRUE(StartGame());
  Frames(3);
  ASSERT_TRUE(UI_GameLevelListUI::instance() && UI_GameLevelListUI::instance()->playButton.get());
  auto* button = UI_GameLevelListUI::instance()->playButton->gameObject()->GetComponent<engine::RectTransform>();
  ASSERT_TRUE(button);
  const auto corners = button->WorldCorners();
  // Corners 0 and 2 are diagonally opposite, so their average is the middle of the button.
  const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;

  // The first world only served to measure the button. The point is held by value, so it outlives
  // that world and can be pressed in a fresh one that has not run a frame.
  world.reset();
  ResetStatics();
  ASSERT_TRUE(StartGame()) << "the menu scene has loaded; its first frame has not run";
  world->input().QueuePointerDown(centre);
  Step();   // the menu's first frame
  // Queued after the step, so the press and the release reach the game in different frames.
  world->input().QueuePointerUp(centre);
  EXPECT_TRUE(StepUntil([&] { return world->sceneName() == "Scene01"; }, 4)) << "the press was not taken";
}

TEST_F(StartupTest, TheFirstLaunchWritesTheInitialProfileAndClock) {
  ASSERT_TRUE(StartGame());
  for (const char* key : {"PlayerGold", "PlayerEnergy", "PlayerWinCount", TimeManager::kLastOpenAppTimeKey})
    EXPECT_TRUE(store->HasKey(key)) << key;
  // The fallback of -1 differs from the expected 0, so a missing key cannot pass as an empty
  // purse.
  EXPECT_EQ(store->GetInt("PlayerGold", -1), 0);
}

TEST_F(StartupTest, AStoredProfileIsReadNotOverwritten) {
  // Written before the game starts, with values unlike the initial 0 gold, so an overwrite would
  // show.
  store->SetInt("PlayerGold", 750);
  store->SetInt("PlayerWinCount", 3);
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(PlayerDataManager::inter()->gold(), 750);
  EXPECT_EQ(store->GetInt("PlayerGold", -1), 750);
  EXPECT_EQ(store->GetInt("PlayerWinCount", -1), 3);
}

// An empty expected value means that no resolution change may be requested.
struct ScreenCase {
  int width, height;
  std::optional<engine::Application::ResolutionRequest> expected;
};

TEST(StartupDisplay, AScreenWiderThan1080IsScaledDownToIt) {
  // Height scales by 1080 / width and drops the fraction: 2960 * 1080 / 1440 is exactly 2220, 1921
  // * 1080 / 1081 is about 1919.2 and gives 1919, and 1080 * 1080 / 1920 is 607.5 and gives 607. A
  // width of exactly 1080 is left alone.
  const ScreenCase cases[] = {
      {1440, 2960, engine::Application::ResolutionRequest{1080, 2220, true}},
      {1080, 1920, std::nullopt},
      {1081, 1921, engine::Application::ResolutionRequest{1080, 1919, true}},
      {1920, 1080, engine::Application::ResolutionRequest{1080, 607, true}},
  };
  for (const ScreenCase& c : cases) {
    // A new object for each case, so no request carries over from the one before.
    engine::Application app;
    app.SetScreenSize(c.width, c.height);
    InitController::SetUpDisplay(app);
    EXPECT_EQ(app.TakeResolutionRequest(), c.expected) << c.width << "x" << c.height;
    EXPECT_TRUE(app.neverSleep());
    EXPECT_EQ(app.targetFrameRate(), 60);
  }
}

}  // namespace
}  // namespace game
