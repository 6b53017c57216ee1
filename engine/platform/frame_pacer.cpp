/*
 * Measures the time between frames and keeps a running deadline for the next one, both from the
 * same clock. SecondsToWait only computes the wait; SleepSeconds does the sleeping.
 */
#include "engine/platform/frame_pacer.h"

#include <chrono>
#include <thread>

namespace engine::platform {

double FramePacer::BeginFrame() {
  const double now = clock_->NowSeconds();
  if (!started_) {
    started_ = true;
    last_begin_ = next_begin_ = now;
    return 0.0;
  }
  const double delta = now - last_begin_;
  last_begin_ = now;
  return delta > 0.0 ? delta : 0.0;
}

double FramePacer::SecondsToWait(int targetFrameRate) {
  const double now = clock_->NowSeconds();
  if (targetFrameRate <= 0) {
    next_begin_ = now;
    return 0.0;
  }
  const double period = 1.0 / targetFrameRate;
  if (!started_) next_begin_ = now;
  // At 50 frames a second the period is 0.02 s: with the old deadline at 1.00 and now at 1.005, it
  // moves to 1.02 and the wait is 0.015.
  next_begin_ += period;
  // Keep the phase of the schedule when only slightly late; restart it when far behind.
  if (next_begin_ < now - period) next_begin_ = now;
  const double wait = next_begin_ - now;
  return wait > 0.0 ? wait : 0.0;
}

void SleepSeconds(double seconds) {
  if (seconds <= 0.0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine::platform
