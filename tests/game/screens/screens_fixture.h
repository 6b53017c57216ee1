// A game scene for the screens: an in-memory store, a level group built in code, a game
// controller over a chosen level, an idle shooter (never started, so no equipment is needed) and
// a copy of the real "UI/GameScreens" template. Frames advance by exact binary fractions.
#pragma once

#include "engine/core/log.h"
#include "engine/host/recording_host.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/bridge/ads_mgr.h"
#include "game/core/fire_data.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player.h"
#include "game/core/shooting_player_controller.h"
#include "game/foundation/ref_language.h"
#include "game/progress/game_level.h"
#include "game/registration/registration.h"
#include "game/ui/screens/ui_game_ui.h"
#include "game/ui/screens/ui_level_complete_ui.h"
#include "game/ui/screens/ui_level_lose_ui.h"
#include "game/ui/screens/ui_pause_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

struct LevelSetup {
  ShootingGameMode mode = ShootingGameMode::Bullet;
  std::vector<std::int32_t> stars{10, 20, 30};
  std::int32_t bullets = 5;
  bool wind = true;
};

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64;

  ScreensTest() {
    engine::log::SetConsoleEnabled(false);
    RegisterAllComponents();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    world.SetStore(store.get());
    world.clock().SetMaximumDeltaTime(1000.0f);
    world.application().SetScreenSize(1080, 1920);
    auto* holder = world.CreateObject("Levels");
    manager = holder->AddComponent<GameLevelManager>();
    manager->AddGroup();
  }
  ~ScreensTest() override {
    GameController::gameLevelPrefab = nullptr;
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
    RefLanguage::cacheMap.clear();
    RefLanguage::curLang = engine::SystemLanguage::English;
  }

  // Appends a level to the group; its levelID is its position + 1.
  GameLevel& AddLevel(const LevelSetup& setup = {}) {
    GameLevelGroup* group = manager->GetGroup(0);
    auto* object = world.CreateObject("Level" + std::to_string(group->levelCount()), manager->gameObject());
    auto* level = object->AddComponent<GameLevel>();
    level->m_gameMode = setup.mode;
    level->starScores = setup.stars;
    level->m_bulletLimit = setup.bullets;
    level->m_haveWind = setup.wind;
    level->m_levelManager = manager;
    level->m_myGroupID = 0;
    level->m_levelInGroupID = group->levelCount();
    level->m_levelID = group->levelCount() + 1;
    group->AddLevel(level);
    return *level;
  }

  // The advert bridge of the start scene, talking to the recording host; call before StartGame.
  AdsMgr* AddBridge() {
    bridge = world.CreateObject("Bridge")->AddComponent<AdsMgr>();
    host.SetAnswer("getChannel", "desktop");
    return bridge;
  }
  void HostCallback(std::string_view method, std::string_view payload) {
    EXPECT_TRUE(world.SendMessageTo("SDKManager", method, payload)) << method;
  }
  static std::string Payload(std::string_view param) {
    return "{\"type\":\"RewardVideo\",\"param\":\"" + std::string(param) + "\",\"msg\":\"\"}";
  }

  // Builds the game scene over `level` and runs its first frame (the game starts).
  void StartGame(GameLevel& level) {
    GameController::gameLevelPrefab = &level;
    shooterObject = world.CreateObject("Shooter");
    shooter = shooterObject->AddComponent<ShootingPlayerController>();
    shooter->SetEnabled(false);
    auto* game = world.CreateObject("GameController");
    game->SetActive(false);
    controller = game->AddComponent<GameController>();
    controller->playerController = shooter;
    game->SetActive(true);
    engine::SceneObject* screensTemplate = engine::TemplateLibrary::Get("UI/GameScreens");
    ASSERT_NE(screensTemplate, nullptr);
    screens = world.Instantiate(*screensTemplate);
    Step();
    ASSERT_EQ(controller->gameStatus, GameController::GameStatus::Gaming);
  }

  void Step(float dt = kFrame) { world.Step(dt); }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Step();
  }

  // A shot of `ring` points booked by the controller, and the end of its cycle.
  void Shoot(std::int32_t ring) {
    FireData shot;
    shot.ring = ring;
    controller->OnFire(std::make_shared<FireData>(shot));
    controller->Fired(shot);
    controller->NextRound();
  }

  UI_GameUI& display() { return *UI_GameUI::instance(); }
  engine::SceneObject* Find(std::string_view path) const { return screens->FindChild(path); }
  static bool Shown(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& ref) {
    return ref && ref->gameObject()->activeInHierarchy();
  }
  static bool Shown(const engine::Ref<engine::SceneObject>& ref) { return Shown(ref.get()); }

  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  engine::RecordingHost host;
  engine::ScopedHost scopedHost{&host};
  engine::World world;
  AdsMgr* bridge = nullptr;
  GameLevelManager* manager = nullptr;
  engine::SceneObject* shooterObject = nullptr;
  ShootingPlayerController* shooter = nullptr;
  GameController* controller = nullptr;
  engine::SceneObject* screens = nullptr;
};

}  // namespace game::testing
