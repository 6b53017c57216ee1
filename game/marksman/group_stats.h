// The size and place of a group of impacts on one face.
//
// Impacts are (right, up) offsets from the face's centre in world units, in shot order. The
// extreme spread is the largest distance between two impacts (0 for fewer than two); the mean
// point of impact is their average, and its offset the distance from the centre. Ring figures
// divide by the face's ring width. A group counts towards a level's best from kMinBestGroup
// impacts on, so one lucky shot is not a "group".
#pragma once

#include <glm/vec2.hpp>

#include <span>

namespace game::marksman {

inline constexpr int kMinBestGroup = 3;

struct GroupStats {
  int count = 0;
  float spread = 0;          // world units
  glm::vec2 meanPoint{0};    // world units, (right, up)
  float meanOffset = 0;      // world units
  bool countsAsGroup() const { return count >= kMinBestGroup; }
};

GroupStats MeasureGroup(std::span<const glm::vec2> impacts);
// `units` in ring widths; 0 for a face without rings.
float InRings(float units, float ringWidth);

}  // namespace game::marksman
