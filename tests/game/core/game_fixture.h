// A headless game scene built from the small fixture templates under fixtures/templates/Core:
// one GameController placing the fixture shooter, the level picked by name from the fixture level
// manager, an in-memory store and the null audio backend. Frames are exact binary fractions of a
// second; the pointer is driven through the world's input queue.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/game_level.h"
#include "game/registration/registration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class GameTest : public ::testing::Test {
 protected:
  using GameStatus = GameController::GameStatus;
  using PlayerStatus = ShootingPlayerController::PlayerStatus;

  static constexpr float kFrame = 1.0f / 64;

  GameTest() {
    RegisterAllComponents();
    engine::Resources::SetRoot(CORE_FIXTURES);
    engine::SetAudioBackend(&audio);
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    world->clock().SetMaximumDeltaTime(1000.0f);
    world->random().Seed(11);
    ResetStatics();
  }
  ~GameTest() override {
    world.reset();
    ResetStatics();
    engine::SetAudioBackend(nullptr);
    engine::TemplateLibrary::Clear();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  }

  static void ResetStatics() {
    GameController::gameLevelPrefab = nullptr;
    GameController::gunPrefab = nullptr;
    GameController::bulletPrefab = nullptr;
    GameController::redDotPrefab = nullptr;
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
  }

  static GameLevel* Level(const std::string& name) {
    engine::SceneObject* manager = engine::TemplateLibrary::Get("Core/Levels");
    engine::SceneObject* level = manager ? manager->FindChild(name) : nullptr;
    return level ? level->GetComponent<GameLevel>() : nullptr;
  }

  // Loads the game scene for the named level; the first frame has not run yet.
  void LoadGame(const std::string& levelName) {
    GameController::gameLevelPrefab = Level(levelName);
    ASSERT_TRUE(GameController::gameLevelPrefab) << levelName;
    const std::string scene = R"({"objects": [{"name": "GameController", "components": [
        {"type": "GameController", "fields": {"playerController": {"template": "Core/Shooter"}}}]}]})";
    ASSERT_TRUE(world->LoadSceneFromJson("Game", scene, "game.json"));
    game = GameController::instance();
    ASSERT_TRUE(game);
    shooter = game->playerController.get();
    ASSERT_TRUE(shooter);
  }

  void Step(float dt = kFrame) { world->Step(dt); }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) world->Step(dt);
  }
  // Frames until `done` holds (at most `limit` frames); true if it did.
  template <class F>
  bool StepUntil(F&& done, int limit = 20000, float dt = kFrame) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world->Step(dt);
    }
    return done();
  }
  float now() const { return world->clock().time(); }

  glm::vec2 screenCentre() const {
    const auto& app = world->application();
    return {app.screenWidth() * 0.5f, app.screenHeight() * 0.5f};
  }
  void Press() { world->input().QueuePointerDown(screenCentre()); }
  void Release() { world->input().QueuePointerUp(screenCentre()); }

  // Press, wait for Aim, release: one human shot, up to the flight.
  void AimAndFire() {
    Press();
    ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
    Release();
    ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::BulletFly; }, 10));
  }
  // One complete human shot, back to Wait (or the end of the game).
  void Shoot() {
    AimAndFire();
    ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Wait || !shooter->enabled(); }));
  }

  engine::NullAudioBackend audio;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  std::unique_ptr<engine::World> world;
  GameController* game = nullptr;
  ShootingPlayerController* shooter = nullptr;
};

}  // namespace game::testing
