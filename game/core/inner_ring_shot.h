// Whether a shot struck a ring target inside its two innermost rings: the shot the daily
// "inner rings" count rewards. Judged on the fire solution's own impact points (world units),
// so it needs the struck targets where they stood when the shot was fired. Mesh targets have no
// rings and never count. Pure; main thread (it reads the targets' transforms).
#pragma once

#include "game/core/fire_data.h"

namespace game {

inline constexpr int kInnerRingCount = 2;

bool StrikesInnerRings(const FireData& data);

}  // namespace game
