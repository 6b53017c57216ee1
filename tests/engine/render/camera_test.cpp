// Camera projection, conversions and selection, checked against numbers worked out by hand.
#include "engine/render/camera.h"
#include "engine/render/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// An absolute tolerance. Near 1920, the largest pixel value here, neighbouring floats are about
// 0.0001 apart, so rounding still fits.
constexpr float kEps = 1e-3f;

// A macro rather than a function, so that a failure reports the line of the test that used it. The
// value is stored in a_ first, so the expression for it runs only once.
#define EXPECT_VEC3_NEAR(actual, ex, ey, ez)  \
  do {                                        \
    const glm::vec3 a_ = (actual);            \
    EXPECT_NEAR(a_.x, (ex), kEps) << "x";     \
    EXPECT_NEAR(a_.y, (ey), kEps) << "y";     \
    EXPECT_NEAR(a_.z, (ez), kEps) << "z";     \
  } while (0)

// Half the angle, because the view opens equally to both sides of the axis: 60 gives tan 30° ≈
// 0.5774, the half height at distance 1.
double TanHalfDegrees(double degrees) { return std::tan(degrees * 0.5 * std::numbers::pi / 180.0); }

// A portrait phone: 1080 × 1920, a camera with a 60° field of view at the origin.
class PortraitCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    world.application().SetScreenSize(1080, 1920);
    object = world.CreateObject("Main Camera");
    camera = object->AddComponent<Camera>();
    camera->fieldOfView = 60;
  }
  World world;
  // Both pointers refer to things that live in the world, so they are good only while it exists.
  SceneObject* object = nullptr;
  Camera* camera = nullptr;
};

TEST_F(PortraitCamera, AspectComesFromTheScreenAndViewport) {
  EXPECT_NEAR(camera->aspect(), 1080.0 / 1920.0, 1e-6);
  // Half the width at full height halves the aspect, from 0.5625 to 0.28125.
  camera->rect = {0, 0, 0.5f, 1};
  EXPECT_NEAR(camera->aspect(), 540.0 / 1920.0, 1e-6);
  camera->SetAspect(2);
  EXPECT_FLOAT_EQ(camera->aspect(), 2);
  // A set aspect holds until this call, which goes back to the value computed from the screen and
  // the current rect, not to the one the test began with.
  camera->ResetAspect();
  EXPECT_NEAR(camera->aspect(), 540.0 / 1920.0, 1e-6);
}

TEST_F(PortraitCamera, ViewportCentreAtADepthLiesOnTheForwardAxis) {
  EXPECT_VEC3_NEAR(camera->ViewportToWorldPoint({0.5f, 0.5f, 50}), 0, 0, 50);
}

TEST_F(PortraitCamera, ViewportPointRightAndLowAtADepth) {
  // At depth 50: half height h = 50·tan 30°, half width = h·1080/1920.
  const double h = 50 * TanHalfDegrees(60);
  const double w = h * 1080.0 / 1920.0;
  const double x = (2 * 0.8 - 1) * w;   // 0.6 w  ≈  9.7428
  const double y = (2 * 0.25 - 1) * h;  // −0.5 h ≈ −14.4338
  EXPECT_VEC3_NEAR(camera->ViewportToWorldPoint({0.8f, 0.25f, 50}), x, y, 50);
}

TEST_F(PortraitCamera, FramingFollowsTheCameraPose) {
  // Turned 90° right and raised: forward is +x, right is −z.
  object->transform().SetPosition({1, 2, 3});
  object->transform().SetEulerAngles({0, 90, 0});
  const double h = 10 * TanHalfDegrees(60), w = h * 1080.0 / 1920.0;
  EXPECT_VEC3_NEAR(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), 11, 2, 3);
  // The top right corner moves along the turned axes: h ≈ 5.7735 is added to y, and w ≈ 3.2476 is
  // taken from z because right is now −z. That gives about (11, 7.7735, −0.2476).
  EXPECT_VEC3_NEAR(camera->ViewportToWorldPoint({1, 1, 10}), 11, 2 + h, 3 - w);
}

TEST_F(PortraitCamera, ViewCornersAtADistance) {
  // The sight's lens framing: corners of the view rectangle at distance 4 with a 45° view.
  camera->fieldOfView = 45;
  const double h = 4 * TanHalfDegrees(45), w = h * 1080.0 / 1920.0;
  // The corners come row by row, not around the outline, so c[1] to c[2] is a diagonal. Code that
  // draws the outline has to visit 0, 1, 3, 2.
  auto c = camera->ViewCornersAt(4);
  EXPECT_VEC3_NEAR(c[0], -w, h, 4);   // upper left
  EXPECT_VEC3_NEAR(c[1], w, h, 4);    // upper right
  EXPECT_VEC3_NEAR(c[2], -w, -h, 4);  // lower left
  EXPECT_VEC3_NEAR(c[3], w, -h, 4);   // lower right
  EXPECT_NEAR(glm::length(c[3] - c[2]), 2 * w, kEps);
  EXPECT_NEAR(glm::length(c[1] - c[3]), 2 * h, kEps);
  // The corners are the viewport's corners at that depth.
  EXPECT_VEC3_NEAR(camera->ViewportToWorldPoint({0, 1, 4}), c[0].x, c[0].y, c[0].z);
  EXPECT_VEC3_NEAR(camera->ViewportToWorldPoint({1, 0, 4}), c[3].x, c[3].y, c[3].z);
}

TEST_F(PortraitCamera, RoundTripsBetweenWorldViewportAndScreen) {
  object->transform().SetPosition({3, -1, 2});
  object->transform().SetEulerAngles({12, -35, 4});
  // A rect with an offset and a size on both axes makes viewport and screen coordinates really
  // differ; with the full screen a forgotten offset would not show.
  camera->rect = {0.1f, 0.2f, 0.6f, 0.7f};
  // The last point lies outside the view on both axes, so the conversions must not clamp to 0..1.
  // The third number is the depth along the camera's forward axis and must survive every step
  // unchanged.
  for (glm::vec3 v : {glm::vec3(0.5f, 0.5f, 50), glm::vec3(0.8f, 0.25f, 50), glm::vec3(0, 0, 1),
                      glm::vec3(1, 1, 200), glm::vec3(-0.3f, 1.4f, 7)}) {
    const glm::vec3 world = camera->ViewportToWorldPoint(v);
    EXPECT_VEC3_NEAR(camera->WorldToViewportPoint(world), v.x, v.y, v.z);
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_VEC3_NEAR(camera->ScreenToWorldPoint(screen), world.x, world.y, world.z);
    EXPECT_VEC3_NEAR(camera->ScreenToViewportPoint(screen), v.x, v.y, v.z);
  }
}

TEST_F(PortraitCamera, ScreenPixelsMapThroughTheViewportRect) {
  camera->rect = {0.5f, 0.25f, 0.5f, 0.5f};  // the right half, middle of the height
  // Left edge 0.5 · 1080 = 540 and low edge 0.25 · 1920 = 480; the far corner adds the rect's size
  // of 540 × 960 pixels. Depth passes through untouched.
  EXPECT_VEC3_NEAR(camera->ViewportToScreenPoint({0, 0, 5}), 540, 480, 5);
  EXPECT_VEC3_NEAR(camera->ViewportToScreenPoint({1, 1, 5}), 1080, 1440, 5);
  EXPECT_VEC3_NEAR(camera->ScreenToViewportPoint({810, 960, 5}), 0.5f, 0.5f, 5);
  // A screen point outside the rect lies outside 0..1.
  EXPECT_LT(camera->ScreenToViewportPoint({100, 960, 5}).x, 0);
}

TEST_F(PortraitCamera, PointsBehindTheCameraHaveNegativeDepth) {
  // Depth is signed, so the sign of z tells a point behind the camera from one in front.
  EXPECT_NEAR(camera->WorldToViewportPoint({0, 0, -5}).z, -5, kEps);
}

TEST_F(PortraitCamera, RaysLeaveTheNearPlaneThroughThePoint) {
  object->transform().SetPosition({0, 1, 0});
  Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  // The ray starts on the near plane and not at the camera's position, so distances measured along
  // it leave out that first stretch.
  EXPECT_VEC3_NEAR(centre.origin, 0, 1, camera->nearClipPlane);
  EXPECT_VEC3_NEAR(centre.direction, 0, 0, 1);
  Ray corner = camera->ScreenPointToRay({1080, 1920, 0});
  // Any depth would do, since all points under one viewport corner lie on one line from the
  // camera; 30 is merely well past the near plane.
  const glm::vec3 target = camera->ViewportToWorldPoint({1, 1, 30});
  const glm::vec3 toTarget = glm::normalize(target - corner.origin);
  EXPECT_VEC3_NEAR(corner.direction, toTarget.x, toTarget.y, toTarget.z);
}

TEST_F(PortraitCamera, MatricesAgreeWithTheConversions) {
  object->transform().SetPosition({2, 3, -4});
  object->transform().SetEulerAngles({10, 20, 0});
  // The matrices act on column vectors, so the view matrix on the right is applied first and the
  // projection second.
  const glm::mat4 vp = camera->projectionMatrix() * camera->viewMatrix();
  for (glm::vec3 v : {glm::vec3(0.5f, 0.5f, 20), glm::vec3(0.8f, 0.25f, 50), glm::vec3(0.1f, 0.9f, 3)}) {
    glm::vec4 clip = vp * glm::vec4(camera->ViewportToWorldPoint(v), 1);
    // A w of zero or less would make the divisions below meaningless, so the test stops here.
    ASSERT_GT(clip.w, 0);
    // Clip coordinates run from −1 to 1 where the viewport runs from 0 to 1: 0.8 becomes 0.6.
    EXPECT_NEAR(clip.x / clip.w, v.x * 2 - 1, kEps);
    EXPECT_NEAR(clip.y / clip.w, v.y * 2 - 1, kEps);
  }
  // Depth: −1 at the near plane, +1 at the far plane.
  auto ndcZ = [&](float distance) {
    glm::vec4 clip = vp * glm::vec4(camera->ViewportToWorldPoint({0.5f, 0.5f, distance}), 1);
    return clip.z / clip.w;
  };
  EXPECT_NEAR(ndcZ(camera->nearClipPlane), -1, kEps);
  EXPECT_NEAR(ndcZ(camera->farClipPlane), 1, kEps);
}

TEST_F(PortraitCamera, OrthographicViewHasTheSameSizeAtEveryDepth) {
  camera->orthographic = true;
  // The size is half the height, so the half width is 4 · 0.5625 = 2.25.
  camera->orthographicSize = 4;  // 8 units high, 4.5 wide on a 9:16 screen
  object->transform().SetPosition({1, 0, 0});
  EXPECT_VEC3_NEAR(camera->ViewportToWorldPoint({1, 1, 2}), 1 + 2.25f, 4, 2);
  EXPECT_VEC3_NEAR(camera->ViewportToWorldPoint({1, 1, 90}), 1 + 2.25f, 4, 90);
  // x sits on the left edge, which gives 0, and y is (−2 + 4) / 8 = 0.25. The depth of 33 plays no
  // part in either.
  EXPECT_VEC3_NEAR(camera->WorldToViewportPoint({1 - 2.25f, -2, 33}), 0, 0.25f, 33);
  EXPECT_VEC3_NEAR(camera->WorldToScreenPoint({1, 0, 10}), 540, 960, 10);
  Ray ray = camera->ViewportPointToRay({0, 0, 0});
  EXPECT_VEC3_NEAR(ray.direction, 0, 0, 1);
  // Orthographic rays are parallel, so the viewport point moves the origin across the near plane
  // and leaves the direction alone.
  EXPECT_VEC3_NEAR(ray.origin, 1 - 2.25f, -4, camera->nearClipPlane);
  const glm::mat4 vp = camera->projectionMatrix() * camera->viewMatrix();
  glm::vec4 clip = vp * glm::vec4(1 + 2.25f, 4, 50, 1);
  EXPECT_NEAR(clip.x / clip.w, 1, kEps);
  EXPECT_NEAR(clip.y / clip.w, 1, kEps);
}

TEST_F(PortraitCamera, ARenderTextureTargetSetsTheSize) {
  // The texture takes the place of the 1080 × 1920 screen, both for the aspect of 200 / 100 and
  // for pixel coordinates.
  camera->SetTargetTexture(std::make_shared<RenderTexture>(200, 100, 24));
  EXPECT_FLOAT_EQ(camera->aspect(), 2);
  EXPECT_VEC3_NEAR(camera->ViewportToScreenPoint({1, 1, 0}), 200, 100, 0);
}

TEST_F(PortraitCamera, RenderRequestStaysUntilTheRendererClearsIt) {
  EXPECT_FALSE(camera->renderRequested());
  camera->RequestRender();
  // A step of the world must not drop the request, or a renderer that runs after the step would
  // never see it.
  world.Step(0.016f);
  EXPECT_TRUE(camera->renderRequested());
  camera->ClearRenderRequest();
  EXPECT_FALSE(camera->renderRequested());
}

TEST(CameraCulling, MaskSelectsLayers) {
  World world;
  Camera* camera = world.CreateObject("c")->AddComponent<Camera>();
  // A new camera draws all of these layers, up to the top bit, without its mask being set.
  for (int layer : {0, 5, 8, 31}) EXPECT_TRUE(camera->DrawsLayer(layer)) << layer;
  // Each layer owns one bit, so this mask of 256 draws layer 8 alone; the inverted mask below
  // draws everything else.
  camera->cullingMask = 1 << 8;
  EXPECT_TRUE(camera->DrawsLayer(8));
  EXPECT_FALSE(camera->DrawsLayer(0));
  EXPECT_FALSE(camera->DrawsLayer(9));
  camera->cullingMask = ~(1 << 8);
  EXPECT_FALSE(camera->DrawsLayer(8));
  EXPECT_TRUE(camera->DrawsLayer(31));
  camera->cullingMask = 0;
  EXPECT_FALSE(camera->DrawsLayer(0));
  // Layers run from 0 to 31. The numbers just outside have no bit in the mask and count as not
  // drawn.
  EXPECT_FALSE(camera->DrawsLayer(-1));
  EXPECT_FALSE(camera->DrawsLayer(32));
}

TEST(CameraSelection, AllActiveIsSortedByDepthAndSkipsInactive) {
  World world;
  // Creation order matters: gun and tie share depth 2, and the one made first is expected first.
  auto make = [&](const char* name, float depth) {
    Camera* c = world.CreateObject(name)->AddComponent<Camera>();
    c->depth = depth;
    return c;
  };
  Camera* gun = make("Gun Camera", 2);
  Camera* main = make("Main Camera", 0);
  Camera* sight = make("RedDot Camera", -1);
  Camera* off = make("Off", 1);
  Camera* hidden = make("Hidden", 1);
  Camera* tie = make("Tie", 2);
  // Two separate ways to drop out: the component is switched off here, the whole object on the
  // next line.
  off->SetEnabled(false);
  hidden->object().SetActive(false);
  // AllActive takes no world, so the exact list also requires that cameras of earlier tests are
  // gone.
  EXPECT_THAT(Camera::AllActive(), ::testing::ElementsAre(sight, main, gun, tie));
  // No isMain is set here, and the lowest depth does not decide either, since sight comes first in
  // the list. The camera on "Main Camera" is returned, and a camera with isMain takes precedence
  // over it.
  EXPECT_EQ(Camera::Main(), main);
  gun->isMain = true;
  EXPECT_EQ(Camera::Main(), gun);
  gun->isMain = false;
  main->SetEnabled(false);
  // There is no fallback to another active camera, so callers must expect null.
  EXPECT_EQ(Camera::Main(), nullptr);
  world.DestroyNow(&main->object());
  EXPECT_THAT(Camera::AllActive(), ::testing::ElementsAre(sight, gun, tie));
}

TEST(CameraData, LoadsItsFieldsFromSceneData) {
  // Scene data names component types by text, so they have to be registered before the scene is
  // loaded.
  RegisterRenderComponents();
  World world;
  const char* json = R"({"objects": [{"name": "Sight", "components": [{"type": "Camera", "fields": {
      "fieldOfView": 45, "rect": [0, 0, 0.5, 1], "depth": 3, "cullingMask": 256, "clearFlags": "DepthOnly",
      "backgroundColor": [0, 0, 0, 0], "nearClipPlane": 0.01, "orthographic": false, "isMain": true}}]}]})";
  ASSERT_TRUE(world.LoadSceneFromJson("CameraScene", json, "camera.json"));
  Camera* camera = world.FindFirst<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
  EXPECT_EQ(camera->rect, (Rect{0, 0, 0.5f, 1}));
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::DepthOnly);
  // The mask 256 is 1 << 8, so layer 8 is drawn and layer 0 is not.
  EXPECT_TRUE(camera->DrawsLayer(8));
  EXPECT_FALSE(camera->DrawsLayer(0));
  EXPECT_EQ(Camera::Main(), camera);

  const char* bad = R"({"objects": [{"components": [{"type": "Camera", "fields": {"clearFlags": "Skybox"}}]}]})";
  // An unknown name for an enum value fails the load, and the error carries the path of the field.
  EXPECT_FALSE(world.LoadSceneFromJson("Bad", bad, "bad.json"));
  EXPECT_THAT(world.lastLoadErrors(), ::testing::Contains(::testing::HasSubstr("/clearFlags")));
}

}  // namespace
}  // namespace engine
