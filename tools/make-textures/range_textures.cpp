// The range's textures and the effects' particles.
//
// ground (512 × 1024) is laid over the ground plane of the range, 80 units wide (x −40..40) and
// 300 long (z −25..275; the picture's top row is the far end): a mown lane |x| < 12 in bands
// that change shade every 25 units of z, so range can be read from the grass, rougher grass
// beside it and a gravel pad behind the firing line (z < 2). Noise is low-frequency only: the
// texture is seen at a grazing angle without mipmaps.
// sign_<d> (256 × 128): the distance boards at z = d. windsock (64 × 256): the sock's red and
// white bands along v. Effects: soft white spark and smoke puffs, clear outside.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace make_textures {
namespace {

// Smooth value noise on a lattice of `cell` pixels, in [−1, 1]; fixed hash, same on every run.
float ValueNoise(glm::vec2 p, float cell, std::uint32_t seed) {
  auto hash = [seed](int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 32767.5f - 1.0f;
  };
  const glm::vec2 q = p / cell;
  const int x0 = static_cast<int>(std::floor(q.x)), y0 = static_cast<int>(std::floor(q.y));
  glm::vec2 f = q - glm::vec2(x0, y0);
  f = f * f * (3.0f - 2.0f * f);
  const float a = hash(x0, y0), b = hash(x0 + 1, y0), c = hash(x0, y0 + 1), d = hash(x0 + 1, y0 + 1);
  return glm::mix(glm::mix(a, b, f.x), glm::mix(c, d, f.x), f.y);
}

Canvas Ground() {
  constexpr int w = 512, h = 1024;
  constexpr float halfWidth = 40, nearZ = -25, farZ = 275, laneHalf = 12;
  Canvas ground(w, h);
  const Rgba laneLight = Rgb255(126, 176, 86), laneDark = Rgb255(108, 156, 74);
  const Rgba rough = Rgb255(92, 132, 64), gravel = Rgb255(168, 160, 142);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float worldX = p.x / w * 2 * halfWidth - halfWidth;
      const float worldZ = farZ - p.y / h * (farZ - nearZ);
      const float noise = 0.6f * ValueNoise(p, 48, 11) + 0.4f * ValueNoise(p, 13, 23);
      Rgba c;
      if (worldZ < 2.0f && std::abs(worldX) < laneHalf + 3) {
        c = gravel * (1.0f + 0.05f * ValueNoise(p, 5, 31));
      } else if (std::abs(worldX) < laneHalf) {
        const int band = static_cast<int>(std::floor(worldZ / 25.0f));
        c = (band % 2 == 0) ? laneLight : laneDark;
        c *= 1.0f + 0.035f * noise;
      } else {
        // The rough darkens a little away from the lane's edge.
        const float away = std::clamp((std::abs(worldX) - laneHalf) / 20.0f, 0.0f, 1.0f);
        c = rough * (1.0f + 0.08f * noise - 0.06f * away);
      }
      c.w = 1;
      ground.Set(x, y, glm::clamp(c, Rgba(0), Rgba(1)));
    }
  return ground;
}

Canvas DistanceSign(const Lettering& lettering, int distance) {
  Canvas sign(256, 128, Rgb255(34, 72, 44));
  sign.Fill(shape::RoundedBox({128, 64}, {118, 54}, 10), Rgb255(246, 244, 236));
  DrawCentredText(sign, lettering, std::to_string(distance), {128, 66}, {200, 78}, Rgb255(30, 34, 32));
  return sign;
}

Canvas WindsockCloth() {
  Canvas cloth(64, 256);
  for (int y = 0; y < 256; ++y) {
    const bool red = (y / 52) % 2 == 0;
    for (int x = 0; x < 64; ++x) cloth.Set(x, y, red ? Rgb255(232, 78, 40) : Rgb255(250, 246, 238));
  }
  return cloth;
}

Canvas SoftDot(int size, float hardness, Rgba color) {
  const float r = static_cast<float>(size) * 0.5f;
  Canvas dot(size, size, Rgba(glm::vec3(color), 0));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(r)) / r;
      const float a = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 1.0f / std::max(0.05f, hardness));
      dot.Set(x, y, Rgba(glm::vec3(color), color.w * a));
    }
  return dot;
}

Canvas SmokePuff() {
  constexpr int size = 128;
  Canvas puff(size, size, Rgba(1, 1, 1, 0));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float d = glm::length(p - glm::vec2(size * 0.5f)) / (size * 0.5f);
      const float edge = 0.8f + 0.1f * ValueNoise(p, 24, 41);
      const float a = std::clamp((edge - d) / 0.35f, 0.0f, 1.0f);
      puff.Set(x, y, Rgba(1, 1, 1, a * a * 0.8f));
    }
  return puff;
}

}  // namespace

void MakeRangeTextures(Output& out, const Lettering& lettering) {
  out.Save(Ground(), "Textures/Range/ground");
  for (int distance = 50; distance <= 250; distance += 50)
    out.Save(DistanceSign(lettering, distance), "Textures/Range/sign_" + std::to_string(distance));
  out.Save(WindsockCloth(), "Textures/Range/windsock");
  out.Save(SoftDot(64, 0.6f, Rgba(1)), "Textures/Effects/spark");
  out.Save(SmokePuff(), "Textures/Effects/smoke");
}

}  // namespace make_textures
