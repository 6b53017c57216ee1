// The rendering fixture: a hidden window with a GL context under the test's Xvfb, a renderer,
// and a world with a small scene drawn into an offscreen frame of kWidth × kHeight pixels.
// LONGSHOT_TEST_GL=core takes the desktop GL 3.3 core context instead of OpenGL ES 3.0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/world.h"

namespace engine::testing_support {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  void SetUp() override;
  void TearDown() override;

  // Draws a frame into the offscreen target and keeps its pixels.
  void Render(bool consumeRequests = true);
  Rgba Pixel(int x, int y) const;                 // origin bottom-left
  Rgba PixelAt(glm::vec3 world) const;            // where the main camera sees a world point
  glm::ivec2 ScreenOf(glm::vec3 world) const;
  // Saves the last frame as artifacts/<name>.png.
  void SaveArtifact(const std::string& name) const;
  static std::string ArtifactPath(const std::string& name);

  SceneObject* Object(const std::string& name, glm::vec3 position, int layer = 0);
  static std::shared_ptr<Material> MakeMaterial(const std::string& shader, Color color,
                                                std::shared_ptr<Texture> texture = nullptr);

  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<gl::FrameRenderer> renderer;
  std::unique_ptr<gl::Offscreen> frame;
  std::vector<std::uint8_t> pixels;
  bool expectEs = true;
};

}  // namespace engine::testing_support
