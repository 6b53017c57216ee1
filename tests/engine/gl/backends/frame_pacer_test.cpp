#include <gtest/gtest.h>

#include "engine/platform/frame_pacer.h"

namespace engine::platform {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

class Pacing : public testing::Test {
 protected:
  ManualRealClock clock;
  FramePacer pacer{clock};
};

TEST_F(Pacing, WaitsOutTheRestOfThePeriod) {
  EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 0.0);   // the first frame has no predecessor
  clock.Advance(0.005);
  EXPECT_NEAR(pacer.SecondsToWait(60), kPeriod - 0.005, 1e-9);
  clock.Advance(kPeriod - 0.005);
  EXPECT_NEAR(pacer.BeginFrame(), kPeriod, 1e-9);
}

TEST_F(Pacing, ALateFrameIsMadeUpByTheNext) {
  pacer.BeginFrame();
  clock.Advance(0.020);   // 3.3 ms over
  EXPECT_DOUBLE_EQ(pacer.SecondsToWait(60), 0.0);
  pacer.BeginFrame();
  clock.Advance(0.005);
  // The second deadline stays at two periods from the start.
  EXPECT_NEAR(pacer.SecondsToWait(60), 2 * kPeriod - 0.025, 1e-9);
}

TEST_F(Pacing, FarBehindStartsAFreshScheduleInsteadOfRacing) {
  pacer.BeginFrame();
  clock.Advance(0.100);   // a stall of six periods
  EXPECT_DOUBLE_EQ(pacer.SecondsToWait(60), 0.0);
  pacer.BeginFrame();
  clock.Advance(0.001);
  EXPECT_NEAR(pacer.SecondsToWait(60), kPeriod - 0.001, 1e-9);
}

TEST_F(Pacing, NoTargetRateMeansNoWait) {
  pacer.BeginFrame();
  EXPECT_DOUBLE_EQ(pacer.SecondsToWait(0), 0.0);
  EXPECT_DOUBLE_EQ(pacer.SecondsToWait(-1), 0.0);
}

}  // namespace
}  // namespace engine::platform
