// FireData: one shot's solution, decided the moment it is fired.
//
// `ring` is the shot's score (the sum of the struck targets' ring scores, or the opponent's
// chosen ring; 0 for a miss). `firePosition` is the muzzle's world position when fired.
// `targetPositions` are the points the bullet flies through, in order; `targets` the struck
// targets in the same order. A miss has no target and exactly one point (the miss point); a hit
// has one point per target. Every solution handed to a bullet holds at least one point.
// Shared (FireDataPtr) by the shooter, the bullet and every listener of the fire event.
#pragma once

#include "engine/scene/ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class ShootingTarget;

struct FireData {
  std::int32_t ring = 0;
  glm::vec3 firePosition{0};
  std::vector<glm::vec3> targetPositions;
  std::vector<engine::Ref<ShootingTarget>> targets;
};

using FireDataPtr = std::shared_ptr<FireData>;

}  // namespace game
