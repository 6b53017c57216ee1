// Sprites: a region of a texture drawn as a picture (UI images, sprite renderers).
//
// A Sprite is an Asset loaded by path with Resources::Load<Sprite>("UI/Button"): either a
// "<path>.sprite.json" description
//   { "texture": "UI/Atlas", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//     "border": [left, bottom, right, top], "pixelsPerUnit": 100 }
// (every key optional; "texture" defaults to the same path, "rect" to the whole texture), or a
// plain .png/.jpg at the path, taken whole. Rects and borders are pixels with the origin at the
// texture's bottom-left; the pivot is normalised within the rect. A sprite shares its texture.
#pragma once

#include "engine/render/rect.h"
#include "engine/render/texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

class Sprite : public Asset {
 public:
  std::shared_ptr<Texture> texture;
  Rect rect;                      // pixels in the texture
  glm::vec2 pivot{0.5f, 0.5f};    // 0..1 within rect
  glm::vec4 border{0};            // nine-slice insets in pixels: left, bottom, right, top
  float pixelsPerUnit = 100;

  // The whole texture, pivot at the centre. Null texture gives null.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
  // A region; the rect is clipped to the texture and the border to the rect.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100, glm::vec4 border = glm::vec4(0));

  // Size in pixels (what "set native size" gives a UI image).
  glm::vec2 nativeSize() const { return rect.size(); }
  // Size in world units when drawn by a sprite renderer.
  glm::vec2 worldSize() const { return pixelsPerUnit > 0 ? rect.size() / pixelsPerUnit : glm::vec2(0); }
  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  // Texture coordinates of the rect: (u0, v0, u1, v1), bottom-left to top-right.
  glm::vec4 uv() const;
  // Texture coordinates of the nine-slice inner rect (rect shrunk by the border).
  glm::vec4 innerUv() const;

  // Builds from a description (see the header comment). Any error (unknown key, wrong type,
  // missing texture) gives null with the reasons, one per line, in *error.
  static std::shared_ptr<Sprite> FromJson(const Json& description, const std::string& defaultTexturePath,
                                          std::string* error = nullptr, const std::string& fileName = "sprite");
};

}  // namespace engine
