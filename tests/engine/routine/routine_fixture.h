// Shared pieces of the routine tests: a host component with Update/LateUpdate hooks, a guard
// that counts its destruction, and a fixture owning a world.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"

#include <functional>
#include <string>
#include <vector>

namespace routine_test {

using Trace = std::vector<std::string>;

class Host : public engine::Component {
  LONGSHOT_COMPONENT(Host)
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

// Counts how often a routine's local was destroyed.
struct Guard {
  int* destroyed;
  explicit Guard(int* counter) : destroyed(counter) {}
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  ~Guard() { ++*destroyed; }
};

class RoutineTest : public ::testing::Test {
 protected:
  Host* MakeHost(const std::string& name = "host", engine::SceneObject* parent = nullptr) {
    return world.CreateObject(name, parent)->AddComponent<Host>();
  }
  void Steps(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  std::int64_t frame() { return world.clock().frameCount(); }

  // Declared before the world, which outlives the test body: routines still running when it is
  // torn down count into these.
  int guards = 0;
  int otherGuards = 0;
  engine::World world;
};

}  // namespace routine_test
