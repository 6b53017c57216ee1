// BreathModel: holding the breath to steady the scope, as numbers.
//
// breath() is the bar: 1 full, 0 spent. Holding (Step with hold = true) drains it over
// kHoldSeconds and damps the sway towards kSteadySway; letting go early refills it over
// kRecoverSeconds (from empty) at the normal sway. A hold that runs out leaves the shooter
// gasping: the sway grows towards kGaspSway until the breath is full again, and no new hold
// starts until then, nor before the hold is let go once. swayScale() follows its target with a
// time constant of kEaseSeconds, so the scope settles and recovers smoothly. Times are seconds of
// the game clock; a paused frame (dt 0) changes nothing. Plain value type.
#pragma once

namespace game::marksman {

class BreathModel {
 public:
  static constexpr float kHoldSeconds = 3.0f;
  static constexpr float kRecoverSeconds = 2.0f;
  static constexpr float kSteadySway = 0.12f;
  static constexpr float kGaspSway = 2.2f;
  static constexpr float kEaseSeconds = 0.25f;

  enum class State { Ready, Holding, Gasping };

  void Step(bool hold, float dt);
  void Reset() { *this = BreathModel(); }

  State state() const { return state_; }
  float breath() const { return breath_; }
  float swayScale() const { return sway_; }
  float swayTarget() const;

 private:
  State state_ = State::Ready;
  float breath_ = 1.0f;
  float sway_ = 1.0f;
  bool waitForLetGo_ = false;
};

}  // namespace game::marksman
