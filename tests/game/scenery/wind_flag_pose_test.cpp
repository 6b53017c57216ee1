// The windsock's rule: slack without wind, pointing downwind and lengthening with strength.
#include "game/scenery/wind_flag_pose.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <optional>

namespace game {
namespace {

// The intensity that counts as full wind in these tests; from here on the sock no longer
// lengthens.
constexpr float kFull = 2.0f;

TEST(WindFlagPose, HangsSlackWithoutAWindInForce) {
  struct Case {
    const char* name;
    std::optional<ShootingWind> wind;
    float full;
  };
  // Each row takes away one thing the pose needs: the wind, its intensity, its direction or the
  // full strength to measure it against. The last two would otherwise mean normalising a zero
  // vector and dividing by zero.
  const Case cases[] = {
      {"no wind (none in the level, or cleared)", std::nullopt, kFull},
      {"zero intensity", ShootingWind{{1, 0, 0}, 0.0f}, kFull},
      {"zero direction", ShootingWind{{0, 0, 0}, 1.5f}, kFull},
      {"no full strength authored", ShootingWind{{1, 0, 0}, 1.5f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindFlagPose pose = WindFlagPoseFor(c.wind, c.full);
    EXPECT_FLOAT_EQ(pose.length, kSlackLength);
    // For a unit axis, y below -0.9 means less than about 26 degrees from straight down.
    EXPECT_LT(pose.axis.y, -0.9f);          // hanging down the pole
    EXPECT_LT(pose.axis.z, 0.0f);           // a little towards the shooter, so it stays visible
    EXPECT_NEAR(glm::length(pose.axis), 1.0f, 1e-5f);
  }
}

TEST(WindFlagPose, FullWindPointsExactlyDownwindAtFullLength) {
  for (const glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::normalize(glm::vec3(-0.6f, 0.8f, 0)),
                              glm::normalize(glm::vec3(0.3f, -0.9f, 0))}) {
    // The intensity is 3 against a full 2, a ratio of 1.5 that has to be cut to 1, or the sock
    // would grow past its full length.
    const WindFlagPose pose = WindFlagPoseFor(ShootingWind{dir, kFull * 1.5f}, kFull);   // beyond full: capped
    EXPECT_NEAR(glm::distance(pose.axis, dir), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(pose.length, 1.0f);
  }
}

TEST(WindFlagPose, StrongerWindLiftsAndStretchesTheSockFurther) {
  const glm::vec3 right(1, 0, 0);
  // The comparison starts from the slack pose, so even the weakest wind, 0.1 of 2 or 5 percent,
  // must already show a difference.
  float previousLength = kSlackLength, previousLift = SlackAxis().x;
  for (float intensity : {0.1f, 0.5f, 1.0f, 1.6f, 2.0f}) {
    SCOPED_TRACE(intensity);
    const WindFlagPose pose = WindFlagPoseFor(ShootingWind{right, intensity}, kFull);
    EXPECT_GT(pose.length, previousLength);
    EXPECT_GT(pose.axis.x, previousLift);   // turns towards the wind's direction
    EXPECT_GT(pose.axis.x, 0.0f);           // never against it
    previousLength = pose.length;
    previousLift = pose.axis.x;
  }
}

TEST(WindFlagPose, AnUnnormalisedDirectionReadsAsItsDirection) {
  // (3, 4, 0) has length 5 and normalises to (0.6, 0.8, 0). Only the intensity may set the
  // strength, so both poses must agree.
  const WindFlagPose a = WindFlagPoseFor(ShootingWind{{3, 4, 0}, 1.0f}, kFull);
  const WindFlagPose b = WindFlagPoseFor(ShootingWind{{0.6f, 0.8f, 0}, 1.0f}, kFull);
  EXPECT_NEAR(glm::distance(a.axis, b.axis), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(a.length, b.length);
}

}  // namespace
}  // namespace game
