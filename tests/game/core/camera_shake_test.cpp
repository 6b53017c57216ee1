/*
 * Drives a CameraShake frame by frame and checks the number of its legs, their reach, speed and
 * timing, and that the camera ends where it began. ToShake starts a run of random legs followed by
 * one back to the start, and isShake stays true until that last leg is done. The component counts
 * its shakes, and the first has one leg more than later ones, so tests that compare two shakes
 * must mind that count.
 */
#include "game/core/camera_shake.h"

#include "core_fixture.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>

#include <utility>
#include <vector>

namespace game {
namespace {

// The camera is placed before the component is added, and one frame is stepped so that Start has
// run before a test calls ToShake.
class CameraShakeTest : public testing::CoreTest {
 protected:
  CameraShakeTest() {
    eye = world.CreateObject("Main Camera");
    eye->transform().SetPosition(start);
    shake = eye->AddComponent<CameraShake>();
    Step();  // Start
  }

  // Frames until the shake ends. Short legs end within one frame, so this is the leg count.
  int RunShake(float dt = 1.0f / 64) {
    // The cap of 1000 frames keeps a shake that never ends from hanging the test; the count
    // returned would then match no expected value.
    int frames = 0;
    for (; shake->isShake && frames < 1000; ++frames) Step(dt);
    return frames;
  }

  glm::vec3 start{1, 2, 3};
  engine::SceneObject* eye = nullptr;
  CameraShake* shake = nullptr;
};

// Eight random legs and the one back make 9 frames.
TEST_F(CameraShakeTest, FirstShakeMakesEightRandomLegsAndReturns) {
  shake->ToShake();
  EXPECT_TRUE(shake->isShake);
  EXPECT_EQ(RunShake(), 9);
  EXPECT_FALSE(shake->isShake);
  EXPECT_EQ(eye->transform().position(), start);
  EXPECT_EQ(shake->curShakeCount, 1);
}

// The first shake has to run out before the second is started. The second then takes 7 random legs
// and the return, 8 frames.
TEST_F(CameraShakeTest, LaterShakeHasOneRandomLegFewer) {
  shake->ToShake();
  RunShake();
  shake->ToShake();
  EXPECT_EQ(RunShake(), 8);
  EXPECT_EQ(eye->transform().position(), start);
}

TEST_F(CameraShakeTest, JoltsStayWithinTheAmplitudeAroundTheStart) {
  shake->min = 0.1f;
  shake->max = 0.2f;
  shake->ToShake();
  for (int i = 0; i < 20 && shake->isShake; ++i) {
    const glm::vec3 d = shake->toPosition - start;
    // The amplitude limits each axis on its own, so the jolt as a whole may be longer than 0.2: up
    // to about 0.35 along a diagonal.
    EXPECT_LE(std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}), 0.2f + 1e-5f);
    Step();
  }
}

TEST_F(CameraShakeTest, LegsTravelAtFiftyUnitsPerSecondAndHoldWhilePaused) {
  shake->min = shake->max = 1.0f;  // legs of up to ~3.5 units: several frames each
  shake->ToShake();
  const glm::vec3 from = shake->fromPosition;
  const glm::vec3 to = shake->toPosition;
  const float length = glm::length(to - from);
  ASSERT_GT(length, 0.1f);
  // At time scale 0 frames still run but the game clock stands still, so neither the leg nor the
  // camera may move on.
  world.clock().SetTimeScale(0);
  Step(0.01f);
  Step(0.01f);
  EXPECT_EQ(shake->toPosition, to);
  EXPECT_LT(glm::distance(eye->transform().position(), from), 1e-5f) << "no game time has passed";
  world.clock().SetTimeScale(1);
  const float dt = 1.0f / 1024;
  Step(dt);
  const float travelled = glm::distance(eye->transform().position(), from);
  // At 50 units a second a frame of 1/1024 s covers about 0.049 units, well short of the leg,
  // which was asserted to be longer than 0.1.
  EXPECT_NEAR(travelled, std::min(50 * dt, length), 1e-3f);
}

TEST_F(CameraShakeTest, StopEndsTheShakeWhereItIsAndTheNextOneIsALaterShake) {
  shake->ToShake();
  Frames(3);
  shake->Stop();
  // Stop leaves the camera wherever the jolt had taken it. The test puts it back so that any
  // further movement would show.
  eye->transform().SetPosition(start);
  Frames(3);
  EXPECT_FALSE(shake->isShake);
  EXPECT_EQ(eye->transform().position(), start) << "a stopped shake no longer moves the camera";
  shake->ToShake();
  // A stopped shake still counts as the first, so this one has the 8 legs of a later shake.
  EXPECT_EQ(RunShake(), 8);
}

// Legs of no length still take one frame each, so the count stays 9, and they must not upset the
// position.
TEST_F(CameraShakeTest, ZeroAmplitudeLegsEndAtOnce) {
  shake->min = shake->max = 0.0f;
  shake->ToShake();
  EXPECT_EQ(RunShake(), 9);
  EXPECT_EQ(eye->transform().position(), start);
}

// Reduced motion: the same legs, drawn from the same random numbers at the same times, but the
// camera stays put, so a seeded game goes on exactly as with a moving shake.
TEST_F(CameraShakeTest, AStillShakeDrawsTheSameLegsAtTheSameTimesButNeverMovesTheCamera) {
  shake->min = shake->max = 1.0f;  // legs of several frames each
  const auto legs = [&](bool still) {
    world.random().Seed(42);
    shake->still = still;
    shake->ToShake();
    const float began = world.clock().time();
    std::vector<std::pair<glm::vec3, float>> drawn;
    for (int i = 0; i < 1000 && shake->isShake; ++i) {
      // Adds an entry only when the target changes. Positions are kept relative to the start and
      // times relative to the beginning of the shake, so two runs at different clock times can be
      // compared exactly.
      if (drawn.empty() || drawn.back().first != shake->toPosition) drawn.emplace_back(shake->toPosition - start, shake->time - began);
      if (still) {
        EXPECT_EQ(eye->transform().position(), start);
      }
      Step();
    }
    // The next random number is returned too: it matches between runs only if both drew equally
    // many numbers.
    return std::pair(drawn, world.random().Range(0.0f, 1.0f));
  };
  const auto moving = legs(false);
  eye->transform().SetPosition(start);
  // Without this reset the second run would be a later shake with one leg fewer, and the lists
  // could not match.
  shake->curShakeCount = 0;
  const auto still = legs(true);
  ASSERT_GT(moving.first.size(), 5u);
  EXPECT_EQ(still.first, moving.first);
  EXPECT_EQ(still.second, moving.second) << "the next random number is the same";
  EXPECT_EQ(eye->transform().position(), start);
}

}  // namespace
}  // namespace game
