// A world with an in-memory store and a hand-set date for the day clock.
#pragma once

#include "engine/core/game_clock.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/progress/time_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace game::testing {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

inline TimePoint Utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    world_->SetStore(store.get());
    TimeManager::SetDateTimeSource(&date);
  }
  ~ProgressTest() override { TimeManager::SetDateTimeSource(nullptr); }

  engine::World& world() { return *world_; }
  // A later launch: a fresh world over the same store, as after a restart of the app.
  void Restart() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->SetStore(store.get());
  }

  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  engine::ManualDateTime date{Utc(2024, 5, 10, 9, 0, 0)};

 private:
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
};

}  // namespace game::testing
