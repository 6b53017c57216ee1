/*
 * Checks the red-dot sight, whose lens shows the part of the sight camera's picture that lies
 * behind it. The fixture builds a shooter with three cameras, and Sight adds a lens of known size
 * and place. Running a frame with Step makes the sight rewrite the lens's texture coordinates from
 * the authored ones, using the offset and scale that ComputeLensMapping returns. The tests compare
 * both with values worked out from the view's geometry. The rest cover the sight camera, its
 * render texture, the gun layer and the view's corners.
 */
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/shooting_player_controller.h"
#include "game/targets/shooting_red_dot.h"
#include "targets_fixture.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace game::testing {
namespace {

// Three cameras at the shooter's origin looking along +z, a square screen, and a lens two units
// ahead: the view there is 2·tan 30° high and as wide.
class RedDotTest : public TargetsTest {
 protected:
  static constexpr float kDepth = 2.0f;

  // The holder stays inactive until the cameras and the field are assigned, so the controller
  // becomes active with its references in place.
  RedDotTest() {
    world->application().SetScreenSize(1000, 1000);
    engine::SceneObject* holder = world->CreateObject("Shooter");
    holder->SetActive(false);
    shooter = holder->AddComponent<ShootingPlayerController>();
    shooter->standardField = 60;
    shooter->m_mainCamera = Camera("Main", holder);
    shooter->m_gunCamera = Camera("GunCamera", holder);
    shooter->m_redDotCamera = Camera("SightCamera", holder);
    holder->SetActive(true);
    // About 1.155: half the view's height at the lens's depth, and half its width too because the
    // screen is square. The factor turns degrees into radians.
    halfView = kDepth * std::tan(30.0f * 0.017453292f);
  }

  // The three cameras share one field of view and sit unmoved under the holder, so a position in
  // one view is the same position in the others.
  engine::Camera* Camera(const char* name, engine::SceneObject* parent) {
    auto* camera = world->CreateObject(name, parent)->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    return camera;
  }

  // A sight whose square lens (side `side`, centred at `centre` in the view plane) faces the camera.
  ShootingRedDot* Sight(glm::vec2 centre, float side) {
    engine::SceneObject* holder = world->CreateObject("RedDot");
    sight = holder->AddComponent<ShootingRedDot>();
    engine::SceneObject* lensObject = world->CreateObject("Lens", holder);
    lensObject->transform().SetPosition({centre.x, centre.y, kDepth});
    lensObject->transform().SetEulerAngles({-90, 0, 0});   // local +z up, local +y towards the camera
    const float h = side * 0.5f;
    auto mesh = std::make_shared<engine::Mesh>();
    // The corners run lower-left, lower-right, upper-left, upper-right as the camera sees them,
    // the same order as the authored coordinates. If one list is reordered, the other must follow.
    mesh->SetVertices({{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}});
    mesh->SetUV(authored);
    mesh->SetTriangles(std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1});
    lensObject->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* lens = lensObject->AddComponent<engine::MeshRenderer>();
    lens->SetSharedMaterial(lensMaterial);
    // The lens is assigned after the component was added to an active object, so run a frame
    // before reading anything the sight derives from it.
    sight->lens = lens;
    return sight;
  }

  // Returns a reference to the live mesh data. Copy it to compare coordinates across frames, and
  // call it after a Step, once the sight has found its mesh filter.
  const std::vector<glm::vec2>& LensUvs() const { return sight->meshFilter->sharedMesh()->uv(); }

  // Works out each coordinate from the authored one. Normally it is offset + scale × authored.
  // With centreOfPicture the offsets are ignored and the window is centred: a scale of 0.25 gives
  // (1 - 0.25) / 2 = 0.375 up to 0.625.
  void ExpectUvs(const ShootingRedDot::LensMapping& m, bool centreOfPicture) {
    const std::vector<glm::vec2>& uv = LensUvs();
    ASSERT_EQ(uv.size(), authored.size());
    for (std::size_t i = 0; i < uv.size(); ++i) {
      const glm::vec2 a = authored[i];
      const glm::vec2 expected = centreOfPicture
                                     ? glm::vec2((1 - m.su) * 0.5f + m.su * a.x, (1 - m.sv) * 0.5f + m.sv * a.y)
                                     : glm::vec2(m.uOffset + m.su * a.x, m.vOffset + m.sv * a.y);
      EXPECT_NEAR(uv[i].x, expected.x, 1e-5f) << i;
      EXPECT_NEAR(uv[i].y, expected.y, 1e-5f) << i;
    }
  }

  const std::vector<glm::vec2> authored{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  std::shared_ptr<engine::Material> lensMaterial = std::make_shared<engine::Material>();
  ShootingPlayerController* shooter = nullptr;
  ShootingRedDot* sight = nullptr;
  float halfView = 0;
};

TEST_F(RedDotTest, TheLensMapsToThePartOfThePictureBehindIt) {
  struct Case {
    const char* name;
    glm::vec2 centre;   // in units of half the view
    float side;         // in units of the view's width
  };
  // Offsets are not clamped to the picture. In the third row the lens spans -1.35 to -0.85 half
  // views vertically, so its vertical offset is (-1.35 + 1) / 2 = -0.175.
  const std::vector<Case> cases = {
      {"centred, a quarter of the view wide", {0, 0}, 0.25f},
      {"below the centre", {0, -0.5f}, 0.25f},
      {"its lower edge below the view's", {0.3f, -1.1f}, 0.25f},
      {"its left edge left of the view's", {-1.1f, 0.2f}, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous sight goes at once, so that a single sight works with the shooter's cameras in
    // each row.
    if (sight) world->DestroyNow(sight->gameObject());
    const float side = c.side * 2 * halfView;
    Sight(c.centre * halfView, side);
    Step();
    const ShootingRedDot::LensMapping m = sight->ComputeLensMapping();
    // The lens's lower-left corner measured from the view's lower-left, as shares of the view.
    const glm::vec2 lowerLeft = c.centre * halfView - glm::vec2(side * 0.5f);
    EXPECT_NEAR(m.uOffset, (lowerLeft.x + halfView) / (2 * halfView), 1e-5f);
    EXPECT_NEAR(m.vOffset, (lowerLeft.y + halfView) / (2 * halfView), 1e-5f);
    EXPECT_NEAR(m.su, c.side, 1e-5f);
    EXPECT_NEAR(m.sv, c.side, 1e-5f);
    ExpectUvs(m, false);
  }
}

TEST_F(RedDotTest, ACentredQuarterWidthLensGetsScaleAQuarterAndOffsetThreeEighths) {
  // The whole view is 2 × halfView wide, so this side is a quarter of it. The margin left on
  // either side is (1 - 0.25) / 2 = 0.375, and the right edge lies at 0.375 + 0.25 = 0.625.
  Sight({0, 0}, 0.5f * halfView);
  Step();
  const ShootingRedDot::LensMapping m = sight->ComputeLensMapping();
  EXPECT_NEAR(m.su, 0.25f, 1e-5f);
  EXPECT_NEAR(m.uOffset, 0.375f, 1e-5f);
  EXPECT_NEAR(LensUvs()[0].x, 0.375f, 1e-5f);
  EXPECT_NEAR(LensUvs()[3].x, 0.625f, 1e-5f);
}

TEST_F(RedDotTest, TheCoordinatesDoNotDriftOverFrames) {
  Sight({0.2f, -0.3f}, 0.5f * halfView);
  Step();
  const std::vector<glm::vec2> first = LensUvs();
  for (int frame = 0; frame < 10; ++frame) Step();
  // Exact equality holds only if every frame starts from the authored coordinates kept in uvs.
  // Scaling the previous frame's result instead would shrink the span from 1/4 to 1/16 on the
  // second frame.
  EXPECT_EQ(LensUvs(), first);
  EXPECT_EQ(sight->uvs, authored);
}

TEST_F(RedDotTest, UnderComputerControlTheLensShowsTheCentreOfThePicture) {
  // The lens is off centre on purpose: the ordinary mapping would start at 0.625 across and 0.125
  // up, so 0.375 on both axes can only come from the centred one.
  Sight({0.5f * halfView, -0.5f * halfView}, 0.5f * halfView);
  Step();
  shooter->AIAim();
  Step();
  ASSERT_TRUE(shooter->isAIControl());
  const ShootingRedDot::LensMapping m = sight->ComputeLensMapping();
  ExpectUvs(m, true);
  EXPECT_NEAR(LensUvs()[0].x, 0.375f, 1e-5f);
  EXPECT_NEAR(LensUvs()[0].y, 0.375f, 1e-5f);
}

TEST_F(RedDotTest, TheSightCameraFollowsTheViewsPositionAndField) {
  Sight({0, 0}, 0.5f);
  Step();
  engine::Camera* main = shooter->mainCamera();
  main->transform().SetLocalPosition({0.1f, 0.2f, -0.3f});
  main->fieldOfView = 20;
  // The view is copied to the sight camera during a frame, so changes to the main camera show
  // there only after this step.
  Step();
  EXPECT_EQ(shooter->redDotCamera()->position(), main->position());
  EXPECT_EQ(shooter->redDotCamera()->fieldOfView, 20.0f);
}

TEST_F(RedDotTest, TheRenderTextureIsMadeOnceAtTheFirstScreenSizeAndShownOnTheLensOnly) {
  Sight({0, 0}, 0.5f);
  Step();
  // Holding a reference keeps the first texture alive, so the later comparison cannot match a new
  // texture that reuses its address.
  const std::shared_ptr<engine::RenderTexture> rt = sight->rt;
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->width(), 1000);
  EXPECT_EQ(rt->height(), 1000);
  EXPECT_EQ(rt->depthBits(), 24);
  EXPECT_EQ(shooter->redDotCamera()->targetTexture(), rt);
  EXPECT_EQ(sight->lens->sharedMaterial()->mainTexture, rt);
  EXPECT_EQ(lensMaterial->mainTexture, nullptr) << "the shared material stays as authored";

  // The new size has another shape as well. The texture keeps its first size, and the lens and the
  // camera go on sharing it.
  world->application().SetScreenSize(720, 1280);
  Step();
  EXPECT_EQ(sight->rt, rt);
  EXPECT_EQ(rt->width(), 1000);
}

TEST_F(RedDotTest, ANewChildPutsTheSightOnTheGunLayer) {
  Sight({0, 0}, 0.5f);
  // No frame is run after this: adding the child is enough to set the layer, and it reaches the
  // sight itself, the older child and the new one.
  world->CreateObject("Glint", sight->gameObject());
  EXPECT_EQ(sight->gameObject()->layer(), 8);
  EXPECT_EQ(sight->gameObject()->FindChild("Lens")->layer(), 8);
  EXPECT_EQ(sight->gameObject()->FindChild("Glint")->layer(), 8);
}

TEST_F(RedDotTest, CornersOfTheViewMatchTheCamerasOwnGeometry) {
  engine::Camera* gun = shooter->gunCamera();
  // A pose off the origin, turned about three axes, exposes swapped axes or a forgotten position
  // that a camera at rest would hide.
  gun->transform().SetPosition({1, 2, 3});
  gun->transform().SetEulerAngles({10, 20, 5});
  gun->fieldOfView = 35;
  Sight({0, 0}, 0.5f);
  const std::array<glm::vec3, 4> mine = sight->GetCorners(*gun, 7.5f);
  const std::array<glm::vec3, 4> engineCorners = gun->ViewCornersAt(7.5f);
  // Corners are compared index by index, so their order has to agree as well as their places.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(mine[i], engineCorners[i]), 0.0f, 1e-4f) << i;
}

}  // namespace
}  // namespace game::testing
