/*
 * Computes a sock's direction and length from a wind, keeping no state. WindFlagStrength reduces
 * the wind to a share of 0 to 1, and WindFlagPoseFor blends from the slack pose by it.
 */
#include "game/scenery/wind_flag_pose.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace game {

glm::vec3 SlackAxis() { return glm::normalize(glm::vec3(0, -1, -0.22f)); }

float WindFlagStrength(const std::optional<ShootingWind>& wind, float fullIntensity) {
  // Negating the comparison turns away NaN along with zero and negative values.
  if (!wind || !(fullIntensity > 0.0f)) return 0.0f;
  // Gives 0 for a direction too short to normalise, so WindFlagPoseFor returns before it tries.
  if (!(glm::length(wind->direction) > 1e-6f)) return 0.0f;
  return std::clamp(wind->intensity / fullIntensity, 0.0f, 1.0f);
}

WindFlagPose WindFlagPoseFor(const std::optional<ShootingWind>& wind, float fullIntensity) {
  const float strength = WindFlagStrength(wind, fullIntensity);
  WindFlagPose pose;
  pose.axis = SlackAxis();
  pose.length = kSlackLength;
  if (strength <= 0.0f) return pose;
  // A light breeze already lifts a sock most of the way; the square root gives that feel.
  const float lift = std::sqrt(strength);
  const glm::vec3 downwind = glm::normalize(wind->direction);
  pose.axis = glm::normalize(glm::mix(SlackAxis(), downwind, lift));
  // Intensity 0.5 of 2 gives strength 0.25: the axis is mixed by half, but the sock regains only a
  // quarter of its missing length.
  pose.length = kSlackLength + (1.0f - kSlackLength) * strength;
  return pose;
}

}  // namespace game
