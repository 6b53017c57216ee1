// Ray: a half-line in world units, shared by the camera's point-to-ray conversions and the
// physics queries. Cameras hand out unit directions; queries accept any non-zero length and
// normalise it themselves.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
