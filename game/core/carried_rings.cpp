/*
 * Builds the list by searching the result before adding a value, which keeps first-met order; null
 * targets and rings without data are skipped.
 */
#include "game/core/carried_rings.h"

#include "game/targets/shooting_target.h"

#include <algorithm>

namespace game {

std::vector<std::int32_t> CarriedRings(const std::vector<ShootingTarget*>& targets) {
  std::vector<std::int32_t> rings;
  for (const ShootingTarget* target : targets) {
    if (!target) continue;
    for (int i = 0; i < target->ringCount(); ++i) {
      const auto* ring = target->GetRingData(i);
      if (ring && std::find(rings.begin(), rings.end(), ring->ring) == rings.end()) rings.push_back(ring->ring);
    }
  }
  return rings;
}

}  // namespace game
