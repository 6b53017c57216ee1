// A world whose frames advance by exact binary fractions of a second with no frame-time cap,
// for driving the game clock by hand.
#pragma once

#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace game::testing {

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() { world.clock().SetMaximumDeltaTime(1000.0f); }

  void Step(float dt = 1.0f / 64) { world.Step(dt); }
  void Frames(int count, float dt = 1.0f / 64) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }
  float now() { return world.clock().time(); }

  engine::World world;
};

}  // namespace game::testing
