// PictureTaker: what a picture test needs to draw a world and judge the frame — a hidden window
// of a fixed size with its GL context (under the test's Xvfb, xvfb.h), a frame renderer, and an
// offscreen frame of the size the world settles on.
//
// Order: Open (before anything is drawn), Frame (once the world's screen size is known; start-up
// may scale a wide screen down), then Draw or Take as often as wanted, and Close after the world
// is gone (the GL objects the world was drawn with die before the context). Take saves the frame
// as <artifacts>/<name>.png. Pixels are RGBA8, rows bottom first; positions are screen pixels,
// origin bottom-left, as UI rects' world corners are.
#pragma once

#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/platform/window.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
class RectTransform;
class World;
}  // namespace engine

namespace engine::testing_support {

class PictureTaker {
 public:
  // False, with a test failure saying why, when no window or renderer can be made.
  bool Open(int windowWidth, int windowHeight);
  bool Frame(int width, int height);
  // Frame at the world's screen size.
  bool FrameFor(World& world);
  void Draw(World& world);
  // Draws and saves; a file that cannot be written fails the test.
  void Take(World& world, const std::string& name);
  void Close();

  // The colour (0..1) at a pixel, clamped to the frame.
  glm::vec3 ColourAt(glm::vec2 point) const;
  // The colour at a share of a UI rect's width and height.
  glm::vec3 ColourIn(RectTransform& rect, glm::vec2 share) const;
  glm::vec3 ColourIn(const Component& on, glm::vec2 share) const;
  // The rect lies on the frame (a pixel of slack).
  bool OnScreen(RectTransform& rect) const;
  bool OnScreen(const Component& on) const;

  gl::FrameRenderer& renderer() { return *renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  static std::filesystem::path ArtifactFile(const std::string& name);

 private:
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<gl::FrameRenderer> renderer_;
  std::unique_ptr<gl::Offscreen> frame_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine::testing_support
