// Canvas: an RGBA picture drawn in code, for the textures made at build time.
//
// Pixels are straight-alpha floats, stored top row first; drawing coordinates are pixels with
// (0, 0) the top-left corner of the picture and pixel (x, y) centred on (x + 0.5, y + 0.5).
// Shapes are signed-distance functions (negative inside, in pixels); Fill blends a colour over
// the picture with one pixel of anti-aliasing at the edge, so every outline is crisp at the
// size it is drawn. Save writes a PNG through the engine's writer (textures are read with
// v = 0 at the bottom, which is the PNG's last row). Single-threaded; no global state.
#pragma once

#include <glm/vec2.hpp>
#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <vector>

namespace make_textures {

using Rgba = glm::vec4;   // straight alpha, 0..1
using Shape = std::function<float(glm::vec2)>;   // signed distance in pixels, negative inside
using Paint = std::function<Rgba(glm::vec2)>;    // colour at a point

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = Rgba(0));

  int width() const { return width_; }
  int height() const { return height_; }

  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba color);
  // Blends color × coverage over the pixel ("over", straight alpha).
  void Blend(int x, int y, Rgba color, float coverage = 1.0f);

  // Blends the colour (or paint) over every pixel the shape covers, edges anti-aliased.
  void Fill(const Shape& shape, Rgba color);
  void Fill(const Shape& shape, const Paint& paint);
  // Draws another canvas with its top-left corner at (x, y), blended over.
  void Draw(const Canvas& picture, int x, int y, Rgba tint = Rgba(1));

  // Writes a PNG; false (with the reason on stderr) when the file cannot be written.
  bool Save(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
};

// Signed-distance shapes, in pixels.
namespace shape {
Shape Circle(glm::vec2 centre, float radius);
Shape Ring(glm::vec2 centre, float radius, float halfWidth);
Shape RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius);
Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth);   // a capsule
Shape Polygon(std::vector<glm::vec2> points);               // any simple polygon
Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// A five-pointed star pointing up; inner radius as a share of the outer.
Shape Star(glm::vec2 centre, float outerRadius, float innerShare = 0.5f);
}  // namespace shape

// Paints.
Paint VerticalGradient(float top, Rgba topColor, float bottom, Rgba bottomColor);
Paint RadialGradient(glm::vec2 centre, float radius, Rgba inner, Rgba outer);

// A colour from 0..255 components.
constexpr Rgba Rgb255(int r, int g, int b, float alpha = 1.0f) {
  return Rgba(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, alpha);
}

}  // namespace make_textures
