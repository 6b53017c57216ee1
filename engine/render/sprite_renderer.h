// SpriteRenderer: draws a sprite as a quad in its object's x–y plane, facing −z.
//
// The quad is sprite->worldSize() large with the sprite's pivot at the object's origin, tinted
// by color (multiplied with the texture); flipX / flipY mirror the picture about the pivot.
// Without a material the backend uses its default sprite shader (alpha-blended). Sprite
// renderers sort by sortingOrder among themselves (renderer.h).
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

#include <glm/vec4.hpp>

#include <array>
#include <memory>

namespace engine {

class SpriteRenderer : public Renderer {
  LONGSHOT_COMPONENT(SpriteRenderer)

 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void Fields(FieldVisitor& v) override;

  // Corners in the object's local space: bottom-left, bottom-right, top-left, top-right (before
  // flipping), with the texture coordinates each shows after flipping. Empty size without a sprite.
  struct Corner {
    glm::vec3 position;
    glm::vec2 uv;
  };
  std::array<Corner, 4> LocalQuad() const;
};

}  // namespace engine
