#include "../game_fixture.h"
#include "tests/support/alloc_counter.h"

namespace game {
namespace {

// Steady frames of the shot cycle make no heap allocation: aiming (the view turning under a held
// finger) and a bullet in flight with the camera chasing it.
class SteadyFrameAllocTest : public testing::GameTest {};

TEST_F(SteadyFrameAllocTest, AimingFramesDoNotAllocate) {
  LoadGame("Bullet");
  Step();
  Press();
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
  world->input().QueuePointerMove(screenCentre() + glm::vec2(30, 10));
  Frames(5);
  engine::test::AllocationScope scope;
  Frames(60);
  EXPECT_EQ(shooter->status, PlayerStatus::Aim);
  EXPECT_EQ(scope.count(), 0u);
}

TEST_F(SteadyFrameAllocTest, FlyingFramesDoNotAllocate) {
  LoadGame("Bullet");
  Step();
  AimAndFire();
  Frames(3);
  engine::test::AllocationScope scope;
  Frames(20);
  EXPECT_EQ(shooter->status, PlayerStatus::BulletFly);
  EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
}  // namespace game
