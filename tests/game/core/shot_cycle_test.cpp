/*
 * Follows the shooter through whole shots, driven by queued pointer input and stepped frames
 * instead of direct calls to the rules. A press raises the gun, a release in Aim fires, and the
 * bullet's flight and the hit display lead through loading back to Wait. The tests check the order
 * and timing of these statuses, the camera and clock during the chase, and how drags, early
 * releases and pauses are handled. Values that change from frame to frame are captured inside the
 * status signal, at the moment a status begins.
 */
#include "game_fixture.h"

#include "engine/render/camera.h"
#include "game/core/shooting_gun.h"
#include "game/targets/shooting_bullet.h"

#include <glm/geometric.hpp>

#include <utility>
#include <vector>

namespace game {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;

class ShotCycleTest : public testing::GameTest {
 protected:
  // Recording starts before the first frame so that nothing raised by it is lost. The gun is
  // mounted during that frame, so it can be checked only after Step.
  void Begin(const std::string& level) {
    LoadGame(level);
    RecordStatuses();
    shooter->onResetPlayer.Connect([this] { ++resets; });
    Step();  // the first frame: Gaming, the gun mounted
    ASSERT_EQ(game->gameStatus, GameStatus::Gaming);
    ASSERT_TRUE(shooter->gunController());
  }

  int resets = 0;
};

TEST_F(ShotCycleTest, FullShotRunsEveryStatusWithItsTimings) {
  Begin("Bullet");
  struct HitView {
    float distance = 0, field = 0;
  } hitView;
  // The distance and field of view are taken as ShowHitPos begins, because the zoom then narrows
  // the field and the expected hold has to be worked out from the starting values.
  shooter->onPlayerStatusChange.Connect([&](PlayerStatus s) {
    if (s != PlayerStatus::ShowHitPos) return;
    hitView.distance = glm::distance(shooter->mainCamera()->position(), shooter->fireData->targetPositions.back());
    hitView.field = shooter->mainCamera()->fieldOfView;
  });
  Press();
  Step();
  const float pressed = now();
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
  Release();
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Wait; }));

  const std::vector<PlayerStatus> expected = {PlayerStatus::ToAim,      PlayerStatus::Aim,
                                              PlayerStatus::Fire,       PlayerStatus::BulletFly,
                                              PlayerStatus::ShowHitPos, PlayerStatus::LoadBullet,
                                              PlayerStatus::Wait};
  EXPECT_EQ(Sequence(), expected);
  EXPECT_FLOAT_EQ(TimeOf(PlayerStatus::ToAim), pressed);
  // Two raises of 0.7 s, each ending in the first frame at or past its end.
  EXPECT_NEAR(TimeOf(PlayerStatus::Aim) - pressed, 1.4f, 2 * kFrame);
  // The tolerance above would also accept a raise that ends early; this check rules that out.
  EXPECT_GE(TimeOf(PlayerStatus::Aim) - pressed, 1.4f);
  // The hold of the hit display: its zoom time plus 1.3 s of game time.
  const auto zoom = ShootingPlayerController::ComputeHitZoom(hitView.field, hitView.distance);
  EXPECT_FLOAT_EQ(hitView.field, 45);
  EXPECT_NEAR(TimeOf(PlayerStatus::LoadBullet) - TimeOf(PlayerStatus::ShowHitPos), zoom.seconds + 1.3f, kFrame);
  EXPECT_GT(zoom.seconds, 0);

  // The shot: dead centre of the middle target.
  EXPECT_EQ(game->gamingData().fireCount, 1);
  EXPECT_EQ(game->gamingData().gameScore, 10);
  EXPECT_EQ(game->gamingData().roundCount, 1);
  // Back at rest.
  EXPECT_FLOAT_EQ(world->clock().timeScale(), 1);
  EXPECT_FLOAT_EQ(shooter->mainCamera()->fieldOfView, 45);
  EXPECT_EQ(shooter->mainCamera()->transform().localPosition(), glm::vec3(0));
  EXPECT_TRUE(shooter->gunRoot()->activeSelf());
}

// The counter stays at -1 until LoadBullet, so an earlier Wait is not counted. From there on the
// player is reset twice, but listeners must hear Wait just once.
TEST_F(ShotCycleTest, LoadBulletResetsTwiceButAnnouncesWaitOnce) {
  Begin("Bullet");
  int waitsAtLoad = -1, resetsAtLoad = -1;
  shooter->onPlayerStatusChange.Connect([&](PlayerStatus s) {
    if (s == PlayerStatus::LoadBullet) {
      waitsAtLoad = 0;
      resetsAtLoad = resets;
    } else if (s == PlayerStatus::Wait && waitsAtLoad >= 0) {
      ++waitsAtLoad;
    }
  });
  Shoot();
  // A few more frames give a late second Wait the chance to show up.
  Frames(3);
  EXPECT_EQ(waitsAtLoad, 1);
  EXPECT_EQ(resets - resetsAtLoad, 2);
}

// 20 frames are about 0.3 s of the 1.4 s raise. The recorded sequence holds neither Aim nor Fire,
// and no bullet is used up.
TEST_F(ShotCycleTest, ReleaseBeforeTheGunIsUpCancelsTheShot) {
  Begin("Bullet");
  Press();
  Frames(20);
  ASSERT_EQ(shooter->status, PlayerStatus::ToAim);
  Release();
  Frames(200);
  EXPECT_EQ(shooter->status, PlayerStatus::Wait);
  EXPECT_EQ(Sequence(), (std::vector<PlayerStatus>{PlayerStatus::ToAim, PlayerStatus::Wait}));
  EXPECT_EQ(game->gamingData().fireCount, 0);
  EXPECT_FALSE(shooter->currentFireBullet);
}

// The finger is never lifted, so the 20 s limit on aiming is the only thing that can fire the
// shot.
TEST_F(ShotCycleTest, TheRifleFiresByItselfWhenTheAimingTimeRunsOut) {
  Begin("Bullet");
  Press();
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
  const float aimed = now();
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Fire; }, 2000));
  EXPECT_NEAR(now() - aimed, 20.0f, kFrame);
}

// A sight zoom of 50 goes half of the way from 45 to 14 degrees: 45 - 0.5 * 31 = 29.5. The booster
// goes all the way to 14.
TEST_F(ShotCycleTest, ScopeZoomsToTheSightsShareOrToTheBoosterLimit) {
  for (bool booster : {false, true}) {
    statuses.clear();
    Begin("Bullet");
    shooter->SetUseMaxZoom(booster);
    Press();
    ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
    // Sight zoom 50 between the 45 and 14 degree limits.
    EXPECT_NEAR(shooter->mainCamera()->fieldOfView, booster ? 14.0f : 29.5f, 1e-3f) << booster;
    Release();
    Frames(2);
    // The shot just released is still running, so the scene is dropped before the next pass loads
    // its own.
    world->LoadSceneFromJson("Empty", R"({"objects": []})", "empty.json");
  }
}

// One chase start: firedBefore is written into fireCount before the shot, and offset is the
// camera's position relative to the muzzle, with negative z behind it.
struct ChaseCase {
  const char* level;
  int firedBefore;
  float scale;
  glm::vec3 offset;
};

// With four bullets gone the next is the last of five and gets the slower clock, 0.01, and a
// camera one unit ahead of the muzzle. The time level has no last bullet, so even 40 earlier shots
// leave the normal chase.
TEST_F(ShotCycleTest, ChaseStartsSlowBehindTheMuzzleAndSlowerAheadOfItForTheLastBullet) {
  const std::vector<ChaseCase> cases = {
      {"Bullet", 0, 0.03f, {-0.3f, 0.3f, -0.4f}},
      {"Bullet", 4, 0.01f, {-0.6f, 0.6f, 1.0f}},
      {"Time", 40, 0.03f, {-0.3f, 0.3f, -0.4f}},
  };
  for (const ChaseCase& c : cases) {
    statuses.clear();
    Begin(c.level);
    game->gamingData().fireCount = c.firedBefore;
    float scale = -1;
    glm::vec3 offset{0};
    // Both values are read as the flight begins, because the chase changes the clock's scale with
    // every frame.
    shooter->onPlayerStatusChange.Connect([&](PlayerStatus s) {
      if (s != PlayerStatus::BulletFly) return;
      scale = world->clock().timeScale();
      offset = shooter->mainCamera()->position() -
               shooter->gunController()->firePosition->transform().position();
    });
    AimAndFire();
    EXPECT_FLOAT_EQ(scale, c.scale) << c.level << " " << c.firedBefore;
    EXPECT_LT(glm::distance(offset, c.offset), 1e-4f) << c.level << " " << c.firedBefore;
    // Each chase frame raises the scale by its own (scaled) frame time * 2.5.
    Step();
    // The step is measured with the scale in force before the frame: 0.03 / 64 is about 0.00047 s,
    // and 2.5 times that lifts the scale to about 0.0312.
    const float dt = c.scale * kFrame;
    EXPECT_NEAR(world->clock().timeScale(), c.scale + dt * 2.5f, 1e-6f);
    world->LoadSceneFromJson("Empty", R"({"objects": []})", "empty.json");
  }
}

// The rows fit a target field of 255 / distance, capped at the current field, and a speed of 150
// degrees per second. At 51 that gives 5 degrees and 40 / 150 = 0.267 s; at 3 it would give 85, so
// the field stays at 45 and the time is 0.
TEST(HitZoom, TargetFieldIsBoundedAndTheZoomTimeNeverNegative) {
  struct Case {
    float field, distance, expectedField, expectedSeconds;
  };
  const std::vector<Case> cases = {
      {45, 51, 5, 40.0f / 150},     // the designed case: a hold of 1.5667 s
      {45, 255.0f / 45, 45, 0},    // exactly at the bound
      {45, 3, 45, 0},              // nearer: the view never widens
      {20, 10, 20, 0},
      {45, 0, 45, 0},              // an impact at the eye divides by nothing
      {29.5f, 255, 1, 28.5f / 150},
  };
  for (const Case& c : cases) {
    const auto zoom = ShootingPlayerController::ComputeHitZoom(c.field, c.distance);
    EXPECT_NEAR(zoom.field, c.expectedField, 1e-4f) << c.field << " at " << c.distance;
    EXPECT_NEAR(zoom.seconds, c.expectedSeconds, 1e-5f) << c.field << " at " << c.distance;
  }
  EXPECT_NEAR(ShootingPlayerController::ComputeHitZoom(45, 51).seconds + 1.3f, 1.5667f, 1e-4f);
}

// The pointer moves once and is then held, and the view keeps turning until it meets a limit. The
// sideways limits are equal, 40 each way, but the vertical ones are not: 25 down and 50 up.
TEST_F(ShotCycleTest, DraggingTurnsTheViewWithinItsLimitsAndStopsOnRelease) {
  Begin("Bullet");
  const glm::vec2 centre = screenCentre();
  world->input().QueuePointerDown(centre);
  Step();
  world->input().QueuePointerMove(centre + glm::vec2(400, -300));  // right and down
  Frames(600);
  EXPECT_FLOAT_EQ(shooter->rotateViewX, 40);
  EXPECT_FLOAT_EQ(shooter->rotateViewY, 25);
  world->input().QueuePointerMove(centre + glm::vec2(-400, 600));  // left and up
  Frames(900);
  EXPECT_FLOAT_EQ(shooter->rotateViewX, -40);
  EXPECT_FLOAT_EQ(shooter->rotateViewY, -50);
  world->input().QueuePointerMove(centre + glm::vec2(100, 0));
  // These frames turn the view away from its limit, so that standing still after the release is
  // due to the lift and not to the limit.
  Frames(10);
  world->input().QueuePointerUp(centre + glm::vec2(100, 0));
  Step();
  const float x = shooter->rotateViewX;
  Frames(10);
  EXPECT_FLOAT_EQ(shooter->rotateViewX, x) << "lifting the finger stops the turn at once";
  EXPECT_FALSE(shooter->isRotateView);
}

// Frames still run at a time scale of 0, so the release is received while the shooter holds in
// Aim. It must be remembered until the clock runs again, whereas a pause with the finger kept down
// must not fire.
TEST_F(ShotCycleTest, ReleaseDuringAPauseFiresOnResumeAndAHeldFingerDoesNot) {
  Begin("Bullet");
  Press();
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
  world->clock().SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(shooter->status, PlayerStatus::Aim) << "a paused shooter holds";
  world->clock().SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(shooter->status, PlayerStatus::Aim) << "a finger still down keeps aiming";
  world->clock().SetTimeScale(0);
  Step();
  Release();
  Frames(5);
  EXPECT_EQ(shooter->status, PlayerStatus::Aim);
  world->clock().SetTimeScale(1);
  Frames(2);
  EXPECT_GT(TimeOf(PlayerStatus::Fire), 0) << "the lift during the pause counts as a release";
}

}  // namespace
}  // namespace game
