// The real start, menu and game scenes with their templates, headless: every component type
// registered, the source and built asset folders, an in-memory store (or one a test fills
// first), the null audio backend, a seeded world driven by hand (1/64 s frames) on a 1080×1920
// screen. Class-wide state the scenes hand over is cleared before and after each test.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_controller.h"
#include "game/progress/game_level.h"
#include "game/registration/registration.h"
#include "game/ui/widgets/level_list_shared.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game::testing {

class MenuTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64;
  static constexpr const char* kLevels = "Levels/GameLevelManager";

  MenuTest() {
    RegisterAllComponents();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    engine::SetAudioBackend(&audio);
    ResetStatics();
  }
  ~MenuTest() override {
    world.reset();
    ResetStatics();
    engine::SetAudioBackend(nullptr);
    engine::TemplateLibrary::Clear();
  }

  // A world over the fixture's store; templates (the levels) are read through it.
  void MakeWorld() {
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    world->application().SetScreenSize(1080, 1920);
    world->clock().SetMaximumDeltaTime(1000.0f);
    world->random().Seed(5);
  }

  static void ResetStatics() {
    GameController::gameLevelPrefab = nullptr;
    GameController::pendingLoadout = nullptr;
    GameController::gunPrefab = nullptr;
    GameController::bulletPrefab = nullptr;
    GameController::redDotPrefab = nullptr;
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
    UI_GameLevelListUIShared::unlockGroupID = 0;
  }

  static GameLevelManager* Manager() {
    engine::SceneObject* root = engine::TemplateLibrary::Get(kLevels);
    return root ? root->GetComponentInChildren<GameLevelManager>(true) : nullptr;
  }
  static GameLevel* LevelAt(int group, int index) {
    GameLevelManager* manager = Manager();
    const GameLevelGroup* g = manager ? manager->GetGroup(group) : nullptr;
    return g ? g->GetLevel(index) : nullptr;
  }

  void Step(float dt = kFrame) { world->Step(dt); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step(kFrame);
  }
  template <class F>
  bool StepUntil(F&& done, int limit = 64 * 60) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world->Step(kFrame);
    }
    return done();
  }
  // From the start scene into the menu; false when the menu never arrives.
  bool StartGame() {
    if (!world) MakeWorld();
    if (!world->LoadSceneNow("Start")) return false;
    return StepUntil([&] { return world->sceneName() == "Level"; }, 16);
  }

  engine::NullAudioBackend audio;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  std::unique_ptr<engine::World> world;
};

}  // namespace game::testing
