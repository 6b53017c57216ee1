#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "render_fixture.h"
#include "tests/support/alloc_counter.h"

namespace engine::testing_support {
namespace {

MeshRenderer* AddMesh(SceneObject* object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

// A quad whose corners are red (bottom-left), green (bottom-right), blue (top-left) and white.
std::shared_ptr<Mesh> CornerColouredQuad() {
  auto quad = primitives::Quad();
  std::vector<Color> colors;
  for (const glm::vec3& v : quad->vertices()) {
    if (v.x < 0 && v.y < 0) colors.push_back({1, 0, 0, 1});
    else if (v.x > 0 && v.y < 0) colors.push_back({0, 1, 0, 1});
    else if (v.x < 0) colors.push_back({0, 0, 1, 1});
    else colors.push_back(Color::White());
  }
  quad->SetColors(std::move(colors));
  return quad;
}

// The scene of the fixture's picture: a lit cube, a quad with vertex colours and a texture, a
// quad showing a render texture drawn once by a second camera, a line, and a sky around it all.
class ScenePass : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    camera->cullingMask = ~(1 << 9);
    camera->farClipPlane = 100;

    SceneObject* sun = Object("Sun", {0, 10, 0});
    sun->transform().SetEulerAngles({50, -30, 0});
    light = sun->AddComponent<Light>();

    SceneObject* sky = Object("Sky", {0, 0, 0});
    sky->transform().SetLocalScale(glm::vec3(150));
    auto skyMaterial = MakeMaterial("Skybox/Gradient", Color::White());
    skyMaterial->SetColor("_TopColor", {0.2f, 0.4f, 0.9f, 1});
    skyMaterial->SetColor("_BottomColor", {0.9f, 0.8f, 0.6f, 1});
    skyMaterial->SetRenderQueue(1000);
    AddMesh(sky, primitives::Sphere(), skyMaterial);

    cube = Object("Cube", {-1.3f, 1.8f, 8});
    cube->transform().SetEulerAngles({20, 35, 0});
    cube->transform().SetLocalScale(glm::vec3(1.6f));
    AddMesh(cube, primitives::Cube(), MakeMaterial("Standard", {1, 0.2f, 0.2f, 1}));

    // Left texel white, right texel half grey, sampled without filtering.
    auto texture = std::make_shared<Texture>(2, 1, Color::White());
    texture->SetPixel(1, 0, {0.5f, 0.5f, 0.5f, 1});
    texture->filter = TextureFilter::Point;
    quad = Object("Quad", {1.3f, 1.8f, 8});
    quad->transform().SetLocalScale(glm::vec3(2));
    AddMesh(quad, CornerColouredQuad(), MakeMaterial("Unlit/Texture", Color::White(), texture));

    // The second camera draws layer 9 into a render texture, once, while disabled.
    target = std::make_shared<RenderTexture>(64, 64, 24);
    SceneObject* lensCamera = Object("Lens Camera", {50, 0, 0});
    sightCamera = lensCamera->AddComponent<Camera>();
    sightCamera->cullingMask = 1 << 9;
    sightCamera->backgroundColor = {1, 1, 0, 1};
    sightCamera->SetTargetTexture(target);
    sightCamera->SetEnabled(false);
    sightCamera->RequestRender();
    AddMesh(Object("Seen", {50, 0, 5}, 9), primitives::Quad(), MakeMaterial("Unlit/Color", {1, 0, 1, 1}));

    screen = Object("Screen", {0, -1.2f, 8});
    screen->transform().SetLocalScale(glm::vec3(2.2f));
    AddMesh(screen, primitives::Quad(), MakeMaterial("Unlit/Texture", Color::White(), target));

    auto* line = Object("Line", {0, 0, 0})->AddComponent<LineRenderer>();
    line->SetPositions({{-2, -3.2f, 8}, {2, -3.2f, 8}});
    line->SetWidth(0.3f);
    line->SetColor({0, 1, 1, 1});
  }

  // A point of the quad in its local units (-0.5..0.5).
  glm::vec3 OnQuad(SceneObject* object, float x, float y) { return object->transform().TransformPoint({x, y, 0}); }

  Light* light = nullptr;
  SceneObject* cube = nullptr;
  SceneObject* quad = nullptr;
  SceneObject* screen = nullptr;
  Camera* sightCamera = nullptr;
  std::shared_ptr<RenderTexture> target;
};

bool Bright(const Rgba& p) { return p.r > 180 && p.g > 180 && p.b > 180; }

// The whole fixture, the UI over the scene, saved as artifacts/fixture_<es|core>.png.
TEST_F(ScenePass, DrawsTheFixtureScene) {
  auto* image = AddUi<Image>("Image", {20, 20}, {100, 50});
  image->SetColor({0, 1, 0, 1});
  auto* filled = AddUi<Image>("Filled", {240, 20}, {100, 50});
  filled->SetSprite(Sprite::Create(std::make_shared<Texture>(4, 4, Color::White())));
  filled->SetType(Image::Type::Filled);
  filled->SetFillMethod(Image::FillMethod::Vertical);
  filled->SetFillAmount(0.5f);
  filled->SetColor({1, 0, 0, 1});
  auto* label = AddUi<Text>("Label", {20, 560}, {320, 60});
  label->SetText("Longshot 射击");
  label->SetFontSize(90);
  label->SetAlignment(Alignment::MiddleCenter);
  Render();
  SaveArtifact("fixture");

  EXPECT_EQ(Pixel(70, 45).g, 255);
  EXPECT_EQ(Pixel(290, 30).r, 255);   // the lower half of the vertical fill
  EXPECT_LT(Pixel(290, 60).g, 240);   // the upper half shows the sky through
  EXPECT_GT(Pixel(290, 60).g, 150);
  EXPECT_GT(CountWhere(20, 560, 340, 620, Bright), 150);

  const Rgba cubeCentre = PixelAt(cube->transform().position());
  EXPECT_GT(cubeCentre.r, 120);
  EXPECT_LT(cubeCentre.g, cubeCentre.r / 2);
  EXPECT_LT(cubeCentre.b, cubeCentre.r / 2);

  // Vertex colours × texture: red × white near the bottom-left corner, green × grey near the
  // bottom-right one, blue × white at the top-left.
  const Rgba bottomLeft = PixelAt(OnQuad(quad, -0.42f, -0.42f));
  EXPECT_GT(bottomLeft.r, 170);
  EXPECT_LT(bottomLeft.g, 60);
  EXPECT_LT(bottomLeft.b, 60);
  const Rgba bottomRight = PixelAt(OnQuad(quad, 0.42f, -0.42f));
  EXPECT_NEAR(bottomRight.g, 0.84 * 128, 25);
  EXPECT_LT(bottomRight.r, 40);
  const Rgba topLeft = PixelAt(OnQuad(quad, -0.42f, 0.42f));
  EXPECT_GT(topLeft.b, 170);
  EXPECT_LT(topLeft.r, 60);

  // The render texture: the magenta quad in the middle of its yellow clear.
  const Rgba middle = PixelAt(OnQuad(screen, 0, 0));
  EXPECT_GT(middle.r, 200);
  EXPECT_LT(middle.g, 40);
  EXPECT_GT(middle.b, 200);
  const Rgba edge = PixelAt(OnQuad(screen, -0.4f, 0.4f));
  EXPECT_GT(edge.r, 200);
  EXPECT_GT(edge.g, 200);
  EXPECT_LT(edge.b, 40);

  const Rgba line = PixelAt({0, -3.2f, 8});
  EXPECT_LT(line.r, 40);
  EXPECT_GT(line.g, 200);
  EXPECT_GT(line.b, 200);

  // The sky: the top colour above the horizon, the bottom colour below it.
  const Rgba top = Pixel(kWidth / 2, kHeight - 5);
  EXPECT_GT(top.b, top.r);
  const Rgba bottom = Pixel(kWidth - 5, 5);
  EXPECT_GT(bottom.r, bottom.b);
}

TEST_F(ScenePass, ADisabledCameraDrawsOnceWhenAskedAndItsTextureKeepsThePicture) {
  Render();
  EXPECT_FALSE(sightCamera->renderRequested());
  // Change what the camera would see: the texture must still show the first picture.
  sightCamera->backgroundColor = {0, 1, 0, 1};
  Render();
  const Rgba edge = PixelAt(OnQuad(screen, -0.4f, 0.4f));
  EXPECT_GT(edge.r, 200);
  EXPECT_GT(edge.g, 200);
  sightCamera->RequestRender();
  Render();
  const Rgba redrawn = PixelAt(OnQuad(screen, -0.4f, 0.4f));
  EXPECT_LT(redrawn.r, 40);
  EXPECT_GT(redrawn.g, 200);
}

TEST_F(ScenePass, TheLitShaderFollowsTheLight) {
  Render();
  const Rgba lit = PixelAt(cube->transform().position());
  light->intensity = 0;
  Render();
  const Rgba ambient = PixelAt(cube->transform().position());
  EXPECT_LT(ambient.r, lit.r - 30);
  EXPECT_GT(ambient.r, 40);   // the ambient term still shows it
}

TEST_F(ScenePass, BackFacesAreCulledAndTheWindingIsTheEngines) {
  Render();
  const Rgba front = PixelAt(OnQuad(quad, -0.42f, 0.42f));
  EXPECT_GT(front.b, 170);
  // Turned to face away, the quad shows its back, which is not drawn: the pixel is the sky's.
  quad->transform().SetEulerAngles({0, 180, 0});
  const glm::vec3 corner = OnQuad(quad, 0.42f, 0.42f);
  Render();
  const Rgba back = PixelAt(corner);
  quad->SetActive(false);
  Render();
  const Rgba behind = PixelAt(corner);
  EXPECT_EQ(back.r, behind.r);
  EXPECT_EQ(back.g, behind.g);
  EXPECT_EQ(back.b, behind.b);
}

TEST_F(ScenePass, CamerasDrawInDepthOrderWithinTheirViewports) {
  // A second screen camera over the right half of the screen, drawn after the main one.
  SceneObject* overlayObject = Object("Overlay", {0, 0, 0});
  auto* overlay = overlayObject->AddComponent<Camera>();
  overlay->rect = {0.5f, 0, 0.5f, 1};
  overlay->depth = 1;
  overlay->backgroundColor = {0, 0, 0, 1};
  overlay->cullingMask = 0;
  Render();
  EXPECT_EQ(Pixel(kWidth * 3 / 4, kHeight / 2).r, 0);
  EXPECT_GT(Pixel(kWidth / 4, kHeight - 5).b, 100);   // the left half is still the main view
  overlay->depth = -1;   // now under the main camera, which clears over it
  Render();
  EXPECT_GT(Pixel(kWidth * 3 / 4, kHeight - 5).b, 100);
}

TEST_F(ScenePass, SpritesAndParticlesAreStreamed) {
  auto white = std::make_shared<Texture>(4, 4, Color::White());
  auto* sprite = Object("Sprite", {0, 0.3f, 6})->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);   // one unit square
  sprite->color = {1, 0.5f, 0, 1};
  auto* emitter = Object("Sparks", {0, 2.5f, 6})->AddComponent<ParticleEmitter>();
  emitter->Stop(true);
  emitter->startSpeed = 0;
  emitter->startSize = 0.6f;
  emitter->startColor = {0, 1, 0, 1};
  emitter->Emit(1);
  Render();
  const Rgba orange = PixelAt({0, 0.3f, 6});
  EXPECT_GT(orange.r, 200);
  EXPECT_NEAR(orange.g, 128, 20);
  EXPECT_LT(orange.b, 40);
  const Rgba spark = PixelAt({0, 2.5f, 6});
  EXPECT_GT(spark.g, 200);
  EXPECT_LT(spark.r, 40);
}

}  // namespace
}  // namespace engine::testing_support

namespace engine::testing_support {
namespace {

TEST_F(ScenePass, TransparentMaterialsBlendOverWhatIsBehind) {
  Render();
  const Rgba p = PixelAt(OnQuad(quad, -0.3f, 0.3f));   // mostly blue: near the top-left corner
  auto veil = MakeMaterial("Unlit/Transparent", {1, 1, 1, 0.5f});
  veil->blend = BlendMode::Alpha;
  SceneObject* glass = Object("Glass", {1.3f, 1.8f, 7});
  glass->transform().SetLocalScale(glm::vec3(1.6f));
  AddMesh(glass, primitives::Quad(), veil);
  Render();
  const Rgba veiled = PixelAt(OnQuad(quad, -0.3f, 0.3f));
  EXPECT_NEAR(veiled.r, 127.5 + p.r / 2.0, 3);
  EXPECT_NEAR(veiled.g, 127.5 + p.g / 2.0, 3);
  EXPECT_NEAR(veiled.b, 127.5 + p.b / 2.0, 3);
}

TEST_F(ScenePass, OrthographicCamerasShowWorldUnitsAtAnyDepth) {
  camera->orthographic = true;
  camera->orthographicSize = 5;   // 10 units over 640 pixels
  SceneObject* panel = Object("Panel", {0, 0, 50});
  panel->transform().SetLocalScale(glm::vec3(5));
  AddMesh(panel, primitives::Quad(), MakeMaterial("Unlit/Color", {0, 1, 0, 1}));
  Render();
  // 5 units are 320 pixels wide and high, centred.
  EXPECT_EQ(Pixel(kWidth / 2 + 150, kHeight / 2 + 150).g, 255);
  EXPECT_NE(Pixel(kWidth / 2 + 170, kHeight / 2).g, 255);
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2 + 170).g, 255);
}

}  // namespace
}  // namespace engine::testing_support

namespace engine::testing_support {
namespace {

// Steady frames do not allocate: the whole fixture, UI included, once the first frames have
// uploaded everything and sized every list.
TEST_F(ScenePass, ASteadyFrameDoesNotAllocate) {
  AddUi<Image>("Image", {20, 20}, {100, 50})->SetColor({0, 1, 0, 1});
  AddUi<Text>("Label", {20, 560}, {320, 60})->SetText("Longshot 射击");
  sightCamera->SetEnabled(true);
  for (int i = 0; i < 3; ++i) renderer->Render(*world, frame->target());
  std::size_t allocations = 0;
  {
    test::AllocationScope scope;
    renderer->Render(*world, frame->target());
    allocations = scope.count();
  }
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace engine::testing_support
