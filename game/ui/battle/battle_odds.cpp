/*
 * Turns a battle level into the figures of a strength display in three stateless steps. The
 * level's target arrangement gives a chance per ring, those chances are summed into bands, and the
 * band sums become whole percentages. A level without an arrangement yields an empty list, which
 * the next step reads as a certain miss.
 */
#include "game/ui/battle/battle_odds.h"

#include "engine/scene/scene_object.h"
#include "game/core/carried_rings.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_target.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game::battle_odds {

std::vector<fire_solution::RingChance> OpponentChances(const GameLevel& level) {
  const engine::SceneObject* arrangement = level.targetSetting();
  if (!arrangement) return {};
  // The aim collects the active targets of the arrangement in tree order; so does this.
  const std::vector<std::int32_t> carried = CarriedRings(arrangement->GetComponentsInChildren<ShootingTarget>());
  return fire_solution::AIRingChances(fire_solution::AIFireRingWeights(static_cast<float>(level.levelID())), carried);
}

BandChances Bands(std::span<const fire_solution::RingChance> chances) {
  BandChances bands{};
  if (chances.empty()) {
    bands[kMiss] = 1;
    return bands;
  }
  for (const auto& c : chances) {
    // Tests run from the highest ring down, so ring 0 or below falls through to kMiss.
    const Band band = c.ring >= 10 ? kTen : c.ring == 9 ? kNine : c.ring == 8 ? kEight : c.ring >= 1 ? kSevenOrLess : kMiss;
    bands[band] += c.chance;
  }
  return bands;
}

std::array<int, kBandCount> WholePercents(const BandChances& chances) {
  std::array<int, kBandCount> whole{};
  std::array<float, kBandCount> rest{};
  const float total = std::accumulate(chances.begin(), chances.end(), 0.0f);
  // Stops before the division by the total; the row then stays all zero.
  if (total <= 0) return whole;
  int used = 0;
  for (int i = 0; i < kBandCount; ++i) {
    const float exact = chances[static_cast<std::size_t>(i)] / total * 100.0f;
    whole[static_cast<std::size_t>(i)] = static_cast<int>(std::floor(exact));
    rest[static_cast<std::size_t>(i)] = exact - std::floor(exact);
    used += whole[static_cast<std::size_t>(i)];
  }
  std::array<int, kBandCount> order{};
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return rest[static_cast<std::size_t>(a)] > rest[static_cast<std::size_t>(b)]; });
  // Chances 0.125, 0.375 and 0.5 floor to 12, 37 and 50, which is 99; the first two tie at
  // remainder 0.5, and the stable sort gives the spare point to the left one, so 13, 37, 50.
  for (int k = 0; used < 100 && k < kBandCount; ++k, ++used) ++whole[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
  return whole;
}

}  // namespace game::battle_odds
