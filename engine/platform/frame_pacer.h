// Frame pacing: how long the loop sleeps so frames start at the target frame rate.
//
// Contract: BeginFrame() once at the start of every frame returns the real seconds since the
// previous frame began (0 for the first); after the frame, SecondsToWait(rate) says how long to
// sleep before the next. Deadlines advance by whole periods, so a late frame is made up by the
// next one's shorter wait; a frame more than one period late starts a fresh schedule instead of
// racing to catch up. A rate of 0 or less means no waiting. The clock is not owned.
#pragma once

#include "engine/core/game_clock.h"

namespace engine::platform {

class FramePacer {
 public:
  explicit FramePacer(RealClockSource& clock) : clock_(&clock) {}

  double BeginFrame();
  double SecondsToWait(int targetFrameRate);

 private:
  RealClockSource* clock_;
  bool started_ = false;
  double last_begin_ = 0.0;
  double next_begin_ = 0.0;
};

// Sleeps on the steady clock; returns at once for seconds <= 0.
void SleepSeconds(double seconds);

}  // namespace engine::platform
