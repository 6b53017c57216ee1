/*
 * Asks the shooter for fire solutions in loaded scenes and checks which targets are struck, where,
 * and for what ring. GetFrieData casts along the camera's view with the wind applied, while
 * GetBattleFireData makes the opponent's shot from a drawn ring. Both give a solution with at
 * least one target position, even for a miss, and the gun needs such a point before it launches
 * anything. Each test calls Begin first, which loads the scene and steps one frame.
 */
#include "game_fixture.h"

#include "engine/render/camera.h"
#include "game/core/shooting_gun.h"
#include "game/targets/shooting_red_dot.h"
#include "game/targets/shooting_target.h"

#include <glm/geometric.hpp>

#include <set>

namespace game {
namespace {

// Fire solutions cast through the fixture scene: the shooter's camera at (0, 1.37, -0.16)
// looking along +z at ring targets (radius 1, ten rings 10..1) 30 units away.
class FireDataSceneTest : public testing::GameTest {
 protected:
  // The camera is asserted here because the tests use it without checking it again.
  void Begin(const std::string& level) {
    LoadGame(level);
    Step();
    ASSERT_TRUE(shooter->mainCamera());
  }
  // The reference may no longer lead to a target, so that case gives a text for the failure
  // message instead of being followed.
  std::string NameOf(const engine::Ref<ShootingTarget>& t) const { return t ? t->gameObject()->name() : "gone"; }
};

// The ring is the sum over the targets passed through, 10 + 10 = 20. The shooter also keeps the
// solution: fireData is the same object, not a copy.
TEST_F(FireDataSceneTest, APuncturableTargetLetsTheShotOnToTheOneBehind) {
  Begin("Puncture");
  FireDataPtr data = shooter->GetFrieData();
  ASSERT_EQ(data->targets.size(), 2u);
  EXPECT_EQ(NameOf(data->targets[0]), "Front");
  EXPECT_EQ(NameOf(data->targets[1]), "Back") << "the non-puncturable one ends the shot";
  EXPECT_EQ(data->ring, 20);
  ASSERT_EQ(data->targetPositions.size(), 2u);
  EXPECT_LT(data->targetPositions[0].z, data->targetPositions[1].z) << "nearest first";
  EXPECT_EQ(shooter->fireData, data);
  EXPECT_EQ(data->firePosition, shooter->gunController()->firePosition->transform().position());
}

// A negative pitch looks up. A miss has no targets and ring 0 but still one position, which gives
// the bullet somewhere to fly.
TEST_F(FireDataSceneTest, AMissEndsAHundredUnitsAheadOfTheCamera) {
  Begin("Bullet");
  shooter->transform().SetLocalEulerAngles({-30, 0, 0});  // looking up over the targets
  FireDataPtr data = shooter->GetFrieData();
  EXPECT_TRUE(data->targets.empty());
  EXPECT_EQ(data->ring, 0);
  ASSERT_EQ(data->targetPositions.size(), 1u);
  const engine::Camera* camera = shooter->mainCamera();
  const glm::vec3 expected = camera->position() + camera->forward() * 100.0f;
  EXPECT_LT(glm::distance(data->targetPositions[0], expected), 1e-3f);
}

// Intensity 4 less 25 % is 3 units at a distance of 200. At a depth of about 30 that leaves 3 * 30
// / 200 = 0.45. Each of the ten rings is 0.1 wide, so 0.45 falls in the fifth from the centre: 10,
// 9, 8, 7, 6. Clearing the wind brings the shot back to 10.
TEST_F(FireDataSceneTest, WindMovesTheImpactByItsShareAtTheTargetsDistance) {
  Begin("Windy");
  game->SetGameWind(ShootingWind{{1, 0, 0}, 4});  // 3 units at 200 after the bullet's 25 %
  FireDataPtr data = shooter->GetFrieData();
  ASSERT_EQ(data->targets.size(), 1u);
  const glm::vec3 eye = shooter->mainCamera()->position();
  const float depth = data->targetPositions[0].z - eye.z;
  EXPECT_NEAR(data->targetPositions[0].x, 3.0f * depth / 200.0f, 1e-4f);
  EXPECT_EQ(data->ring, 6) << "0.45 from the centre lies in the fifth ring";
  game->SetGameWind(std::nullopt);
  EXPECT_EQ(shooter->GetFrieData()->ring, 10);
}

// The point is put back through the target's own GetRing, so the ring that is scored and the place
// that is hit cannot drift apart. Over 300 shots each of 10, 9 and 8 must turn up at least once,
// which makes the three counts add up to 3.
TEST_F(FireDataSceneTest, OpponentShotsAlwaysStrikeARingTheTargetsCarry) {
  Begin("Battle");
  std::set<std::int32_t> seen;
  for (int i = 0; i < 300; ++i) {
    FireDataPtr data = shooter->GetBattleFireData();
    ASSERT_EQ(data->targets.size(), 1u) << i;
    ASSERT_EQ(data->targetPositions.size(), 1u) << i;
    const ShootingTarget* target = data->targets[0].get();
    EXPECT_EQ(target->GetRing(data->targetPositions[0]), data->ring) << i;
    seen.insert(data->ring);
  }
  EXPECT_EQ(seen.count(12), 0u) << "no target carries 12: such draws are redrawn";
  EXPECT_EQ(seen.count(10) + seen.count(9) + seen.count(8), 3u);
}

// With no ring to choose, the battle shot falls back to the same point as an ordinary miss, 100
// units ahead of the camera. Without that position the gun would refuse to fire.
TEST_F(FireDataSceneTest, OpponentShotAtTargetsWithoutRingsIsAMissNotAnEmptySolution) {
  Begin("MeshBattle");
  FireDataPtr data = shooter->GetBattleFireData();
  EXPECT_TRUE(data->targets.empty());
  EXPECT_EQ(data->ring, 0);
  ASSERT_EQ(data->targetPositions.size(), 1u);
  const engine::Camera* camera = shooter->mainCamera();
  EXPECT_LT(glm::distance(data->targetPositions[0], camera->position() + camera->forward() * 100.0f), 1e-3f);
}

// The view is turned by a fraction of a degree, enough to move the impact but not to leave the
// target; the score stays at 5.
TEST_F(FireDataSceneTest, AMeshTargetScoresTheSameAnywhere) {
  Begin("MeshBattle");
  EXPECT_EQ(shooter->GetFrieData()->ring, 5);
  shooter->transform().SetLocalEulerAngles({-0.3f, 0.2f, 0});  // still on the bottle
  EXPECT_EQ(shooter->GetFrieData()->ring, 5);
}

// A null solution and one without target positions are both answered with null rather than a
// bullet. The sight is checked for the gun's layer as well, because it is a separate object.
TEST_F(FireDataSceneTest, TheGunLaunchesNothingWithoutASolution) {
  Begin("Bullet");
  ShootingGun* gun = shooter->gunController();
  EXPECT_EQ(gun->Fire(nullptr), nullptr);
  EXPECT_EQ(gun->Fire(std::make_shared<FireData>()), nullptr) << "no point to fly to";
  EXPECT_EQ(gun->gameObject()->layer(), ShootingGun::kGunLayer);
  EXPECT_EQ(shooter->redDot()->gameObject()->layer(), ShootingGun::kGunLayer) << "the mounted sight too";
}

}  // namespace
}  // namespace game
