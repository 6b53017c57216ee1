// ShootingWind: the wind of the current shot.
//
// `direction` is a unit vector in the world's x-y plane (z = 0), the way the wind pushes the
// shot; `intensity` is the push in world units at the 200-unit aiming distance, before the
// bullet's wind resistance is applied. Drawn by GameController::UpdateWind only.
#pragma once

#include <glm/vec3.hpp>

namespace game {

struct ShootingWind {
  glm::vec3 direction{0};
  float intensity = 0;
};

}  // namespace game
