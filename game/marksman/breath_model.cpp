/*
 * Runs a three-state breath machine. Step moves the state and the breath first and eases the sway
 * afterwards, so a change of state already steers the sway in the same step.
 */
#include "game/marksman/breath_model.h"

#include <algorithm>

namespace game::marksman {

float BreathModel::swayTarget() const {
  switch (state_) {
    case State::Holding: return kSteadySway;
    case State::Gasping: return kGaspSway;
    case State::Ready: break;
  }
  return 1.0f;
}

void BreathModel::Step(bool hold, float dt) {
  // Written as a negation so that a NaN dt is turned away too.
  if (!(dt > 0)) return;
  if (!hold) waitForLetGo_ = false;
  switch (state_) {
    case State::Ready:
      if (hold && !waitForLetGo_ && breath_ > 0) {
        state_ = State::Holding;
        break;
      }
      breath_ = std::min(1.0f, breath_ + dt / kRecoverSeconds);
      break;
    case State::Holding:
      if (!hold) {
        state_ = State::Ready;
        break;
      }
      breath_ = std::max(0.0f, breath_ - dt / kHoldSeconds);
      if (breath_ <= 0) {
        state_ = State::Gasping;
        // Without this latch, a button still pressed when the breath is full again would start the
        // next hold by itself.
        waitForLetGo_ = true;
      }
      break;
    case State::Gasping:
      breath_ = std::min(1.0f, breath_ + dt / kRecoverSeconds);
      if (breath_ >= 1) state_ = State::Ready;
      break;
  }
  // The cap stops a long frame from overshooting the target; a dt of 0.05 closes a fifth of the
  // gap.
  sway_ += (swayTarget() - sway_) * std::min(1.0f, dt / kEaseSeconds);
}

}  // namespace game::marksman
