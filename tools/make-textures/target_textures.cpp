// The ring target's texture and the bullet-hole mark.
//
// ring_atlas (512 × 512, v = 0 at the bottom): u 0–0.3 shades a ring segment across its width
// (v = 0 inner edge, 1 outer edge: white paper with a dark scoring line at the outer edge);
// u 0.3–0.4 is plain white and 0.4–0.5 clear; the right half holds the digits 1–32 in a 4 × 8 grid of 64-pixel
// cells, number n in row ceil(n / 4) from the bottom and column ((n − 1) mod 4) + 1 from u = 0.5.
// Everything is white so the ring mesh's vertex colours tint it; digit cells are clear around
// the glyphs so the ring shows through.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace make_textures {
namespace {

constexpr int kAtlasSize = 512;
constexpr int kCell = kAtlasSize / 8;   // 0.125 of the texture

Canvas RingAtlas(const Lettering& digits) {
  Canvas atlas(kAtlasSize, kAtlasSize, Rgba(1, 1, 1, 0));
  const int ringColumns = static_cast<int>(std::lround(kAtlasSize * 0.5));
  for (int y = 0; y < kAtlasSize; ++y) {
    // Picture row y is texture v = 1 − (y + 0.5) / size.
    const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(kAtlasSize);
    // A faint fall-off towards the outer edge, then the scoring line between rings.
    float shade = 1.0f - 0.05f * v * v;
    const float line = std::clamp((v - 0.935f) / 0.02f, 0.0f, 1.0f);
    shade = shade * (1.0f - line) + 0.18f * line;
    for (int x = 0; x < ringColumns; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(kAtlasSize);
      // Opaque a little past 0.3 so bilinear filtering at a segment's edge stays opaque; clear
      // before the digit cells so labels at u = 0.5 do not pick up a white seam.
      if (u <= 0.3f) atlas.Set(x, y, Rgba(shade, shade, shade, 1));
      else if (u <= 0.4f) atlas.Set(x, y, Rgba(1));
    }
  }
  // One size for every number, so 1 and 32 read as the same type.
  std::vector<std::string> numbers;
  for (int n = 1; n <= 32; ++n) numbers.push_back(std::to_string(n));
  const int size = digits.FittingSize(numbers, kCell * 13 / 16, kCell * 11 / 16);
  for (int n = 1; n <= 32; ++n) {
    const int row = (n + 3) / 4;          // from the bottom
    const int column = (n - 1) % 4 + 1;   // from u = 0.5
    const float left = static_cast<float>(kAtlasSize / 2 + (column - 1) * kCell);
    const float top = static_cast<float>(kAtlasSize - row * kCell);
    const glm::vec2 centre(left + kCell * 0.5f, top + kCell * 0.5f);
    std::optional<Canvas> ink = digits.Text(numbers[static_cast<std::size_t>(n - 1)], size);
    if (!ink) continue;
    atlas.Draw(*ink, static_cast<int>(std::lround(centre.x - static_cast<float>(ink->width()) * 0.5f)),
               static_cast<int>(std::lround(centre.y - static_cast<float>(ink->height()) * 0.5f)));
  }
  return atlas;
}

// A torn paper hole: dark core, a ragged grey rim, clear outside (128 × 128).
Canvas BulletHole() {
  constexpr float size = 128.0f;
  const glm::vec2 c(size * 0.5f);
  Canvas hole(128, 128, Rgba(0.1f, 0.08f, 0.07f, 0));
  std::vector<glm::vec2> rim;
  for (int i = 0; i < 14; ++i) {
    const float a = static_cast<float>(i) / 14.0f * 6.2831853f;
    const float r = size * (0.36f + 0.07f * std::sin(static_cast<float>(i) * 2.7f));
    rim.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
  hole.Fill(shape::Polygon(rim), Rgb255(90, 84, 78, 0.55f));
  hole.Fill(shape::Circle(c, size * 0.24f), RadialGradient(c, size * 0.24f, Rgb255(8, 6, 5), Rgb255(40, 34, 30)));
  return hole;
}

}  // namespace

void MakeTargetTextures(Output& out, const Lettering& digits) {
  out.Save(RingAtlas(digits), "Textures/Targets/ring_atlas");
  out.Save(BulletHole(), "Textures/Targets/bullet_hole");
}

}  // namespace make_textures
