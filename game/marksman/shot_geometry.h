// Where a shot meets a target's face, and what put it there: the arithmetic behind the shot
// review and the "why you missed" line, free of scene state.
//
// A face is a plane through the target's centre, with the target's own right and up axes (unit
// vectors, world space); points on it are given as (right, up) offsets from the centre in world
// units (metres on the range). A shot is the camera's position, its forward direction (where the
// aim pointed at release) and the aiming vector the fire solution cast (forward × 200 plus the
// wind's push).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace game::marksman {

struct TargetFace {
  glm::vec3 centre{0};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  glm::vec3 normal() const;
};

// The (right, up) offset of a world point from the face's centre, measured in the face's plane.
glm::vec2 OnFace(const TargetFace& face, glm::vec3 point);
// Where the ray from `origin` along `direction` meets the face's plane; none when it runs along
// the plane or the plane lies behind the origin.
std::optional<glm::vec3> MeetFace(const TargetFace& face, glm::vec3 origin, glm::vec3 direction);

// What moved a shot away from the centre, each as a (right, up) offset on the face in world units:
// the aim's own offset at release, the wind's push, and how far the target itself travelled.
struct ShotCauses {
  glm::vec2 aim{0};
  glm::vec2 wind{0};
  glm::vec2 travel{0};
};

// Causes of a shot cast from `origin`: `forward` is the unbent line of sight, `aim` the bent one;
// `targetTravel` the target's world displacement that counted for the shot. A face the lines do
// not meet leaves aim and wind at zero.
ShotCauses CausesOnFace(const TargetFace& face, glm::vec3 origin, glm::vec3 forward, glm::vec3 aim,
                        glm::vec3 targetTravel);

}  // namespace game::marksman
