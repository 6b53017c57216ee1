/*
 * Sets up a window, renderer and offscreen frame for each test, boots the game scene on request
 * and reads rendered frames back as pictures. Boot must come before any drawing, because Draw
 * renders the driver's world. Take adds a PNG file to what Draw does and keeps the result in the
 * fixture.
 */
#include "tests/game/pictures/scene_picture_fixture.h"

#include "engine/gl/screenshot.h"
#include "engine/render/png_file.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/gl/render/xvfb.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game::testing {
namespace {

// GoogleTest takes ownership of the environment and sets it up before the first test, so it must
// not be deleted here.
auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new engine::testing_support::XvfbEnvironment);

}  // namespace

void ScenePictureTest::SetUp() {
  engine::platform::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.resizable = false;
  window_ = engine::platform::Window::Open(options);
  ASSERT_NE(window_, nullptr) << "no window on the test's X server";
  renderer_ = std::make_unique<engine::gl::FrameRenderer>();
  ASSERT_TRUE(renderer_->valid());
  frame_ = std::make_unique<engine::gl::Offscreen>(renderer_->device(), kWidth, kHeight);
  ASSERT_TRUE(frame_->complete());
  driver_ = std::make_unique<GameSceneDriver>();
}

void ScenePictureTest::TearDown() {
  driver_.reset();   // the world goes before the GL objects it was drawn with
  // The frame was built on the renderer's device, so it goes before the renderer; the window goes
  // last.
  frame_.reset();
  renderer_.reset();
  window_.reset();
}

void ScenePictureTest::Boot(LevelChoice level) {
  ASSERT_TRUE(driver_->Boot(level)) << driver_->error();
  driver_->world().application().SetScreenSize(kWidth, kHeight);
}

Picture ScenePictureTest::Draw() {
  renderer_->Render(driver_->world(), frame_->target());
  return Picture(kWidth, kHeight, engine::gl::ReadPixels(renderer_->device(), frame_->target()));
}

const Picture& ScenePictureTest::Take(const std::string& name) {
  // Each call overwrites the same member, so a reference from an earlier Take then shows the new
  // picture. Copy it to compare two.
  picture = Draw();
  std::filesystem::create_directories(LONGSHOT_ARTIFACTS);
  const auto file = std::filesystem::path(LONGSHOT_ARTIFACTS) / (name + ".png");
  EXPECT_TRUE(engine::WritePng(file, kWidth, kHeight, picture.rgba())) << file;
  return picture;
}

PixelRect ScenePictureTest::ScreenRectOf(engine::RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  glm::vec2 low(corners[0]), high(corners[0]);
  for (const auto& c : corners) {
    low = glm::min(low, glm::vec2(c));
    high = glm::max(high, glm::vec2(c));
  }
  // Rounds outwards so that partly covered pixels count: 10.3 to 20.2 becomes 10 to 21.
  return {glm::ivec2(glm::floor(low)), glm::ivec2(glm::ceil(high))};
}

}  // namespace game::testing
