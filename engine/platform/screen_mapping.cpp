/*
 * Works out at construction where the screen sits in the drawable, then turns pointer positions
 * into screen pixels. Window points and normalised touches are first scaled to drawable pixels, so
 * both share the flip and unscaling in FromDrawable.
 */
#include "engine/platform/screen_mapping.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine::platform {

ScreenMapping::ScreenMapping(glm::ivec2 windowPoints, glm::ivec2 drawablePixels, glm::ivec2 logicalPixels)
    : window_(glm::max(windowPoints, glm::ivec2(1))),
      drawable_(glm::max(drawablePixels, glm::ivec2(1))),
      logical_(logicalPixels.x > 0 && logicalPixels.y > 0 ? logicalPixels : glm::ivec2(0)) {
  const glm::ivec2 screen = screenPixels();
  if (screen == drawable_) {
    content_ = {0, 0, drawable_.x, drawable_.y};
    return;
  }
  // The smaller ratio lets both sides fit: a 1000x500 screen in a 2000x2000 drawable scales by
  // min(2, 4) = 2 to 2000x1000, and content_ starts at (0, 500).
  const float scale = std::min(static_cast<float>(drawable_.x) / static_cast<float>(screen.x),
                               static_cast<float>(drawable_.y) / static_cast<float>(screen.y));
  const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.x) * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.y) * scale)));
  content_ = {(drawable_.x - width) / 2, (drawable_.y - height) / 2, width, height};
}

glm::vec2 ScreenMapping::FromDrawable(glm::vec2 drawableTopLeft) const {
  // Positions are pixel indices (the top row of an H-pixel screen is H - 1); through a scaled
  // screen a drawable pixel's centre maps to where that centre falls on the screen.
  const glm::vec2 bottomLeft(drawableTopLeft.x, static_cast<float>(drawable_.y) - 1.0f - drawableTopLeft.y);
  // Half a pixel is added to scale about pixel centres and taken off at the end; unscaled, the two
  // cancel and only the flip remains.
  const glm::vec2 centre = bottomLeft + 0.5f - glm::vec2(content_.x, content_.y);
  const glm::vec2 screen = glm::vec2(screenPixels());
  return centre * (screen / glm::vec2(content_.width, content_.height)) - 0.5f;
}

glm::vec2 ScreenMapping::FromWindowPoint(glm::vec2 point) const {
  return FromDrawable(point * (glm::vec2(drawable_) / glm::vec2(window_)));
}

glm::vec2 ScreenMapping::FromNormalisedTouch(glm::vec2 normalised) const {
  return FromDrawable(normalised * glm::vec2(drawable_));
}

}  // namespace engine::platform
