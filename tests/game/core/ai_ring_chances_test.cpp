// The opponent's ring chances as the battle page shows them: they sum to 1, keep the proportions
// of the aim's weights, and are what the aim really draws — by the weights alone, and through the
// shooter's whole battle solution with its redraw on a target that lacks the 12 ring.
#include "game_fixture.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/carried_rings.h"
#include "game/core/fire_solution.h"
#include "game/targets/shooting_target.h"
#include "game/targets/shooting_target_setting.h"

#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace game {
namespace {

using fire_solution::AIFireRingWeights;
using fire_solution::AIRingChances;
using fire_solution::RingChance;

float ChanceOf(const std::vector<RingChance>& chances, std::int32_t ring) {
  for (const RingChance& c : chances)
    if (c.ring == ring) return c.chance;
  return 0;
}

// The standard error of a frequency over n draws, times four: a seeded run stays well inside.
float Tolerance(float p, int n) { return 4.0f * std::sqrt(p * (1 - p) / static_cast<float>(n)) + 1e-3f; }

struct ChanceCase {
  float level;
  std::vector<std::int32_t> carried;
  std::map<std::int32_t, float> expected;  // rings checked, to 0.1 %
};

TEST(AIRingChancesTest, ChancesSumToOneAndFollowTheAimsWeights) {
  const std::vector<ChanceCase> cases = {
      // Every value the aim draws is carried: the published table.
      {1, {12, 10, 9, 8, 7}, {{12, 0.195f}, {10, 0.334f}, {9, 0.263f}, {8, 0.208f}, {7, 0}}},
      {5, {12, 10, 9, 8}, {{12, 0.639f}, {10, 0.137f}, {9, 0.120f}, {8, 0.103f}}},
      {10, {12, 10, 9, 8}, {{12, 0.902f}}},
      // A ten-ring face has no 12: its draws are redrawn among 10, 9 and 8 by their weights.
      {0, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {{10, 0.422f}, {9, 0.325f}, {8, 0.253f}, {7, 0}, {1, 0}}},
      // Rings the aim never weighs share the shot evenly.
      {3, {5, 4}, {{5, 0.5f}, {4, 0.5f}}},
  };
  for (const ChanceCase& c : cases) {
    const auto chances = AIRingChances(AIFireRingWeights(c.level), c.carried);
    ASSERT_EQ(chances.size(), c.carried.size()) << "level " << c.level;
    const float sum = std::accumulate(chances.begin(), chances.end(), 0.0f,
                                      [](float s, const RingChance& r) { return s + r.chance; });
    EXPECT_NEAR(sum, 1.0f, 1e-5f) << "level " << c.level;
    for (const auto& [ring, p] : c.expected) EXPECT_NEAR(ChanceOf(chances, ring), p, 1e-3f) << "level " << c.level << " ring " << ring;
  }
  EXPECT_TRUE(AIRingChances(AIFireRingWeights(1), {}).empty()) << "nothing carried: nothing to hit";
}

TEST(AIRingChancesTest, SeededDrawsOfTheWeightsMatchTheChances) {
  constexpr int kDraws = 20000;
  const std::vector<std::int32_t> carried = {12, 10, 9, 8};
  for (float level : {0.0f, 2.0f, 7.0f}) {
    const auto weights = AIFireRingWeights(level);
    engine::Random random(17);
    std::map<std::int32_t, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[fire_solution::AIFireRingFromDraw(weights, random.Range(0.0f, weights.total()))];
    for (const RingChance& c : AIRingChances(weights, carried)) {
      EXPECT_NEAR(static_cast<float>(counts[c.ring]) / kDraws, c.chance, Tolerance(c.chance, kDraws))
          << "level " << level << " ring " << c.ring;
    }
  }
}

class OpponentChancesSceneTest : public testing::GameTest {};

TEST_F(OpponentChancesSceneTest, TheOpponentsShotsFollowTheChancesOfTheRingsItsTargetsCarry) {
  LoadGame("Battle");
  Step();
  const std::vector<ShootingTarget*> targets = game->targetSetting()->gameObject()->GetComponentsInChildren<ShootingTarget>();
  const auto chances =
      AIRingChances(AIFireRingWeights(static_cast<float>(game->gamingData().gameLevel->levelID())), CarriedRings(targets));
  ASSERT_FALSE(chances.empty());
  constexpr int kShots = 4000;
  std::map<std::int32_t, int> counts;
  {
    engine::LogCapture quiet;  // two log lines a shot
    engine::log::SetConsoleEnabled(false);
    for (int i = 0; i < kShots; ++i) ++counts[shooter->GetBattleFireData()->ring];
    engine::log::SetConsoleEnabled(true);
  }
  int counted = 0;
  for (const RingChance& c : chances) {
    counted += counts[c.ring];
    EXPECT_NEAR(static_cast<float>(counts[c.ring]) / kShots, c.chance, Tolerance(c.chance, kShots)) << "ring " << c.ring;
  }
  EXPECT_EQ(counted, kShots) << "every shot lands on a ring the chances name";
}

}  // namespace
}  // namespace game
