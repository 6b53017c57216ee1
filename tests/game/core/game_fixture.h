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
#include "tests/game/support/game_world_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class GameTest : public GameWorldTest {
 protected:
  GameTest() : GameWorldTest(CORE_FIXTURES, {}, 11) {}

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
};

}  // namespace game::testing
