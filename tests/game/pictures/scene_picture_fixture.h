// The scene picture fixture: a hidden 1080×1920 window with a GL context under the test's own
// Xvfb (the engine's render-test server, tests/engine/gl/render/xvfb.h), a frame renderer and an
// offscreen frame of the same size, over the real game scene run by GameSceneDriver.
//
// The scene is stepped headless (no render callback) and drawn only when a test takes a
// picture, so a whole level costs a handful of frames of software GL. Pictures are saved as
// <build>/artifacts/<name>.png. Screen positions are pixels, origin bottom-left.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/platform/window.h"
#include "tests/game/pictures/driver/game_scene_driver.h"
#include "tests/game/pictures/picture.h"

namespace engine {
class RectTransform;
}

namespace game::testing {

class ScenePictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  void SetUp() override;
  void TearDown() override;

  // Boots Scene01 on the level (asserting it loads).
  void Boot(LevelChoice level);
  // Draws the current frame, keeps its pixels and saves them as artifacts/<name>.png.
  const Picture& Take(const std::string& name);
  // Draws without saving (a reference frame).
  Picture Draw();

  // The screen rectangle of a UI rect (its world corners are screen pixels).
  static PixelRect ScreenRectOf(engine::RectTransform& rect);
  glm::vec2 screenCentre() const { return {kWidth * 0.5f, kHeight * 0.5f}; }

  GameSceneDriver& driver() { return *driver_; }
  Picture picture;

 private:
  std::unique_ptr<GameSceneDriver> driver_;
  std::unique_ptr<engine::platform::Window> window_;
  std::unique_ptr<engine::gl::FrameRenderer> renderer_;
  std::unique_ptr<engine::gl::Offscreen> frame_;
};

}  // namespace game::testing
