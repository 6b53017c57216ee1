#include "game/core/gun_to_aim_tween.h"

#include "core_fixture.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

// A camera at the origin looking along +z; the gun hangs under a scaled, moved parent with the
// lens as a child, as on the shooter.
class GunToAimTweenTest : public testing::CoreTest {
 protected:
  GunToAimTweenTest() {
    camera = world.CreateObject("Gun Camera")->AddComponent<engine::Camera>();
    camera->fieldOfView = 45;
    engine::SceneObject* root = world.CreateObject("Gun");
    root->transform().SetPosition({0.1f, -0.2f, 0.05f});
    root->transform().SetLocalScale({2, 2, 2});
    gun = world.CreateObject("Rifle", root);
    tween = gun->AddComponent<GunToAimTween>();
    tween->m_startPosition = {0.2f, -0.1f, 0.3f};
    tween->m_startAngle = {0, 10, 5};
    lens = world.CreateObject("Lens", gun);
    lens->transform().SetLocalPosition({0, 0.05f, 0.2f});
    tween->ResetPoses();
    Step();
  }

  // Where the lens must end: on the view point at its depth, 0.11 toward the eye.
  glm::vec3 Expected(glm::vec3 viewPoint, float depth) {
    viewPoint.z = depth;
    return camera->ViewportToWorldPoint(viewPoint) - camera->forward() * GunToAimTween::kEyeGap;
  }

  engine::Camera* camera = nullptr;
  engine::SceneObject* gun = nullptr;
  engine::SceneObject* lens = nullptr;
  GunToAimTween* tween = nullptr;
};

TEST_F(GunToAimTweenTest, HumanFramingBringsTheLensBeforeTheViewCentre) {
  // The depth is measured with the gun at its aiming angle (zero), from where it rests.
  gun->transform().SetLocalEulerAngles(glm::vec3(0));
  const float depth = glm::distance(lens->transform().position(), camera->position());
  gun->transform().SetLocalEulerAngles(tween->m_startAngle);

  tween->Play(0.5f, camera, &lens->transform(), false);
  EXPECT_EQ(gun->transform().localPosition(), tween->m_startPosition) << "Play only measures";
  Frames(40);  // 0.625 s
  EXPECT_FALSE(tween->isPlaying);
  const glm::vec3 expected = Expected({0.5f, 0.5f, 0}, depth);
  EXPECT_LT(glm::distance(lens->transform().position(), expected), 1e-4f);
  EXPECT_LT(glm::length(gun->transform().localEulerAngles() - glm::vec3(0)), 1e-3f);
}

TEST_F(GunToAimTweenTest, OpponentFramingStopsLowRight) {
  gun->transform().SetLocalEulerAngles(glm::vec3(0));
  const float depth = glm::distance(lens->transform().position(), camera->position());
  gun->transform().SetLocalEulerAngles(tween->m_startAngle);
  tween->Play(0.5f, camera, &lens->transform(), true);
  Frames(40);
  const glm::vec3 viewport = camera->WorldToViewportPoint(lens->transform().position());
  EXPECT_GT(viewport.x, 0.75f);  // the eye gap pushes it a little further out than (0.8, 0.25)
  EXPECT_LT(viewport.y, 0.3f);
  EXPECT_LT(glm::distance(lens->transform().position(), Expected({0.8f, 0.25f, 0}, depth)), 1e-4f);
}

TEST_F(GunToAimTweenTest, MoveIsLinearInGameTimeAndHoldsWhilePaused) {
  tween->Play(1.0f, camera, &lens->transform(), false);
  const glm::vec3 offset = tween->targetPosition;
  Frames(32);  // 0.5 s
  EXPECT_LT(glm::distance(gun->transform().localPosition(), tween->m_startPosition + offset * 0.5f), 1e-5f);
  EXPECT_NEAR(gun->transform().localEulerAngles().y, 5.0f, 1e-3f);
  world.clock().SetTimeScale(0);
  Frames(10);
  EXPECT_LT(glm::distance(gun->transform().localPosition(), tween->m_startPosition + offset * 0.5f), 1e-3f);
  world.clock().SetTimeScale(1);
  Frames(40);
  EXPECT_LT(glm::distance(gun->transform().localPosition(), tween->m_startPosition + offset), 1e-5f);
}

TEST_F(GunToAimTweenTest, ResetDuringAMoveStopsItAtRest) {
  tween->Play(1.0f, camera, &lens->transform(), false);
  Frames(16);
  tween->ResetPoses();
  EXPECT_FALSE(tween->isPlaying);
  Frames(16);
  EXPECT_EQ(gun->transform().localPosition(), tween->m_startPosition);
  EXPECT_LT(glm::length(gun->transform().localEulerAngles() - tween->m_startAngle), 1e-3f);
}

}  // namespace
}  // namespace game
