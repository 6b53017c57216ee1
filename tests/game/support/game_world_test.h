// The base of the headless game-scene fixtures: every component type registered, the asset roots
// given by the fixture, an in-memory store, the null audio backend, a seeded world whose frames
// are driven by hand, and the menu's hand-over slots empty before and after each test.
// Derived fixtures load their scene and set `game` and `shooter`.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player_controller.h"
#include "game/registration/registration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace game::testing {

class GameWorldTest : public ::testing::Test {
 protected:
  using GameStatus = GameController::GameStatus;
  using PlayerStatus = ShootingPlayerController::PlayerStatus;
  static constexpr float kFrame = 1.0f / 64;  // an exact binary fraction: timings add up exactly

  // builtAssets may be empty (fixtures that need no generated pictures or sounds).
  GameWorldTest(const std::filesystem::path& assets, const std::filesystem::path& builtAssets, unsigned seed) {
    RegisterAllComponents();
    engine::Resources::SetRoot(assets);
    if (!builtAssets.empty()) engine::Resources::AddRoot(builtAssets);
    engine::SetAudioBackend(&audio);
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    world->clock().SetMaximumDeltaTime(1000.0f);
    world->random().Seed(seed);
    GameController::ClearHandOver();
  }
  ~GameWorldTest() override {
    world.reset();
    GameController::ClearHandOver();
    engine::SetAudioBackend(nullptr);
    engine::TemplateLibrary::Clear();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  }

  void Step(float dt = kFrame) { world->Step(dt); }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) world->Step(dt);
  }
  // Frames until `done` holds (at most `limit` frames); true if it did.
  template <class F>
  bool StepUntil(F&& done, int limit = 64 * 600, float dt = kFrame) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world->Step(dt);
    }
    return done();
  }
  float now() const { return world->clock().time(); }

  // Every status the shooter announces from now on, with the game-clock time of the announcement.
  void RecordStatuses() {
    shooter->onPlayerStatusChange.Connect([this](PlayerStatus s) { statuses.emplace_back(s, now()); });
  }
  // The time the status was first announced, or -1.
  float TimeOf(PlayerStatus s) const {
    for (const auto& [status, time] : statuses)
      if (status == s) return time;
    return -1;
  }
  std::vector<PlayerStatus> Sequence() const {
    std::vector<PlayerStatus> out;
    for (const auto& entry : statuses) out.push_back(entry.first);
    return out;
  }

  engine::NullAudioBackend audio;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  std::unique_ptr<engine::World> world;
  GameController* game = nullptr;
  ShootingPlayerController* shooter = nullptr;
  std::vector<std::pair<PlayerStatus, float>> statuses;
};

}  // namespace game::testing
