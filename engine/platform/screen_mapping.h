// Screen mapping: how the engine's screen (pixels, origin bottom-left, y up) sits in the window.
//
// Plain values, no SDL. The window reports positions in points with the origin at the top-left;
// the drawable is the window's surface in pixels (larger than the points on high-DPI displays).
// Normally the engine's screen is the drawable. After a full-screen resolution request the screen
// keeps the requested size and is drawn scaled to fit the drawable, centred, aspect kept (the
// bars outside stay black); pointer positions are mapped back into that screen.
#pragma once

#include <glm/vec2.hpp>

namespace engine::platform {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // origin bottom-left
  bool operator==(const PixelRect&) const = default;
};

class ScreenMapping {
 public:
  ScreenMapping() = default;
  // windowPoints and drawablePixels must be positive; a logical size of 0 means "the drawable".
  ScreenMapping(glm::ivec2 windowPoints, glm::ivec2 drawablePixels, glm::ivec2 logicalPixels = {0, 0});

  glm::ivec2 windowPoints() const { return window_; }
  glm::ivec2 drawablePixels() const { return drawable_; }
  // The engine's screen size.
  glm::ivec2 screenPixels() const { return logical_.x > 0 ? logical_ : drawable_; }
  bool scaled() const { return screenPixels() != drawable_; }
  // Where the screen is drawn inside the drawable.
  PixelRect contentRect() const { return content_; }

  // A mouse position in window points (origin top-left) → screen pixels (origin bottom-left).
  // Points in the bars map outside 0..size; the input keeps them as they are.
  glm::vec2 FromWindowPoint(glm::vec2 point) const;
  // A touch position normalised to the window (0..1, origin top-left) → screen pixels.
  glm::vec2 FromNormalisedTouch(glm::vec2 normalised) const;

 private:
  glm::vec2 FromDrawable(glm::vec2 drawableTopLeft) const;

  glm::ivec2 window_{1, 1};
  glm::ivec2 drawable_{1, 1};
  glm::ivec2 logical_{0, 0};
  PixelRect content_{0, 0, 1, 1};
};

}  // namespace engine::platform
