/*
 * Measures the pixels of a frame inside rectangles and compares colours, so that tests can judge a
 * picture by numbers. The rectangle measurements clip first and then read through At, so a
 * rectangle partly outside the picture is judged by the part inside, and one wholly outside gives
 * 0.
 */
#include "tests/game/pictures/picture.h"

#include <fmt/format.h>

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace game::testing {

// max is exclusive, hence the 1: centre (10.4, 20.6) with half size 4 rounds to (10, 21) and gives
// (6, 17) to (15, 26), 9 pixels each way.
PixelRect PixelRect::Around(glm::vec2 centre, int halfSize) {
  const glm::ivec2 c(static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y)));
  return {c - halfSize, c + halfSize + 1};
}

Picture::Picture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {}

PixelRect Picture::Clip(PixelRect rect) const {
  rect.min = glm::clamp(rect.min, glm::ivec2(0), glm::ivec2(width_, height_));
  // Clamping against the min already clipped turns an inverted rectangle into an empty one, so its
  // area is never negative.
  rect.max = glm::clamp(rect.max, rect.min, glm::ivec2(width_, height_));
  return rect;
}

Rgb Picture::At(int x, int y) const {
  // No stored pixel can be -1, so a caller can tell outside from black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {rgba_[at], rgba_[at + 1], rgba_[at + 2]};
}

double Picture::Share(PixelRect rect, const std::function<bool(Rgb)>& test) const {
  rect = Clip(rect);
  if (rect.area() <= 0) return 0;
  int hits = 0;
  for (int y = rect.min.y; y < rect.max.y; ++y)
    for (int x = rect.min.x; x < rect.max.x; ++x)
      if (test(At(x, y))) ++hits;
  return static_cast<double>(hits) / rect.area();
}

double Picture::MeanLuminance(PixelRect rect) const {
  rect = Clip(rect);
  if (rect.area() <= 0) return 0;
  double sum = 0;
  for (int y = rect.min.y; y < rect.max.y; ++y)
    for (int x = rect.min.x; x < rect.max.x; ++x) sum += Luminance(At(x, y));
  return sum / rect.area();
}

int Picture::DistinctColours(PixelRect rect) const {
  rect = Clip(rect);
  std::unordered_set<int> seen;
  for (int y = rect.min.y; y < rect.max.y; ++y)
    for (int x = rect.min.x; x < rect.max.x; ++x) {
      const Rgb c = At(x, y);
      // Packs the top four bits of each channel into one key: (200, 100, 50) gives 12, 6, 3, or
      // 0xC63. Slight shading within a step of 16 adds no colour.
      seen.insert(((c.r >> 4) << 8) | ((c.g >> 4) << 4) | (c.b >> 4));
    }
  return static_cast<int>(seen.size());
}

double Luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

int ColourDistance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Dividing by the largest channel removes the brightness: (200, 100, 50) and (100, 50, 25) both
// become (1, 0.5, 0.25). With a peak below 40 a step of one or two would shift these ratios too
// much, so the plain difference decides.
bool SamePaint(Rgb a, Rgb b, double tolerance) {
  const int peakA = std::max({a.r, a.g, a.b}), peakB = std::max({b.r, b.g, b.b});
  if (peakA < 40 || peakB < 40) return ColourDistance(a, b) < 40;
  const auto unit = [](int channel, int peak) { return static_cast<double>(channel) / peak; };
  return std::abs(unit(a.r, peakA) - unit(b.r, peakB)) <= tolerance &&
         std::abs(unit(a.g, peakA) - unit(b.g, peakB)) <= tolerance &&
         std::abs(unit(a.b, peakA) - unit(b.b, peakB)) <= tolerance;
}

std::string Describe(Rgb c) {
  // fmt rather than operator+: GCC 12 reports a false -Wrestrict on the concatenation at -O3.
  return fmt::format("({}, {}, {})", c.r, c.g, c.b);
}

}  // namespace game::testing
