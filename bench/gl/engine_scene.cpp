/*
 * Builds the benchmark fixture from engine objects and draws it offscreen. The constructor wires
 * the world's render callback to the renderer and target, then adds camera, light, cubes and UI
 * using the positions and pixels from the fixture functions. Each Frame poses the cubes and steps
 * the world, which draws through that callback. A current GL context with loaded functions is
 * needed for the object's whole life.
 */
#include "engine_scene.h"

#include "engine/gl/gl_api.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fixture.h"

namespace bench_gl {

using namespace engine;

namespace {

// Expects size × size RGBA pixels, four bytes each, and takes over the vector's storage.
std::shared_ptr<Texture> TextureOf(int size, std::vector<std::uint8_t> pixels) {
  auto texture = std::make_shared<Texture>(size, size);
  texture->SetPixels(size, size, std::move(pixels));
  return texture;
}

// With both anchors on the same corner, the size delta is the full size; with the pivot at zero,
// the anchored position is the rectangle's minimum corner. The fixture's pixel rectangles can
// therefore be used unchanged.
void Place(SceneObject* object, const ScreenRect& rect) {
  RectTransform* r = object->GetComponent<RectTransform>();
  r->SetAnchors({0, 0}, {0, 0});
  r->SetPivot({0, 0});
  r->SetSizeDelta(rect.size);
  r->SetAnchoredPosition(rect.min);
}

}  // namespace

EngineScene::EngineScene() {
  world_ = std::make_unique<World>();
  world_->application().SetScreenSize(kWidth, kHeight);
  renderer_ = std::make_unique<gl::FrameRenderer>();
  target_ = std::make_unique<gl::Offscreen>(renderer_->device(), kWidth, kHeight);
  // The callback captures this and uses the renderer and target, so both must exist whenever the
  // world steps.
  world_->SetRenderCallback([this] { renderer_->Render(*world_, target_->target()); });

  auto* camera = world_->CreateObject(Camera::kMainCameraName)->AddComponent<Camera>();
  camera->fieldOfView = kFieldOfView;
  SceneObject* sun = world_->CreateObject("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  auto material = std::make_shared<Material>();
  material->shader = "Standard";
  material->mainTexture = TextureOf(kCheckerSize, CheckerPixels(kCheckerSize));
  // All cubes share one mesh and one material; giving each its own would change the drawing load
  // being compared.
  std::shared_ptr<Mesh> cube = primitives::Cube();
  for (int i = 0; i < kCubes; ++i) {
    SceneObject* object = world_->CreateObject("Cube");
    object->AddComponent<MeshFilter>()->SetSharedMesh(cube);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    cubes_.push_back(object);
  }

  auto* canvas = world_->CreateObject("Canvas")->AddComponent<Canvas>();
  auto atlas = TextureOf(kAtlasSize, AtlasPixels(kAtlasSize));
  std::shared_ptr<Sprite> sprites[4];
  for (int s = 0; s < 4; ++s) {
    const ScreenRect r = SpriteRect(s);
    sprites[s] = Sprite::Create(atlas, {r.min.x, r.min.y, r.size.x, r.size.y});
  }
  for (int i = 0; i < kImages; ++i) {
    SceneObject* object = world_->CreateObject("Image", &canvas->object());
    // Neighbouring images cycle through the four sprites, which all come from one atlas texture.
    object->AddComponent<Image>()->SetSprite(sprites[SpriteOf(i)]);
    Place(object, ImageRect(i));
  }
  auto font = Font::FromFiles({kLatinFont});
  for (int i = 0; i < kLabels; ++i) {
    SceneObject* object = world_->CreateObject("Label", &canvas->object());
    auto* label = object->AddComponent<Text>();
    label->SetFont(font);
    label->SetFontSize(kLabelPixels);
    label->SetAlignment(Alignment::MiddleLeft);
    label->SetText(LabelText(i));
    Place(object, LabelRect(i));
  }
}

// The order matters: the world goes first because its callback uses the other two, and the target
// goes before the renderer whose device it was created with. Default member destruction would
// destroy the world last.
EngineScene::~EngineScene() {
  world_.reset();
  target_.reset();
  renderer_.reset();
}

void EngineScene::Frame(int frame) {
  for (int i = 0; i < kCubes; ++i) {
    const CubePose pose = CubeAt(i, frame);
    Transform& t = cubes_[static_cast<std::size_t>(i)]->transform();
    t.SetLocalPosition(pose.position);
    t.SetLocalEulerAngles(pose.eulerDegrees);
    t.SetLocalScale(glm::vec3(pose.scale));
  }
  // The step is fixed, so the simulated time does not depend on how fast frames are drawn.
  world_->Step(1.0f / 60.0f);
  // Waits until the GPU work is done, so the caller's timing includes the drawing and not just the
  // submission of commands.
  glFinish();
}

}  // namespace bench_gl
