// The real Scene01, headless: once the gun is up and the finger steers the view over a moving
// arrangement, and once a bullet is in the air, a frame makes no heap allocation. Warm-up frames
// come first — one whole shot, so pools, lists and routines reach their working size; events
// that build things (a hit, a spawned target) lie outside the measured frames.
#include "game/progress/game_level.h"
#include "tests/game/pictures/driver/game_scene_driver.h"
#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game::testing {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;

LevelChoice MovingLevel() {
  const auto level = GameSceneDriver::FindLevel([](const GameLevel& l) {
    return l.gameMode() != ShootingGameMode::Battle && GameSceneDriver::HasMovingArrangement(l);
  });
  EXPECT_TRUE(level.has_value()) << "no level with a moving arrangement";
  return level.value_or(LevelChoice{});
}

// Steps `frames` frames with `each` before every one; the allocations of each frame, as text
// ("frame 3: 2" ...) when any were made.
template <class Each>
std::string CountedFrames(GameSceneDriver& driver, int frames, Each each) {
  std::string report;
  for (int i = 0; i < frames; ++i) {
    each(i);
    engine::test::AllocationScope scope;
    driver.Step();
    if (scope.count() > 0) report += "frame " + std::to_string(i) + ": " + std::to_string(scope.count()) + "  ";
  }
  return report;
}

class SteadySceneFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver.Boot(MovingLevel())) << driver.error();
    // One whole shot first: pools (sounds, effects, bullet holes) reach their working size.
    ASSERT_TRUE(driver.RaiseGun());
    ASSERT_TRUE(driver.FireAndWaitForFlight());
    ASSERT_TRUE(driver.WaitForNextShot());
    ASSERT_TRUE(driver.RaiseGun());
  }

  // The finger circles around where it went down, so the view keeps turning.
  void Circle(int frame) {
    const float angle = static_cast<float>(frame) * 0.1f;
    driver.Move(pressPoint + 40.0f * glm::vec2(std::cos(angle), std::sin(angle)));
  }

  GameSceneDriver driver;
  glm::vec2 pressPoint{0};
};

TEST_F(SteadySceneFrames, AimingAtAMovingArrangementMakesNoHeapAllocation) {
  pressPoint = driver.fingerPosition();
  for (int i = 0; i < 60; ++i) {
    Circle(i);
    driver.Step();
  }
  const std::string allocations = CountedFrames(driver, 240, [&](int i) { Circle(60 + i); });
  EXPECT_EQ(driver.playerStatus(), PlayerStatus::Aim);
  EXPECT_EQ(allocations, "");
}

TEST_F(SteadySceneFrames, HoldingTheBreathWithTheKeyAndASecondFingerMakesNoHeapAllocation) {
  pressPoint = driver.fingerPosition();
  driver.world().input().QueueKeyDown(engine::Key::Space);
  driver.world().input().QueueTouchDown(21, glm::vec2(80, 300));
  for (int i = 0; i < 30; ++i) {
    Circle(i);
    driver.Step();
  }
  // Through the hold, its end and the gasp that follows.
  const std::string allocations = CountedFrames(driver, 240, [&](int i) { Circle(30 + i); });
  EXPECT_EQ(driver.playerStatus(), PlayerStatus::Aim);
  EXPECT_EQ(allocations, "");
}

TEST_F(SteadySceneFrames, ABulletInFlightMakesNoHeapAllocation) {
  ASSERT_TRUE(driver.FireAndWaitForFlight());
  driver.Step(5);
  const std::string allocations = CountedFrames(driver, 40, [](int) {});
  EXPECT_EQ(driver.playerStatus(), PlayerStatus::BulletFly) << "the flight ended inside the measured frames";
  EXPECT_EQ(allocations, "");
}

}  // namespace
}  // namespace game::testing
