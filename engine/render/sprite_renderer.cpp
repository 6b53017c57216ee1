/*
 * Exposes the renderer's authored fields and computes the sprite's quad around its pivot, applying
 * flips to positions and texture coordinates alike.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("flipX", flipX);
  v.Field("flipY", flipY);
}

std::array<SpriteRenderer::Corner, 4> SpriteRenderer::LocalQuad() const {
  std::array<Corner, 4> quad{};
  if (!sprite) return quad;
  const glm::vec2 size = sprite->worldSize();
  // With size 2 and pivot 0.25 on an axis, the quad spans -0.5 to 1.5; flipped, it spans -1.5 to
  // 0.5.
  const glm::vec2 lo = -sprite->pivot * size, hi = lo + size;
  glm::vec4 uv = sprite->uv();
  if (flipX) std::swap(uv.x, uv.z);
  if (flipY) std::swap(uv.y, uv.w);
  // Flipping mirrors about the pivot: the quad mirrors too, not only the texture.
  const float x0 = flipX ? -hi.x : lo.x, x1 = flipX ? -lo.x : hi.x;
  const float y0 = flipY ? -hi.y : lo.y, y1 = flipY ? -lo.y : hi.y;
  quad[0] = {{x0, y0, 0}, {uv.x, uv.y}};
  quad[1] = {{x1, y0, 0}, {uv.z, uv.y}};
  quad[2] = {{x0, y1, 0}, {uv.x, uv.w}};
  quad[3] = {{x1, y1, 0}, {uv.z, uv.w}};
  return quad;
}

}  // namespace engine
