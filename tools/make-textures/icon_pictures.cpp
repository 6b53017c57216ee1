// The game's desktop icon, a ring target seen through a rifle scope: Icons/hicolor/<N>x<N>/apps/
// longshot.png for each size below, laid out as share/icons/hicolor is installed. The scope's tube is a dark circle; inside the lens a
// sky and a strip of grass, the ring target in the game's colours on its stand, the crosshair
// with heavy posts and a red centre dot, the lens darkening at its edge and a glint on the glass.
//
// Every size is drawn afresh from the same layout (in units of the icon's size), not scaled down,
// so edges stay crisp; the smallest sizes drop what would blur into mush (the stand, the thin
// crosshair lines, the centre dot, the glint) and keep fewer rings. Not a game asset: it is
// installed into the icon theme, not into the game's assets.
#include "pictures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace make_textures {
namespace {

// The ring colours of the game's targets, outermost first.
const Rgba kRingWhite = Rgb255(246, 244, 236);
const Rgba kRingBlack = Rgb255(34, 34, 38);
const Rgba kRingBlue = Rgb255(34, 140, 220);
const Rgba kRingRed = Rgb255(226, 44, 36);
const Rgba kRingYellow = Rgb255(250, 214, 40);

Canvas Icon(int size) {
  const float s = static_cast<float>(size);
  const glm::vec2 mid(s * 0.5f);
  // Lines never get thinner than this many pixels, so they survive at every size.
  auto width = [s](float share, float atLeast) { return std::max(share * s, atLeast); };
  Canvas c(size, size);

  // The scope's tube: gunmetal with a lighter rim, a dark gap before the glass.
  c.Fill(shape::Circle(mid, s * 0.49f), RadialGradient(mid - glm::vec2(s * 0.18f), s * 0.7f, Rgb255(92, 98, 108),
                                                       Rgb255(18, 20, 24)));
  c.Fill(shape::Ring(mid, s * 0.445f, width(0.012f, 0.5f)), Rgb255(150, 158, 170, 0.8f));
  c.Fill(shape::Circle(mid, s * 0.415f), Rgb255(8, 8, 10));

  // The view through the lens: sky, far tree line, grass.
  const float lens = s * 0.395f;
  const Shape inLens = shape::Circle(mid, lens);
  const float horizon = s * 0.66f;
  c.Fill(inLens, VerticalGradient(mid.y - lens, Rgb255(118, 178, 232), horizon, Rgb255(206, 230, 246)));
  c.Fill(shape::Intersect(inLens, shape::RoundedBox({mid.x, horizon + s * 0.2f}, {s * 0.5f, s * 0.2f}, 0)),
         VerticalGradient(horizon, Rgb255(110, 168, 72), mid.y + lens, Rgb255(58, 112, 42)));
  c.Fill(shape::Intersect(inLens, shape::RoundedBox({mid.x, horizon}, {s * 0.5f, width(0.008f, 0.6f)}, 0)),
         Rgb255(60, 96, 52));

  // The ring target on its stand, standing on the grass.
  const float target = s * 0.215f;
  if (size >= 32) {
    const Rgba wood = Rgb255(120, 84, 50);
    const float leg = width(0.014f, 1.0f);
    c.Fill(shape::Segment({mid.x - target * 0.55f, mid.y}, {mid.x - target * 0.8f, horizon + s * 0.05f}, leg), wood);
    c.Fill(shape::Segment({mid.x + target * 0.55f, mid.y}, {mid.x + target * 0.8f, horizon + s * 0.05f}, leg), wood);
  }
  std::vector<Rgba> rings = {kRingWhite, kRingBlack, kRingBlue, kRingRed, kRingYellow};
  if (size < 48) rings.erase(rings.begin() + 1);   // no black band
  if (size < 24) rings.erase(rings.begin() + 1);   // no blue band either
  c.Fill(shape::Circle(mid, target + width(0.006f, 0.6f)), Rgb255(40, 40, 44, 0.9f));
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const float radius = target * (1.0f - static_cast<float>(i) / static_cast<float>(rings.size()));
    c.Fill(shape::Circle(mid, radius), rings[i]);
    if (size >= 64 && i > 0) c.Fill(shape::Ring(mid, radius, 0.5f), Rgb255(20, 20, 20, 0.35f));
  }

  // The crosshair: heavy posts from the lens's edge, thin lines to a small gap at the middle.
  const Rgba ink = Rgb255(12, 12, 14);
  const float postStart = s * 0.25f;
  for (const glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
    c.Fill(shape::Intersect(inLens, shape::Segment(mid + dir * postStart, mid + dir * lens, width(0.03f, 1.0f))), ink);
    if (size >= 32)
      c.Fill(shape::Segment(mid + dir * s * 0.03f, mid + dir * postStart, width(0.005f, 0.55f)), ink);
  }
  if (size >= 32) {   // smaller, the dot would hide the yellow bull
    c.Fill(shape::Circle(mid, width(0.022f, 1.0f)), Rgb255(30, 0, 0, 0.9f));
    c.Fill(shape::Circle(mid, width(0.015f, 0.7f)), Rgb255(255, 36, 30));
  }

  // The glass: darker towards its rim, a soft glint at the upper left.
  c.Fill(inLens, [&](glm::vec2 p) {
    const float t = std::clamp((glm::length(p - mid) / lens - 0.72f) / 0.28f, 0.0f, 1.0f);
    return Rgba(0, 0, 0, 0.55f * t * t);
  });
  if (size >= 32) {
    const Shape glint = shape::Intersect(shape::Ring(mid, lens * 0.84f, lens * 0.05f),
                                         shape::Circle(mid + glm::vec2(-lens, -lens) * 0.62f, lens * 0.42f));
    c.Fill(glint, Rgba(1, 1, 1, 0.45f));
  }
  return c;
}

}  // namespace

void MakeIcons(Output& out) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    out.Save(Icon(size), "Icons/hicolor/" + folder + "/apps/longshot");
  }
}

}  // namespace make_textures
