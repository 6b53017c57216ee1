// The reticle in layers, one set per line weight, so that the reticle UI can colour it for the
// player (Textures/UI/reticle_outline_<w>, reticle_lines_<w>, reticle_dot_<w>, w = 1, 2, 3; each
// 512 × 512, laid over one another in that order):
//   outline — black: every line and the dot grown by kOutline pixels, so that a light colour
//             reads over sky, range and the light rings alike;
//   lines   — white crosshair, heavier outer posts, mil marks every 32 pixels (tinted);
//   dot     — white centre dot (tinted; red in the classic look).
// Weight 1 has the lines of the classic reticle; 2 and 3 are twice and three times as thick
// (the posts, already heavy, grow by half as much).
#include "pictures.h"

#include <array>
#include <string>

namespace make_textures {
namespace {

constexpr float kSize = 512, kMid = kSize * 0.5f;
constexpr float kOutline = 2.5f;

// The line shapes of one weight, every half width grown by `grow`.
Shape ReticleLines(float weight, float grow) {
  const float thin = 1.1f * weight + grow;
  const float heavy = 4.5f * (1.0f + (weight - 1.0f) * 0.5f) + grow;
  const float gap = 12, postStart = 176;
  Shape all = [](glm::vec2) { return 1e9f; };
  for (const glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
    const glm::vec2 m(kMid);
    all = shape::Union(all, shape::Segment(m + dir * gap, m + dir * postStart, thin));
    all = shape::Union(all, shape::Segment(m + dir * postStart, m + dir * (kMid - 8), heavy));
    const glm::vec2 across(dir.y, dir.x);
    for (int k = 1; k <= 5; ++k) {
      const float length = (k == 5 ? 6.0f : (k % 2 == 0 ? 9.0f : 5.0f)) + grow;
      const glm::vec2 at = m + dir * (32.0f * static_cast<float>(k));
      all = shape::Union(all, shape::Segment(at - across * length, at + across * length, thin));
    }
  }
  return all;
}

float DotRadius(float weight) { return 4.6f + (weight - 1.0f) * 1.8f; }

}  // namespace

void MakeReticlePictures(Output& out) {
  const Rgba white(1), black = Rgb255(0, 0, 0);
  for (const int w : {1, 2, 3}) {
    const float weight = static_cast<float>(w);
    const std::string suffix = std::to_string(w);
    Canvas outline(512, 512), lines(512, 512), dot(512, 512);
    outline.Fill(shape::Union(ReticleLines(weight, kOutline), shape::Circle({kMid, kMid}, DotRadius(weight) + kOutline)),
                 black);
    lines.Fill(ReticleLines(weight, 0), white);
    dot.Fill(shape::Circle({kMid, kMid}, DotRadius(weight)), white);
    out.Save(outline, "Textures/UI/reticle_outline_" + suffix);
    out.Save(lines, "Textures/UI/reticle_lines_" + suffix);
    out.Save(dot, "Textures/UI/reticle_dot_" + suffix);
  }
}

}  // namespace make_textures
