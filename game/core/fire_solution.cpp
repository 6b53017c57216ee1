/*
 * Holds the pure calculations behind a shot. For the human, AimVector gives the aim and MissPoint
 * turns that same vector into an end point. For the opponent, the level yields weights, a draw
 * against their total yields a ring, and RedrawCarriedRing replaces a ring the targets lack;
 * AIRingChances predicts the outcome from the same weights.
 */
#include "game/core/fire_solution.h"

#include "engine/core/random.h"

#include <glm/geometric.hpp>

namespace game::fire_solution {

glm::vec3 AimVector(glm::vec3 forward, const std::optional<ShootingWind>& wind, float windResistancePercent) {
  glm::vec3 aim = forward * kAimDistance;
  if (wind) aim += wind->direction * wind->intensity * (1.0f - windResistancePercent / 100.0f);
  return aim;
}

glm::vec3 MissPoint(glm::vec3 cameraPosition, glm::vec3 forward, glm::vec3 aim) {
  return cameraPosition + aim - forward * kMissDistance;
}

AIRingWeights AIFireRingWeights(float levelID) {
  const float l2 = levelID * levelID;
  AIRingWeights w;
  // Only this weight grows with the level. At level 1 the weights are about 0.83, 1.43, 1.13 and
  // 0.89, so 12 has about 19%; at level 10 they are 2.33, 0.09, 0.08 and 0.07, about 90%.
  w.w12 = (2 * levelID + 8) / 12;
  w.w10 = 10 / (l2 + 6);
  w.w9 = 9 / (l2 + 7);
  w.w8 = 8 / (l2 + 8);
  return w;
}

std::int32_t AIFireRingFromDraw(const AIRingWeights& w, float r) {
  // Slices are cut from the top of the range. At level 1 the total is about 4.28: a draw above
  // 3.44 gives 12, above 2.01 gives 10, above 0.89 gives 9.
  const float s = w.total();
  if (r > s - w.w12) return 12;
  if (r > s - w.w12 - w.w10) return 10;
  if (r > s - w.w12 - w.w10 - w.w9) return 9;
  if (r > s - w.w12 - w.w10 - w.w9 - w.w8) return 8;
  return 7;
}

float AIRingWeight(const AIRingWeights& w, std::int32_t ring) {
  switch (ring) {
    case 12: return w.w12;
    case 10: return w.w10;
    case 9: return w.w9;
    case 8: return w.w8;
    default: return 0;
  }
}

std::int32_t RedrawCarriedRing(const AIRingWeights& weights, std::span<const std::int32_t> carried,
                               engine::Random& random) {
  float total = 0;
  for (std::int32_t ring : carried) total += AIRingWeight(weights, ring);
  if (total > 0) {
    const float r = random.Range(0.0f, total);
    float upper = 0;
    std::int32_t last = carried.front();
    for (std::int32_t ring : carried) {
      const float w = AIRingWeight(weights, ring);
      // Without this skip a draw of exactly 0 would return a leading ring that has no weight.
      if (w <= 0) continue;
      upper += w;
      last = ring;
      if (r <= upper) return ring;
    }
    return last;  // rounding at the top of the range
  }
  const int index = random.Range(0, static_cast<int>(carried.size()));
  return carried[static_cast<std::size_t>(index)];
}

std::vector<RingChance> AIRingChances(const AIRingWeights& weights, std::span<const std::int32_t> carried) {
  // A first draw of a carried ring stands; any other is redrawn among the carried ones in
  // proportion to their weights, so each carried ring ends with its share of the carried weight.
  std::vector<RingChance> chances;
  float total = 0;
  for (std::int32_t ring : carried) total += AIRingWeight(weights, ring);
  for (std::int32_t ring : carried) {
    const float share = total > 0 ? AIRingWeight(weights, ring) / total : 1.0f / static_cast<float>(carried.size());
    chances.push_back({ring, share});
  }
  return chances;
}

}  // namespace game::fire_solution
