// A headless world for the targets tests: frames of exact binary fractions of a second, an
// in-memory store, the null audio backend (its history tells which sound played) and the
// fixture templates under Targets/. Helpers build ring targets, bullets and the shooter.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/register.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/anim/register.h"
#include "game/audio/register.h"
#include "game/targets/register.h"
#include "game/targets/shooting_target.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class TargetsTest : public ::testing::Test {
 protected:
  TargetsTest() {
    engine::RegisterRenderComponents();
    RegisterTargetsComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    engine::Resources::SetRoot(TARGETS_FIXTURES);
    engine::SetAudioBackend(&audio);
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    world->clock().SetMaximumDeltaTime(1000.0f);
    world->random().Seed(7);
  }
  ~TargetsTest() override {
    world.reset();
    engine::SetAudioBackend(nullptr);
    engine::TemplateLibrary::Clear();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  }

  void Step(float dt = 0.125f) { world->Step(dt); }
  // Frames of dt until the game clock reaches `time` (dt must divide the gap).
  void RunTo(float time, float dt = 0.125f) {
    while (world->clock().time() < time) world->Step(dt);
  }

  static engine::SceneObject* Template(const char* path) { return engine::TemplateLibrary::Get(path); }

  // A ring target whose rings score `values` from the centre outwards.
  ShootingTarget* RingTarget(std::initializer_list<int> values, float radius = 1.0f, glm::vec3 position = {},
                             const std::string& name = "target") {
    engine::SceneObject* holder = world->CreateObject(name);
    holder->transform().SetPosition(position);
    auto* target = holder->AddComponent<ShootingTarget>();
    target->targetRadius = radius;
    for (int value : values) {
      ShootingTarget::RingData ring;
      ring.ring = value;
      target->ringDatas.push_back(ring);
    }
    return target;
  }

  // The names of the sounds started since the last call.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> names;
    for (const auto& played : audio.history()) names.push_back(played.clip);
    audio.ClearHistory();
    return names;
  }

  engine::NullAudioBackend audio;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  std::unique_ptr<engine::World> world;
};

}  // namespace game::testing
