// UI draw list: what a renderer needs to draw the canvases of a frame, in drawing order.
//
// Canvas::CollectAll(list) fills it (renderers call it in the render phase; tests call it to see
// what would be drawn). Every item is a set of triangles in screen pixels (origin bottom-left,
// y up) with texture coordinates, one colour (the graphic's colour times its tint; vertices carry
// no colour), an optional texture and material, and an optional clip rectangle in screen pixels
// (from the RectMask2D / Mask ancestors, axis-aligned). Draw items in order, each over the last,
// with alpha blending and without face culling (quads wind clockwise, radial fills either way).
//
// Effects (Shadow, Outline) are extra passes of the same triangles, shifted by `offset` pixels
// and drawn in `color` before the item itself.
// Text items have one quad per run of glyphs from one face (4 vertices: bottom-left, top-left,
// top-right, bottom-right; uv (0,0) bottom-left to (1,1) top-right); a renderer rasterises
// textQuads[i].text with the face at pixelSize and maps the image onto the quad.
//
// Pointers and views stay valid until the UI state changes (the next frame's components run);
// consume the list in the same render phase. Clear() keeps capacity, so a steady frame does not
// allocate.
#pragma once

#include "engine/render/rect.h"
#include "engine/scene/fields.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Font;
class Graphic;
class Material;
class Texture;

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
};

struct UiEffectPass {
  glm::vec2 offset{0.0f};
  Color color;
};

struct UiTextQuad {
  std::string_view text;  // UTF-8 of one run
  const Font* font = nullptr;
  int face = 0;           // Font::faces() index
  int pixelSize = 0;      // font size × the graphic's scale to screen pixels, rounded
  std::uint32_t firstVertex = 0;
};

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  int order = 0;  // position over all canvases, 0 first
  Color color;
  const Texture* texture = nullptr;    // null: untextured (white)
  const Material* material = nullptr;  // null: the default UI material
  std::uint32_t firstIndex = 0, indexCount = 0;  // triangles, indices into UiDrawList::vertices
  std::uint32_t firstEffect = 0, effectCount = 0;
  std::uint32_t firstTextQuad = 0, textQuadCount = 0;
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiEffectPass> effects;
  std::vector<UiTextQuad> textQuads;
  std::vector<UiDrawItem> items;

  void Clear() {
    vertices.clear();
    indices.clear();
    effects.clear();
    textQuads.clear();
    items.clear();
  }
};

// A graphic's geometry in its own rect space (see RectTransform::rect()), before it is placed
// on the screen. Text graphics add one entry per glyph run.
struct UiMesh {
  struct TextRun {
    std::string_view text;
    const Font* font = nullptr;
    int face = 0;
    int fontSize = 0;
    std::uint32_t firstVertex = 0;
  };
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<TextRun> text;

  void Clear() {
    vertices.clear();
    indices.clear();
    text.clear();
  }
  // Appends a quad from (x0, y0) to (x1, y1) with uv (u0, v0) to (u1, v1); returns its first vertex.
  std::uint32_t AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax);
};

}  // namespace engine
