/*
 * Checks a bullet's flight from Fire to its destruction. A shot carries impact points, the targets
 * struck and a total score; the bullet flies one leg to each point in turn, and a target reacts
 * when the leg that reaches it ends. After the last leg comes a single score report through the
 * game controller, and then the bullet turns inactive. The fixture writes hits and reports to one
 * list in the order they happen, and tests advance time by frames with Step or to a given time
 * with RunTo.
 */
#include "engine/core/curve.h"
#include "game/anim/vok_tween_base.h"
#include "game/core/game_controller.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_target.h"
#include "targets_fixture.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace game::testing {
namespace {

// Legs of 17.5 units last 0.25 s at 70 units per second: two frames of 0.125 s.
constexpr float kLeg = 17.5f;

class ShootingBulletTest : public TargetsTest {
 protected:
  ShootingBulletTest() {
    controller = world->CreateObject("GameController")->AddComponent<GameController>();
    // The handler looks up the bullet member when it is called, so a test may point that member at
    // another bullet after set-up.
    controller->onGetScore.Connect([this](std::int32_t ring) {
      events.push_back("report " + std::to_string(ring));
      hitDuringReport = bullet->isHit();
    });
    front = RingTarget({10, 9}, 1.0f, {0, 0, kLeg}, "front");
    front->isPuncture = true;
    back = RingTarget({10, 9}, 1.0f, {0, 0, 2 * kLeg}, "back");
    front->m_onHit.AddListener([this] { events.push_back("front hit, leg " + std::to_string(bullet->hitID)); });
    back->m_onHit.AddListener([this] { events.push_back("back hit, leg " + std::to_string(bullet->hitID)); });

    engine::SceneObject* holder = world->CreateObject("Bullet");
    // Inactive while the tween, effect and sound are set, so the bullet does not start up half
    // configured.
    holder->SetActive(false);
    auto* tween = holder->AddComponent<Vok_PositionTween>();
    // A straight curve makes position proportional to time: half a leg's time means half its
    // length.
    tween->curve = engine::Curve::Linear(0, 0, 1, 1);
    tween->isLocal = false;
    bullet = holder->AddComponent<ShootingBullet>();
    bullet->flyEffect = Template("Targets/Trail");
    bullet->flyAudio.audioClip = engine::AudioClip::Create("fly", 0.5);
    holder->SetActive(true);
    bulletRef = bullet;
  }

  // Points and targets are matched by index. A miss has a point but no target, so there may be
  // more points than targets.
  FireDataPtr Shot(std::vector<glm::vec3> points, std::vector<ShootingTarget*> struck, int ring) {
    auto data = std::make_shared<FireData>();
    data->ring = ring;
    data->targetPositions = std::move(points);
    for (ShootingTarget* t : struck) data->targets.emplace_back(t);
    return data;
  }

  glm::vec3 position() const { return bullet->transform().position(); }

  GameController* controller = nullptr;
  ShootingTarget* front = nullptr;
  ShootingTarget* back = nullptr;
  ShootingBullet* bullet = nullptr;
  // Reads as false once the bullet is destroyed, which the raw pointer beside it cannot show.
  engine::Ref<ShootingBullet> bulletRef;
  std::vector<std::string> events;
  // Starts as true so that the check for false passes only if a report has really come in.
  bool hitDuringReport = true;
};

TEST_F(ShootingBulletTest, AShotThroughTwoTargetsFliesTwoLegsAndReportsAfterBothReacted) {
  bullet->Fire(Shot({{0, 0, kLeg}, {0, 0, 2 * kLeg}}, {front, back}, 19));
  EXPECT_EQ(position(), glm::vec3(0));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"fly"});

  Step();
  EXPECT_NEAR(position().z, kLeg * 0.5f, 1e-4f);
  EXPECT_TRUE(events.empty());

  Step();   // leg 1 ends; leg 2 starts and the front target reacts as the bullet leaves it
  EXPECT_EQ(events, std::vector<std::string>{"front hit, leg 1"});
  EXPECT_FALSE(bullet->isHit());
  EXPECT_NEAR(position().z, kLeg, 1e-4f) << "drawn at the new leg's start, not its end";

  Step();
  EXPECT_NEAR(position().z, kLeg * 1.5f, 1e-4f);
  EXPECT_FALSE(bullet->isHit());

  Step();   // leg 2 ends: the back target reacts, then the one report
  EXPECT_EQ(events, (std::vector<std::string>{"front hit, leg 1", "back hit, leg 2", "report 19"}));
  // The report goes out before isHit turns true, so listeners still see the bullet as not yet hit.
  EXPECT_FALSE(hitDuringReport);
  EXPECT_TRUE(bullet->isHit());
  EXPECT_EQ(controller->gamingData().gameScore, 19);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());

  // Runs past the bullet's destruction to show that no second report follows. The bullet pointer
  // is not used after this.
  RunTo(2.0f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "report 19"), 1);
}

TEST_F(ShootingBulletTest, AMissFliesOneLegToTheMissPointAndStillReportsOnce) {
  bullet->Fire(Shot({{0, 0, 2 * kLeg}}, {}, 0));
  // 35 units at 70 per second take 0.5 s, so this stops one frame before the end.
  RunTo(0.375f);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(bullet->isHit());
  RunTo(0.5f);
  EXPECT_EQ(events, std::vector<std::string>{"report 0"});
  EXPECT_TRUE(bullet->isHit());
}

TEST_F(ShootingBulletTest, LegsOfLengthZeroStillFinishOnTheNextFrame) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> points;
    bool twoTargets;
    int framesToReport;
  };
  // A leg without length still takes one frame. The second row needs two frames for its first leg
  // and one for the empty leg, 3 in all.
  const std::vector<Case> cases = {
      {"a miss at the muzzle", {{0, 0, 0}}, false, 1},
      {"two impacts at one point", {{0, 0, kLeg}, {0, 0, kLeg}}, true, 3},
  };
  ShootingBullet* prototype = bullet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Each row fires its own copy of the unfired bullet, because a bullet goes inactive and is
    // destroyed after its flight.
    engine::SceneObject* copy = world->Instantiate(prototype->object());
    bullet = copy->GetComponent<ShootingBullet>();
    std::vector<ShootingTarget*> struck;
    if (c.twoTargets) struck = {front, back};
    bullet->Fire(Shot(c.points, struck, 1));
    // Runs all but the last expected frame, so the two checks around the next step fix the report
    // to exactly that frame.
    for (int frame = 1; frame < c.framesToReport; ++frame) Step();
    EXPECT_FALSE(bullet->isHit());
    Step();
    EXPECT_TRUE(bullet->isHit());
    EXPECT_EQ(events.back(), "report 1");
    EXPECT_EQ(events.size(), struck.size() + 1);
    // Progress along a leg of zero duration could come out as 0 / 0, and the position would then
    // be NaN.
    for (float p : {position().x, position().y, position().z}) EXPECT_FALSE(std::isnan(p));
  }
}

TEST_F(ShootingBulletTest, AZeroLengthLegWhileThePauseHoldsTheClockStaysPutAndEndsOnResume) {
  // With the clock held, the leg must not end although it has no distance to cover. The frame run
  // before Fire makes sure the shot begins under the pause.
  world->clock().SetTimeScale(0);
  Step();
  bullet->Fire(Shot({{0, 0, 0}}, {}, 0));
  Step();
  Step();
  EXPECT_FALSE(bullet->isHit());
  EXPECT_EQ(position(), glm::vec3(0));
  world->clock().SetTimeScale(1);
  Step();
  Step();
  EXPECT_TRUE(bullet->isHit());
}

TEST_F(ShootingBulletTest, TheFlightEffectRidesAlongAndGoesWithTheBullet) {
  bullet->Fire(Shot({{0, 0, kLeg}}, {front}, 10));
  // The effect's template is instantiated as a child of the bullet by Fire. It therefore moves
  // with the bullet and becomes inactive with it.
  engine::SceneObject* trail = bullet->gameObject()->FindChild("Trail");
  ASSERT_NE(trail, nullptr);
  Step();
  EXPECT_EQ(trail->transform().position(), position());
  Step();
  EXPECT_FALSE(trail->activeInHierarchy());
}

TEST_F(ShootingBulletTest, TheBulletIsDestroyedOneSecondAfterItsReport) {
  bullet->Fire(Shot({{0, 0, kLeg}}, {front}, 10));
  RunTo(0.25f);
  ASSERT_TRUE(bullet->isHit());
  // The report comes at 0.25 s, so destruction is due at 1.25 s. This is the last frame before it.
  RunTo(1.125f);
  EXPECT_TRUE(bulletRef);
  RunTo(1.25f);
  EXPECT_FALSE(bulletRef);
}

TEST_F(ShootingBulletTest, ATargetGoneBeforeTheBulletArrivesIsSkippedAndTheReportStands) {
  bullet->Fire(Shot({{0, 0, kLeg}, {0, 0, 2 * kLeg}}, {front, back}, 19));
  // Destroyed after Fire, while the shot still refers to it. The first leg is flown all the same,
  // so the back target reacts on leg 2, and the total of 19 is unchanged.
  world->DestroyNow(front->gameObject());
  RunTo(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"back hit, leg 2", "report 19"}));
}

TEST_F(ShootingBulletTest, WithoutAGameControllerTheFlightEndsAllTheSame) {
  // With no controller there is nobody to report to, so the list ends with the target's reaction,
  // yet the bullet must still reach isHit.
  world->DestroyNow(controller->gameObject());
  bullet->Fire(Shot({{0, 0, kLeg}}, {front}, 10));
  RunTo(0.25f);
  EXPECT_TRUE(bullet->isHit());
  EXPECT_EQ(events, std::vector<std::string>{"front hit, leg 1"});
}

}  // namespace
}  // namespace game::testing
