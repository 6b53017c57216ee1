#include "game/autoplay/aim_math.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game::autoplay {

glm::vec3 ViewDirectionFor(glm::vec3 origin, glm::vec3 target, glm::vec3 windOffset) {
  // Find s with |s u - w| = 200, u the line to the target: then forward = (s u - w) / 200 and
  // forward * 200 + w = s u points straight at it.
  const glm::vec3 u = target - origin;
  const float uu = glm::dot(u, u);
  if (uu <= 0) return {0, 0, 1};
  const float uw = glm::dot(u, windOffset);
  const float ww = glm::dot(windOffset, windOffset);
  const float discriminant = uw * uw - uu * (ww - kAimDistance * kAimDistance);
  if (discriminant < 0) return glm::normalize(u);
  const float s = (uw + std::sqrt(discriminant)) / uu;
  if (s <= 0) return glm::normalize(u);
  return glm::normalize(s * u - windOffset);
}

glm::vec2 ViewAngles(glm::vec3 direction) {
  const glm::vec3 d = glm::normalize(direction);
  const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
  const float yaw = std::atan2(d.x, d.z);
  return {glm::degrees(pitch), glm::degrees(yaw)};
}

float AngleDifference(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace game::autoplay
