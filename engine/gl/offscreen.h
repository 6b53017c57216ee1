// Offscreen: a framebuffer with its own colour and 24-bit depth storage, for frames that do not
// go straight to the window (screenshots at a super-size, a screen drawn at a fixed resolution
// and scaled to the window).
//
// Contract: made and destroyed with a Device's context current. Resize keeps the object and
// replaces the storage when the size changes. ReadPixels returns RGBA8, bottom row first.
#pragma once

#include "engine/gl/gl_api.h"

#include <cstdint>
#include <vector>

#include "engine/gl/gpu_resources.h"

namespace engine::gl {

class Offscreen {
 public:
  Offscreen(Device& device, int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool complete() const { return complete_; }
  void Resize(int width, int height);
  RenderTarget target() const { return {framebuffer_, width_, height_}; }

 private:
  Device* device_;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool complete_ = false;
};

// The pixels of a target (RGBA8, bottom row first).
std::vector<std::uint8_t> ReadPixels(Device& device, const RenderTarget& target);

// Copies source onto a rectangle of destination, scaled with linear filtering.
void Blit(Device& device, const RenderTarget& source, const RenderTarget& destination, int x, int y, int width,
          int height);

}  // namespace engine::gl
