// The automatic player's geometry: where to point the view so that a shot bent by the wind
// strikes a chosen point, and the view angles of a direction.
//
// The fire solution casts from the camera along forward * 200 + windOffset (world units, the
// wind's push already scaled by the bullet's resistance). ViewDirectionFor inverts that: the
// unit forward whose bent ray passes through `target`. Angles follow the transform's Euler
// convention in degrees: yaw (y) turns +z towards +x, pitch (x) positive looks down.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game::autoplay {

constexpr float kAimDistance = 200;

// The forward direction whose aiming ray through `origin` meets `target`; the plain direction to
// the target when the wind is too strong to be allowed for.
glm::vec3 ViewDirectionFor(glm::vec3 origin, glm::vec3 target, glm::vec3 windOffset);

// (pitch, yaw) of a unit direction, degrees.
glm::vec2 ViewAngles(glm::vec3 direction);

// The signed shortest difference a - b of two angles, degrees in (-180, 180].
float AngleDifference(float a, float b);

}  // namespace game::autoplay
