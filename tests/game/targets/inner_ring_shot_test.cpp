// Which ring an impact lies in, and the inner-ring shot the daily missions and the battle record
// count: by the score's own ring boundaries (a point on a boundary is the outer ring's).
#include "game/core/inner_ring_shot.h"
#include "tests/game/targets/targets_fixture.h"

#include <optional>

namespace game {
namespace {

using InnerRingTest = testing::TargetsTest;

TEST_F(InnerRingTest, AnImpactLiesInTheRingTheScoreWouldGiveIt) {
  // Four rings of width 0.5 around (0, 0, 10).
  ShootingTarget* target = RingTarget({10, 8, 6, 4}, 2.0f, {0, 0, 10});
  const struct {
    float offset;
    std::optional<int> ring;
  } cases[] = {{0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {0.99f, 1}, {1.0f, 2}, {1.99f, 3}, {2.0f, 4}, {1e30f, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(RingAt(*target, {c.offset, 0, 10}), c.ring);
  }
  target->targetType = ShootingTargetType::Mesh;
  EXPECT_EQ(RingAt(*target, {0, 0, 10}), std::nullopt) << "a mesh target has no rings";
}

TEST_F(InnerRingTest, OnlyTheTwoInnermostRingsOfARingTargetCount) {
  ShootingTarget* wide = RingTarget({10, 8, 6, 4}, 2.0f, {0, 0, 10}, "wide");
  ShootingTarget* single = RingTarget({5}, 1.0f, {5, 0, 10}, "single");
  const auto shot = [](ShootingTarget* target, glm::vec3 at) {
    FireData data;
    data.targets.emplace_back(target);
    data.targetPositions.push_back(at);
    return data;
  };
  EXPECT_TRUE(StrikesInnerRings(shot(wide, {0.99f, 0, 10})));
  EXPECT_FALSE(StrikesInnerRings(shot(wide, {1.0f, 0, 10}))) << "the third ring's boundary";
  EXPECT_TRUE(StrikesInnerRings(shot(single, {5.5f, 0, 10})));
  EXPECT_FALSE(StrikesInnerRings(shot(single, {6.5f, 0, 10}))) << "past a one-ring target's face";
  EXPECT_FALSE(StrikesInnerRings(FireData{})) << "a shot that struck nothing";
}

}  // namespace
}  // namespace game
