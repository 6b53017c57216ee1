// A steady frame of a busy scene must not touch the heap.
#include "engine/scene/world.h"
#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

namespace {

class Mover : public engine::Component {
  LONGSHOT_COMPONENT(Mover)

 protected:
  void Update() override { transform().Translate({0, 0, 0.01f}); }
  void LateUpdate() override { transform().Rotate({0, 1, 0}); }
};

TEST(SteadyFrame, ThousandMovingObjectsMakeNoHeapAllocation) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject* parent = world.CreateObject("o");
    parent->AddComponent<Mover>();
    if (i % 10 == 0) world.CreateObject("child", parent)->AddComponent<Mover>();
  }
  for (int i = 0; i < 5; ++i) world.Step(0.016f);  // warm up: starts, list growth
  engine::test::AllocationScope scope;
  for (int i = 0; i < 60; ++i) world.Step(0.016f);
  EXPECT_EQ(scope.count(), 0u);
}

// Pooled objects (sounds, effects) are switched off and on again in the middle of play.
TEST(SteadyFrame, SwitchingAnObjectOffAndOnMakesNoHeapAllocation) {
  engine::World world;
  engine::SceneObject* pooled = world.CreateObject("pooled");
  pooled->AddComponent<Mover>();
  world.CreateObject("child", pooled)->AddComponent<Mover>();
  for (int i = 0; i < 3; ++i) {
    pooled->SetActive(false);
    pooled->SetActive(true);
    world.Step(0.016f);
  }
  engine::test::AllocationScope scope;
  for (int i = 0; i < 30; ++i) {
    pooled->SetActive(i % 2 == 0);
    world.Step(0.016f);
  }
  EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
