// The arithmetic of the fire solutions, free of scene state so it can be checked on its own.
//
// Human: the aiming vector is the view's forward direction times kAimDistance (200 units), plus
// the wind's push scaled by 1 - windResistance / 100 (percent; 100 cancels the wind). A shot that
// strikes no target ends at the miss point, 100 units ahead of the camera plus the wind offset.
// Opponent: ring weights that sharpen with the level number L; a draw r in [0, total] picks
// 12, 10, 9, 8 (or 7 at the very bottom). When the drawn ring is not carried by any target, the
// ring is redrawn among the values the arrangement carries (weighted like the first draw where
// the weights apply, evenly otherwise). AIRingChances gives the chance of each carried ring that
// this two-step draw produces, for showing the opponent's strength.
#pragma once

#include "game/core/shooting_wind.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Random;
}

namespace game::fire_solution {

constexpr float kAimDistance = 200;
constexpr float kMissDistance = 100;

glm::vec3 AimVector(glm::vec3 forward, const std::optional<ShootingWind>& wind, float windResistancePercent);
glm::vec3 MissPoint(glm::vec3 cameraPosition, glm::vec3 forward, glm::vec3 aim);

struct AIRingWeights {
  float w12 = 0, w10 = 0, w9 = 0, w8 = 0;
  float total() const { return w12 + w10 + w8 + w9; }
};

AIRingWeights AIFireRingWeights(float levelID);
// The ring for a draw r in [0, total()].
std::int32_t AIFireRingFromDraw(const AIRingWeights& weights, float r);
// The opponent's weight of one ring value (0 for values it never aims at).
float AIRingWeight(const AIRingWeights& weights, std::int32_t ring);
// A ring among `carried` (distinct values): weighted by AIRingWeight where any carried value has
// weight, else evenly. `carried` must not be empty.
std::int32_t RedrawCarriedRing(const AIRingWeights& weights, std::span<const std::int32_t> carried,
                               engine::Random& random);

struct RingChance {
  std::int32_t ring = 0;
  float chance = 0;  // 0..1
};
// The chance of each of `carried` (distinct values, in their order) after the first draw and the
// redraw: w / (sum of the carried weights), or even shares when no carried value has weight.
// Empty for an empty `carried` (the opponent can only miss).
std::vector<RingChance> AIRingChances(const AIRingWeights& weights, std::span<const std::int32_t> carried);

}  // namespace game::fire_solution
