/*
 * Tests the arithmetic of a shot without a scene: how wind bends the aim, where a miss ends, and
 * how the opponent's ring is drawn. An aim vector is the view direction over 200 units plus the
 * wind, and MissPoint takes that vector in. On the opponent's side AIFireRingWeights gives the
 * weights for a level, AIFireRingFromDraw turns a number between 0 and their total into a ring,
 * and RedrawCarriedRing picks again among the rings a target has.
 */
#include "game/core/fire_solution.h"

#include "engine/core/random.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace game {
namespace {

using namespace fire_solution;

// The expected offset is what the wind adds at the far end of the aim, 200 units out.
struct AimCase {
  const char* name;
  std::optional<ShootingWind> wind;
  float resistance;
  glm::vec3 expectedOffset;
};

// Taking the straight 200 units off the aim leaves the wind's part alone. Resistance is a
// percentage: 4 * (1 - 25 / 100) = 3, and at 100 nothing is left.
TEST(FireSolution, WindBendsTheAimByItsIntensityLessTheBulletsResistance) {
  const glm::vec3 forward(0, 0, 1);
  const std::vector<AimCase> cases = {
      {"no wind", std::nullopt, 25, {0, 0, 0}},
      {"4 along +x, resistance 25", ShootingWind{{1, 0, 0}, 4}, 25, {3, 0, 0}},
      {"resistance 100 cancels", ShootingWind{{1, 0, 0}, 4}, 100, {0, 0, 0}},
      {"resistance 50 halves", ShootingWind{{0, -1, 0}, 2}, 50, {0, -1, 0}},
      {"resistance 0 keeps it all", ShootingWind{{0.6f, 0.8f, 0}, 5}, 0, {3, 4, 0}},
  };
  for (const AimCase& c : cases) {
    const glm::vec3 aim = AimVector(forward, c.wind, c.resistance);
    const glm::vec3 offset = aim - forward * 200.0f;
    EXPECT_NEAR(offset.x, c.expectedOffset.x, 1e-4f) << c.name;
    EXPECT_NEAR(offset.y, c.expectedOffset.y, 1e-4f) << c.name;
    EXPECT_NEAR(offset.z, c.expectedOffset.z, 1e-4f) << c.name;
  }
}

// The view is tilted on two axes, yet the offset stays (3, 0, 0): wind is added in world axes and
// is not turned with the camera.
TEST(FireSolution, WindPushesInTheWorldPlaneWhateverTheViewDirection) {
  const glm::vec3 forward = glm::normalize(glm::vec3(0.3f, -0.2f, 1));
  const glm::vec3 aim = AimVector(forward, ShootingWind{{1, 0, 0}, 4}, 25);
  const glm::vec3 offset = aim - forward * 200.0f;
  EXPECT_NEAR(offset.x, 3, 1e-4f);
  EXPECT_NEAR(offset.y, 0, 1e-4f);
  EXPECT_NEAR(offset.z, 0, 1e-4f);
}

// The end of a still miss is -0.16 + 100 = 99.84 along z. The wind offset is added whole, not
// halved for half the distance: 1.37 + 2 = 3.37.
TEST(FireSolution, MissPointIsAHundredUnitsAheadPlusTheWindOffset) {
  const glm::vec3 camera(0, 1.37f, -0.16f);
  const glm::vec3 forward(0, 0, 1);
  const glm::vec3 still = MissPoint(camera, forward, AimVector(forward, std::nullopt, 0));
  EXPECT_NEAR(still.x, 0, 1e-4f);
  EXPECT_NEAR(still.y, 1.37f, 1e-4f);
  EXPECT_NEAR(still.z, 99.84f, 1e-3f);
  const glm::vec3 windy = MissPoint(camera, forward, AimVector(forward, ShootingWind{{0, 1, 0}, 2}, 0));
  EXPECT_NEAR(windy.y, 3.37f, 1e-4f);
}

// The bands are stacked from the total downwards: the top w12 gives 12, the next w10 gives 10,
// then 9 and 8, with 7 left for what lies below. The checks near the second bound step 1e-4 to
// either side, so that rounding in the subtraction cannot decide them.
TEST(FireSolution, RingBoundsFollowTheWeightsFromTheTop) {
  const AIRingWeights w = AIFireRingWeights(1);
  const float s = w.total();
  EXPECT_EQ(AIFireRingFromDraw(w, s), 12);
  EXPECT_EQ(AIFireRingFromDraw(w, s - w.w12), 10);  // the bound itself falls to the next ring
  EXPECT_EQ(AIFireRingFromDraw(w, s - w.w12 - w.w10 + 1e-4f), 10);
  EXPECT_EQ(AIFireRingFromDraw(w, s - w.w12 - w.w10 - 1e-4f), 9);
  EXPECT_EQ(AIFireRingFromDraw(w, w.w8 * 0.5f), 8);
  EXPECT_EQ(AIFireRingFromDraw(w, -1.0f), 7);
}

TEST(FireSolution, OpponentRingFrequenciesMatchTheLevelTable) {
  struct Row {
    float level;
    std::array<float, 4> percent;  // 12, 10, 9, 8
  };
  const std::vector<Row> table = {
      {1, {19.5f, 33.4f, 26.3f, 20.8f}}, {2, {28.7f, 28.7f, 23.5f, 19.1f}}, {3, {40.7f, 23.3f, 19.6f, 16.4f}},
      {5, {63.9f, 13.7f, 12.0f, 10.3f}}, {10, {90.2f, 3.6f, 3.3f, 2.9f}},
  };
  constexpr int kDraws = 40000;
  // One generator serves all rows, so adding or moving a row changes the draws of those after it.
  engine::Random random(1234);
  for (const Row& row : table) {
    const AIRingWeights w = AIFireRingWeights(row.level);
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) counts[AIFireRingFromDraw(w, random.Range(0.0f, w.total()))]++;
    const std::array<int, 4> rings = {12, 10, 9, 8};
    for (std::size_t k = 0; k < rings.size(); ++k) {
      const float seen = 100.0f * static_cast<float>(counts[rings[k]]) / kDraws;
      // Over 40000 draws the standard error is at most 0.25 points, so a tolerance of 1 point is
      // four of them.
      EXPECT_NEAR(seen, row.percent[k], 1.0f) << "level " << row.level << " ring " << rings[k];
    }
    EXPECT_EQ(counts.count(11), 0u);
    EXPECT_LE(counts[7], 2) << "7 only at the very bottom of the range";
  }
}

// Rings 1 and 2 carry no weight, so the draw is shared by 9 and 8 alone. At level 1 ring 9 should
// get about 26.3 / (26.3 + 20.8) = 0.56 of it. The carried list is not sorted, so the result may
// not depend on its order.
TEST(FireSolution, RedrawPicksOnlyCarriedRingsWeightedWhereTheOpponentAims) {
  engine::Random random(99);
  const AIRingWeights w = AIFireRingWeights(1);
  const std::vector<std::int32_t> carried = {1, 2, 9, 8};
  std::map<int, int> counts;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) counts[RedrawCarriedRing(w, carried, random)]++;
  EXPECT_EQ(counts[1] + counts[2], 0) << "rings the opponent never aims at are skipped while others exist";
  const float share9 = static_cast<float>(counts[9]) / kDraws;
  EXPECT_NEAR(share9, w.w9 / (w.w9 + w.w8), 0.015f);

  // None of these rings has a weight, so the choice falls back to equal shares: 3000 draws over
  // three rings give about 1000 each, with a standard deviation near 26, far inside the 120
  // allowed.
  const std::vector<std::int32_t> unusual = {1, 3, 5};
  std::map<int, int> even;
  for (int i = 0; i < 3000; ++i) even[RedrawCarriedRing(w, unusual, random)]++;
  for (int ring : unusual) EXPECT_NEAR(even[ring], 1000, 120) << ring;
}

}  // namespace
}  // namespace game
