// Rect: an axis-aligned rectangle given by its lower-left corner and its size.
//
// Plain value. The unit is the caller's: pixels for sprite regions (origin at the texture's
// bottom-left), normalised 0..1 for camera viewports. y grows upwards. In data: [x, y, w, h].
#pragma once

#include "engine/scene/fields.h"

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Rect&) const = default;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges inclusive, so a point on the border of two adjacent rects is inside both.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }
};

template <>
struct FieldTraits<Rect> : PlainFieldTraits<Rect> {
  static void Load(LoadContext& c, const Json& j, Rect& v) {
    float f[4];
    if (fields_detail::ReadFloats(c, j, f, 4)) v = {f[0], f[1], f[2], f[3]};
  }
  static Json Dump(DumpContext&, const Rect& v) {
    const float f[4] = {v.x, v.y, v.width, v.height};
    return fields_detail::Floats(f, 4);
  }
};

}  // namespace engine
