/*
 * Measures a group by comparing each impact with the later ones, so the work grows with the square
 * of the count.
 */
#include "game/marksman/group_stats.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game::marksman {

GroupStats MeasureGroup(std::span<const glm::vec2> impacts) {
  GroupStats stats;
  stats.count = static_cast<int>(impacts.size());
  // Leaves the zero defaults in place and keeps the average below from dividing by zero.
  if (impacts.empty()) return stats;
  glm::vec2 sum(0);
  for (std::size_t i = 0; i < impacts.size(); ++i) {
    sum += impacts[i];
    for (std::size_t j = i + 1; j < impacts.size(); ++j)
      stats.spread = std::max(stats.spread, glm::distance(impacts[i], impacts[j]));
  }
  // Impacts at (0, 0) and (3, 4) give spread 5, mean point (1.5, 2) and offset 2.5.
  stats.meanPoint = sum / static_cast<float>(impacts.size());
  stats.meanOffset = glm::length(stats.meanPoint);
  return stats;
}

float InRings(float units, float ringWidth) { return ringWidth > 0 ? units / ringWidth : 0.0f; }

}  // namespace game::marksman
