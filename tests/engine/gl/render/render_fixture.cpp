/*
 * Gives each test its own window, renderer, offscreen frame and world with a main camera, and
 * takes them down in reverse order. A test adds objects, calls Render, which draws and then copies
 * the frame into pixels, and judges the result through Pixel, PixelAt or CountWhere. Those read
 * the stored copy, so a change to the scene shows up in them only after another Render, while
 * ScreenOf and PixelAt place a point with the camera as it is now.
 */
#include "render_fixture.h"

#include "engine/render/png_file.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/text/register.h"
#include "engine/ui/register.h"
#include "engine/render/register.h"
#include "xvfb.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine::testing_support {

void RenderTest::SetUp() {
  REQUIRE_XVFB();
  Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
  RegisterRenderAssets();
  RegisterTextAssets();
  const char* profile = std::getenv("LONGSHOT_TEST_GL");
  // Anything but the exact word core, an unset variable included, means OpenGL ES.
  expectEs = !(profile && std::string_view(profile) == "core");

  platform::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.resizable = false;
  options.desktopGl = !expectEs;
  window = platform::Window::Open(options);
  ASSERT_NE(window, nullptr) << "no window on the test's X server";
  ASSERT_EQ(window->es(), expectEs);
  renderer = std::make_unique<gl::FrameRenderer>();
  ASSERT_TRUE(renderer->valid());
  frame = std::make_unique<gl::Offscreen>(renderer->device(), kWidth, kHeight);
  ASSERT_TRUE(frame->complete());

  world = std::make_unique<World>();
  // The world's screen has the size of the frame, so the camera's screen points can be used
  // directly as pixel positions.
  world->application().SetScreenSize(kWidth, kHeight);
  camera = world->CreateObject(Camera::kMainCameraName)->AddComponent<Camera>();
  camera->backgroundColor = {0.1f, 0.1f, 0.3f, 1.0f};
}

void RenderTest::TearDown() {
  // The world goes first, while the GL context it was drawn with still exists; camera and canvas
  // point into it and are not valid afterwards.
  world.reset();
  frame.reset();
  renderer.reset();
  window.reset();
  Resources::ClearCache();
}

void RenderTest::Render(bool consumeRequests) {
  renderer->Render(*world, frame->target(), consumeRequests);
  pixels = gl::ReadPixels(renderer->device(), frame->target());
}

Rgba RenderTest::Pixel(int x, int y) const {
  // Outside the frame, or before the first Render, each channel is -1, a value no 8-bit channel
  // can have.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || pixels.empty()) return {-1, -1, -1, -1};
  // Pixel (70, 45) starts at byte (45 * 360 + 70) * 4 = 65080.
  const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

glm::ivec2 RenderTest::ScreenOf(glm::vec3 world_point) const {
  const glm::vec3 screen = camera->WorldToScreenPoint(world_point);
  // The casts drop the fraction, so 179.9 falls in pixel 179.
  return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

Rgba RenderTest::PixelAt(glm::vec3 world_point) const {
  const glm::ivec2 at = ScreenOf(world_point);
  return Pixel(at.x, at.y);
}

// Counts over x0 to x1 and y0 to y1 with the upper ends left out: 20, 560 to 340, 620 covers 320 *
// 60 pixels. Positions off the frame still reach the test function, as -1 values.
int RenderTest::CountWhere(int x0, int y0, int x1, int y1, bool (*test)(const Rgba&)) const {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(Pixel(x, y))) ++count;
  return count;
}

std::string RenderTest::ArtifactPath(const std::string& name) {
  std::filesystem::create_directories(LONGSHOT_ARTIFACTS);
  const char* profile = std::getenv("LONGSHOT_TEST_GL");
  // Makes the same choice as SetUp, so pictures from the two GL profiles get different names and
  // do not overwrite each other.
  const std::string suffix = profile && std::string_view(profile) == "core" ? "_core" : "_es";
  return (std::filesystem::path(LONGSHOT_ARTIFACTS) / (name + suffix + ".png")).string();
}

void RenderTest::SaveArtifact(const std::string& name) const {
  EXPECT_TRUE(engine::WritePng(ArtifactPath(name), kWidth, kHeight, pixels));
}

SceneObject* RenderTest::Object(const std::string& name, glm::vec3 position, int layer) {
  SceneObject* object = world->CreateObject(name);
  object->transform().SetPosition(position);
  object->SetLayer(layer);
  return object;
}

std::shared_ptr<Material> RenderTest::MakeMaterial(const std::string& shader, Color color,
                                                   std::shared_ptr<Texture> texture) {
  // Each call makes a new material, so a test can change one without touching another object's.
  auto material = std::make_shared<Material>();
  material->shader = shader;
  material->color = color;
  material->mainTexture = std::move(texture);
  return material;
}

}  // namespace engine::testing_support
