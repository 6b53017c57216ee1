/*
 * Cuts a pixel rectangle out of a texture and turns it into texture coordinates. Both the
 * whole-texture Create and FromJson end in the longer Create, which clips the rect first and then
 * the border, so the border it stores fits the rect it stores. FromJson reads a description into a
 * SpriteFile, settles on a texture and rect, and passes them on. The coordinate methods divide by
 * the texture's size at each call, while the rect stays in pixels.
 */
#include "engine/render/sprite.h"

#include "engine/render/asset_json.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  if (!texture) return nullptr;
  // The size must be read before the move below empties the pointer.
  Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // The far edge is clamped from x0 up, so the width is never negative. On a 64-pixel texture,
  // 50..80 becomes 50..64 and 70..90 becomes the empty 64..64.
  float x0 = std::clamp(rect.xMin(), 0.0f, tw), x1 = std::clamp(rect.xMax(), x0, tw);
  float y0 = std::clamp(rect.yMin(), 0.0f, th), y1 = std::clamp(rect.yMax(), y0, th);
  sprite->rect = Rect::MinMax(x0, y0, x1, y1);
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  // Opposite insets may not overlap: left + right <= width, bottom + top <= height.
  glm::vec4 b = glm::max(border, glm::vec4(0));
  const float w = sprite->rect.width, h = sprite->rect.height;
  // Left and bottom are served first and the opposite side gets what remains: with width 10, left
  // 8 and right 6 become 8 and 2.
  b.x = std::min(b.x, w);
  b.z = std::min(b.z, w - b.x);
  b.y = std::min(b.y, h);
  b.w = std::min(b.w, h - b.y);
  sprite->border = b;
  sprite->texture = std::move(texture);
  return sprite;
}

glm::vec4 Sprite::uv() const {
  if (!texture) return {0, 0, 1, 1};
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  return {rect.xMin() / tw, rect.yMin() / th, rect.xMax() / tw, rect.yMax() / th};
}

glm::vec4 Sprite::innerUv() const {
  if (!texture) return {0, 0, 1, 1};
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // Far insets are subtracted: in a texture 100 wide, a rect from 20 to 60 with left 5 and right
  // 10 gives 0.25 and 0.5.
  return {(rect.xMin() + border.x) / tw, (rect.yMin() + border.y) / th, (rect.xMax() - border.z) / tw,
          (rect.yMax() - border.w) / th};
}

namespace {

// The authored shape of a .sprite.json file.
struct SpriteFile {
  std::shared_ptr<Texture> texture;
  // FromJson tests for the key itself, not for this -1.
  glm::vec4 rect{-1};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 border{0};
  float pixelsPerUnit = 100;
  void Fields(FieldVisitor& v) {
    v.Field("texture", texture);
    v.Field("rect", rect);
    v.Field("pivot", pivot);
    v.Field("border", border);
    v.Field("pixelsPerUnit", pixelsPerUnit);
  }
};

}  // namespace

std::shared_ptr<Sprite> Sprite::FromJson(const Json& description, const std::string& defaultTexturePath,
                                         std::string* error, const std::string& fileName) {
  render_detail::AssetLoadContext context(fileName);
  SpriteFile file;
  FieldTraits<SpriteFile>::Load(context, description, file);
  // The default applies only when the key is absent, so a named texture that fails to load is not
  // silently replaced.
  if (!file.texture && !description.contains("texture")) file.texture = Resources::Load<Texture>(defaultTexturePath);
  if (!file.texture && context.errors.empty()) context.Error("no texture '" + defaultTexturePath + "'");
  if (error)
    for (const auto& e : context.errors) *error += (error->empty() ? "" : "\n") + e;
  if (!file.texture || !context.errors.empty()) return nullptr;
  Rect rect{0, 0, static_cast<float>(file.texture->width()), static_cast<float>(file.texture->height())};
  if (description.contains("rect")) rect = {file.rect.x, file.rect.y, file.rect.z, file.rect.w};
  return Create(std::move(file.texture), rect, file.pivot, file.pixelsPerUnit, file.border);
}

}  // namespace engine
