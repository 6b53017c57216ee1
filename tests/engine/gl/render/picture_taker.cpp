/*
 * Draws a world into an offscreen frame, copies the pixels back into memory and answers questions
 * about colours from that copy. Draw fills pixels_ and the colour lookups index it by width_ and
 * height_, so after a new Frame they need another Draw before they mean anything. The OnScreen
 * checks use the layout and the frame size alone and read no pixels.
 */
#include "tests/engine/gl/render/picture_taker.h"

#include "engine/render/png_file.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

namespace engine::testing_support {

bool PictureTaker::Open(int windowWidth, int windowHeight) {
  platform::WindowOptions options;
  options.width = windowWidth;
  options.height = windowHeight;
  options.hidden = true;
  options.resizable = false;
  window_ = platform::Window::Open(options);
  if (!window_) {
    // ADD_FAILURE marks the test as failed but does not leave it, so the false result is what
    // tells the caller to stop.
    ADD_FAILURE() << "no window on the test's X server";
    return false;
  }
  renderer_ = std::make_unique<gl::FrameRenderer>();
  if (!renderer_->valid()) {
    ADD_FAILURE() << "no frame renderer on the window's context";
    return false;
  }
  return true;
}

bool PictureTaker::Frame(int width, int height) {
  width_ = width;
  height_ = height;
  frame_ = std::make_unique<gl::Offscreen>(renderer_->device(), width_, height_);
  if (!frame_->complete()) {
    ADD_FAILURE() << "the offscreen frame of " << width << "x" << height << " is not complete";
    return false;
  }
  return true;
}

bool PictureTaker::FrameFor(World& world) {
  return Frame(world.application().screenWidth(), world.application().screenHeight());
}

void PictureTaker::Draw(World& world) {
  renderer_->Render(world, frame_->target());
  pixels_ = gl::ReadPixels(renderer_->device(), frame_->target());
}

std::filesystem::path PictureTaker::ArtifactFile(const std::string& name) {
  return std::filesystem::path(LONGSHOT_ARTIFACTS) / (name + ".png");
}

void PictureTaker::Take(World& world, const std::string& name) {
  Draw(world);
  const std::filesystem::path file = ArtifactFile(name);
  EXPECT_TRUE(WritePng(file, width_, height_, pixels_)) << file;
}

void PictureTaker::Close() {
  // The frame was made with the renderer's device, and both need the window's GL context, so they
  // go in the reverse of their making.
  frame_.reset();
  renderer_.reset();
  window_.reset();
}

glm::vec3 PictureTaker::ColourAt(glm::vec2 point) const {
  const int x = glm::clamp(static_cast<int>(point.x), 0, width_ - 1);
  const int y = glm::clamp(static_cast<int>(point.y), 0, height_ - 1);
  // Four bytes a pixel, row after row: in a frame 100 wide, point (3, 2) starts at byte (2 * 100 +
  // 3) * 4 = 812. The fourth byte, alpha, is left out of the result.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return glm::vec3(pixels_[i], pixels_[i + 1], pixels_[i + 2]) / 255.0f;
}

glm::vec3 PictureTaker::ColourIn(RectTransform& rect, glm::vec2 share) const {
  const auto c = rect.WorldCorners();
  // Corners 0 and 2 are the lower-left and upper-right ones; for a rect from x = 100 to 300 a
  // share of 0.25 reads at x = 150.
  return ColourAt({c[0].x + (c[2].x - c[0].x) * share.x, c[0].y + (c[2].y - c[0].y) * share.y});
}

glm::vec3 PictureTaker::ColourIn(const Component& on, glm::vec2 share) const {
  // The component's object must have a RectTransform, as the pointer is used without a check.
  return ColourIn(*on.gameObject()->GetComponent<RectTransform>(), share);
}

bool PictureTaker::OnScreen(RectTransform& rect) const {
  const auto c = rect.WorldCorners();
  return c[0].x >= -1 && c[0].y >= -1 && c[2].x <= static_cast<float>(width_) + 1 &&
         c[2].y <= static_cast<float>(height_) + 1;
}

bool PictureTaker::OnScreen(const Component& on) const {
  return OnScreen(*on.gameObject()->GetComponent<RectTransform>());
}

}  // namespace engine::testing_support
