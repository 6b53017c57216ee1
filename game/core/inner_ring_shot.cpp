/*
 * Divides the distance from a target's centre by the width of one ring, then checks a shot's
 * struck targets in turn until one impact lies far enough in.
 */
#include "game/core/inner_ring_shot.h"

#include "game/targets/shooting_target.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

std::optional<int> RingAt(const ShootingTarget& target, glm::vec3 impact) {
  if (target.targetType != ShootingTargetType::Ring || target.ringCount() == 0) return std::nullopt;
  const float width = target.targetRadius / static_cast<float>(target.ringCount());
  if (!(width > 0.0f)) return std::nullopt;
  const float ring = std::floor(glm::distance(impact, target.transform().position()) / width);
  // Compared as floats before the cast, so a huge distance cannot overflow the int.
  return ring < static_cast<float>(target.ringCount() + 1) ? static_cast<int>(ring) : target.ringCount();
}

bool StrikesInnerRings(const FireData& data) {
  for (std::size_t i = 0; i < data.targets.size() && i < data.targetPositions.size(); ++i) {
    const ShootingTarget* target = data.targets[i].get();
    if (!target) continue;
    const std::optional<int> ring = RingAt(*target, data.targetPositions[i]);
    // The second test matters for a target with one ring, where 1 already means past the last
    // ring.
    if (ring && *ring < kInnerRingCount && *ring < target->ringCount()) return true;
  }
  return false;
}

}  // namespace game
