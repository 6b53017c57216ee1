// The windsock's rule: how a sock on a pole hangs for the wind in force.
//
// Input: the wind that is bending shots now (none when the level has no wind or the clear-wind
// booster has taken effect) and the strength at which the sock stands out fully. Output: the
// world direction the sock points (from the pole's top towards its tail) and its length as a
// share of its full length. A wind pushes shots along its direction, so the sock points that
// way — up and down included, as the wind lies in the world's x–y plane. Without wind the sock
// hangs slack beside the pole, a little towards the shooter. Pure functions; no state.
#pragma once

#include "game/core/shooting_wind.h"

#include <glm/vec3.hpp>

#include <optional>

namespace game {

struct WindFlagPose {
  glm::vec3 axis{0, -1, 0};   // unit vector
  float length = 0;           // share of the full length, kSlackLength..1
};

constexpr float kSlackLength = 0.55f;

// The slack pose: hanging down, tipped slightly towards −z (the shooter).
glm::vec3 SlackAxis();

// Share of full strength, 0..1 (0 for no wind, a zero direction or fullIntensity ≤ 0).
float WindFlagStrength(const std::optional<ShootingWind>& wind, float fullIntensity);

WindFlagPose WindFlagPoseFor(const std::optional<ShootingWind>& wind, float fullIntensity);

}  // namespace game
