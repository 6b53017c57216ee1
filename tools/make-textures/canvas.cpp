/*
 * Rasterises distance functions into a pixel buffer and writes it out as a PNG. Fill samples a
 * Shape at each pixel centre, turns the distance into coverage and passes the Paint's colour to
 * Blend; Draw sends another canvas through the same Blend, so later calls land on top of earlier
 * ones. Blend drops pixels outside the picture, so drawing may run over the edges. The shape and
 * paint functions return closures holding their own copies of the parameters, so they can be
 * nested and outlive the arguments.
 */
#include "canvas.h"

#include "engine/render/png_file.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <utility>

namespace make_textures {

// pixels_ is sized from the clamped members, so width_ and height_ must stay declared before it. A
// size of zero or less becomes 1.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Rgba Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba(0);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, Rgba color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Canvas::Blend(int x, int y, Rgba color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const float a = std::clamp(color.w * coverage, 0.0f, 1.0f);
  // Returning here also keeps outA above zero for the division below.
  if (a <= 0.0f) return;
  const float outA = a + d.w * (1.0f - a);
  // Colours are weighted by alpha, then divided by the result's alpha to stay straight. White at
  // half coverage over a clear pixel gives 1 * 0.5 / 0.5 = 1 with alpha 0.5, so edges on a clear
  // background do not darken.
  const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(d) * d.w * (1.0f - a)) / outA;
  d = Rgba(rgb, outA);
}

void Canvas::Fill(const Shape& s, Rgba color) {
  Fill(s, [color](glm::vec2) { return color; });
}

void Canvas::Fill(const Shape& s, const Paint& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Distance -0.5 or less gives full coverage, 0 gives half, 0.5 or more gives none. This
      // needs shapes measured in pixels; a scaled distance would blur or harden the edge.
      const float coverage = std::clamp(0.5f - s(p), 0.0f, 1.0f);
      if (coverage > 0.0f) Blend(x, y, paint(p), coverage);
    }
}

void Canvas::Draw(const Canvas& picture, int x, int y, Rgba tint) {
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px) {
      const Rgba c = picture.At(px, py) * tint;
      Blend(x + px, y + py, c);
    }
}

bool Canvas::Save(const std::filesystem::path& file) const {
  // The engine's writer takes GL's order (bottom row first); ours is top first.
  std::vector<std::uint8_t> bytes(pixels_.size() * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Clamped first, because a value outside 0..1 would not fit the byte.
      const Rgba c = glm::clamp(At(x, y), Rgba(0), Rgba(1));
      std::uint8_t* out = &bytes[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
      for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
    }
  if (!engine::WritePng(file, width_, height_, bytes)) {
    std::fprintf(stderr, "make-textures: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

namespace shape {

Shape Circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Ring(glm::vec2 centre, float radius, float halfWidth) {
  return [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

Shape RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius) {
  return [=](glm::vec2 p) {
    // halfSize includes the rounded corners. With halfSize (10, 5), radius 2 and a point 12 to the
    // right of the centre, q is (4, -3) and the distance is 4 + 0 - 2 = 2.
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(cornerRadius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
  };
}

Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
  return [=](glm::vec2 p) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // h is the nearest point's share of the way from a to b. When both ends coincide it stays 0,
    // and the capsule becomes a circle.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - halfWidth;
  };
}

Shape Polygon(std::vector<glm::vec2> points) {
  return [v = std::move(points)](glm::vec2 p) {
    const std::size_t n = v.size();
    // Too few points for an area: the huge distance means nothing is covered.
    if (n < 3) return 1e9f;
    // d holds squared distances until the final square root.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const glm::vec2 e = v[j] - v[i], w = p - v[i];
      const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      // Crossing count of a ray along +x decides inside or out.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      // The y tests include one end of an edge and exclude the other, so a ray through a shared
      // vertex is not counted twice. Each crossing flips the sign, and an odd number leaves it
      // negative, inside.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
}

Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape from, Shape cut) {
  // Negating the cut swaps its inside and outside, so the maximum is negative only within from and
  // outside cut.
  return [from = std::move(from), cut = std::move(cut)](glm::vec2 p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Shape Star(glm::vec2 centre, float outerRadius, float innerShare) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? outerRadius : outerRadius * innerShare;
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
    // Picture y runs down: the first point is straight up.
    points.emplace_back(centre.x + r * std::sin(angle), centre.y - r * std::cos(angle));
  }
  return Polygon(std::move(points));
}

}  // namespace shape

Paint VerticalGradient(float top, Rgba topColor, float bottom, Rgba bottomColor) {
  return [=](glm::vec2 p) {
    // The guard avoids dividing by zero when both ends meet. From 10 to 30, y = 20 gives t = 0.5.
    const float t = bottom == top ? 0.0f : std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f);
    return glm::mix(topColor, bottomColor, t);
  };
}

Paint RadialGradient(glm::vec2 centre, float radius, Rgba inner, Rgba outer) {
  return [=](glm::vec2 p) {
    const float t = radius <= 0.0f ? 1.0f : std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f);
    return glm::mix(inner, outer, t);
  };
}

}  // namespace make_textures
