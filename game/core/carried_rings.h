// The distinct ring values a set of targets carries, in the order first met (targets in the given
// order, each target's rings from the inside out). Targets are borrowed for the call only.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

class ShootingTarget;

std::vector<std::int32_t> CarriedRings(const std::vector<ShootingTarget*>& targets);

}  // namespace game
