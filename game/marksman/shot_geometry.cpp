/*
 * Projects points and rays onto a target's face and splits a shot into its causes. CausesOnFace
 * meets the face with the unbent line and with the bent one, and takes the difference between the
 * two points as the wind's share.
 */
#include "game/marksman/shot_geometry.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game::marksman {

glm::vec3 TargetFace::normal() const { return glm::normalize(glm::cross(right, up)); }

glm::vec2 OnFace(const TargetFace& face, glm::vec3 point) {
  const glm::vec3 d = point - face.centre;
  return {glm::dot(d, face.right), glm::dot(d, face.up)};
}

std::optional<glm::vec3> MeetFace(const TargetFace& face, glm::vec3 origin, glm::vec3 direction) {
  const glm::vec3 n = face.normal();
  const float along = glm::dot(direction, n);
  if (std::abs(along) < 1e-6f) return std::nullopt;
  // t counts in lengths of direction, so the vector need not be a unit one. The normal's sign
  // cancels out, so a face can be met from either side.
  const float t = glm::dot(face.centre - origin, n) / along;
  if (t <= 0) return std::nullopt;
  return origin + direction * t;
}

ShotCauses CausesOnFace(const TargetFace& face, glm::vec3 origin, glm::vec3 forward, glm::vec3 aim,
                        glm::vec3 targetTravel) {
  ShotCauses causes;
  const glm::vec3 n = face.normal();
  causes.travel = OnFace(face, face.centre + targetTravel - n * glm::dot(targetTravel, n));
  const std::optional<glm::vec3> unbent = MeetFace(face, origin, forward);
  const std::optional<glm::vec3> bent = MeetFace(face, origin, aim);
  // Travel is already set and survives this return. Otherwise, an unbent hit at (0.1, 0) and a
  // bent one at (0.4, 0) give wind (0.3, 0).
  if (!unbent || !bent) return causes;
  causes.aim = OnFace(face, *unbent);
  causes.wind = OnFace(face, *bent) - causes.aim;
  return causes;
}

}  // namespace game::marksman
