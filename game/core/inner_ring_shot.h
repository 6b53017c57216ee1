// Which ring a shot struck, and whether it struck a ring target inside its two innermost rings:
// the shot the daily "inner rings" count and the battle's record reward. Judged on the fire
// solution's own impact points (world units), so it needs the struck targets where they stood
// when the shot was fired. Mesh targets have no rings and never count. Pure; main thread (it
// reads the targets' transforms).
#pragma once

#include "game/core/fire_data.h"

#include <glm/vec3.hpp>

#include <optional>

namespace game {

class ShootingTarget;

inline constexpr int kInnerRingCount = 2;

// The ring (0 = the innermost) an impact point lies in, by the score's own boundaries: a point
// on a boundary belongs to the outer ring; ringCount() for any point past the last ring. Null
// for a target without rings.
std::optional<int> RingAt(const ShootingTarget& target, glm::vec3 impact);

bool StrikesInnerRings(const FireData& data);

}  // namespace game
