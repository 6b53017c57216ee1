// One pass of a tween on its clock, shared by the component tweens and the multi-track runtime.
// Times are seconds. A pass runs forward while isPing and backward otherwise; the caller reads
// PassAt each frame and, when it reports the end, calls EndPass (through its own StopPlay).
#pragma once

#include "game/anim/vok_tween_runtime.h"

namespace game::anim_detail {

struct PassPoint {
  float t;     // share of the pass in its running direction, not clamped
  bool ended;  // t has reached 1 going forward or 0 going back
};

inline PassPoint PassAt(float elapsed, float animationTime, bool isPing) {
  const float t = elapsed / animationTime;
  if (isPing) return {t, t >= 1.0f};
  const float back = 1.0f - t;
  return {back, back <= 0.0f};
}

// Loop and PingPong start the next pass at `now` (PingPong turning round) and return false;
// one-shot plays return true and the caller stops.
inline bool EndPass(PlayType type, float now, float& playTimeNote, bool& isPing) {
  switch (type) {
    case PlayType::Deful:
    case PlayType::One:
      return true;
    case PlayType::Loop:
      playTimeNote = now;
      break;
    case PlayType::PingPong:
      playTimeNote = now;
      isPing = !isPing;
      break;
  }
  return false;
}

}  // namespace game::anim_detail
