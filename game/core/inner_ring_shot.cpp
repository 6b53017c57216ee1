#include "game/core/inner_ring_shot.h"

#include "game/targets/shooting_target.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

bool StrikesInnerRings(const FireData& data) {
  for (std::size_t i = 0; i < data.targets.size() && i < data.targetPositions.size(); ++i) {
    const ShootingTarget* target = data.targets[i].get();
    if (!target || target->targetType != ShootingTargetType::Ring || target->ringCount() == 0) continue;
    const float width = target->targetRadius / static_cast<float>(target->ringCount());
    const float ring = std::floor(glm::distance(data.targetPositions[i], target->transform().position()) / width);
    // The same ring boundaries the score uses: a point on a boundary belongs to the outer ring.
    if (ring >= 0.0f && ring < static_cast<float>(kInnerRingCount) && ring < static_cast<float>(target->ringCount()))
      return true;
  }
  return false;
}

}  // namespace game
