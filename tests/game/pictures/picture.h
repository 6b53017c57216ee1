// Picture: one frame read back from the renderer (RGBA8, rows bottom first, origin bottom-left),
// with the few measurements the scene picture tests judge it by. Plain data; no GL.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Pixel rectangle [min, max), clipped to the picture where measured.
struct PixelRect {
  glm::ivec2 min{0}, max{0};
  static PixelRect Around(glm::vec2 centre, int halfSize);
  int area() const { return (max.x - min.x) * (max.y - min.y); }
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return rgba_.empty(); }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  PixelRect whole() const { return {{0, 0}, {width_, height_}}; }

  Rgb At(int x, int y) const;
  // Share (0..1) of the pixels of `rect` for which `test` holds.
  double Share(PixelRect rect, const std::function<bool(Rgb)>& test) const;
  double MeanLuminance(PixelRect rect) const;
  // How many different colours (quantised to 4 bits a channel) the rect holds: a flat fill has 1.
  int DistinctColours(PixelRect rect) const;

 private:
  PixelRect Clip(PixelRect rect) const;

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

double Luminance(Rgb c);
// Largest channel difference.
int ColourDistance(Rgb a, Rgb b);
// The same hue family: both colours scaled to unit brightness lie within `tolerance` (0..1) a
// channel, so a lit and a shaded face of one paint compare equal. Near-black compares by distance.
bool SamePaint(Rgb a, Rgb b, double tolerance = 0.12);
std::string Describe(Rgb c);

}  // namespace game::testing
