// The menu tab bar's own icons (Textures/UI/…), white on clear, tinted by the tab's Image. Drawn
// with strokes bold enough to read at the tab's icon size (about 40 px on a 1080 px phone).
//
// icon_battle (128 × 128): a sight — a ring with four ticks pointing in and a centre dot.
// icon_about (128 × 128): an information sign — a ring around a lower-case "i".
#include "pictures.h"

namespace make_textures {
namespace {

const Rgba kWhite(1);
constexpr glm::vec2 kCentre(64, 64);

Canvas IconBattle() {
  Canvas c(128, 128);
  c.Fill(shape::Ring(kCentre, 42, 7), kWhite);
  for (const glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
    c.Fill(shape::Segment(kCentre + dir * 58.0f, kCentre + dir * 24.0f, 6), kWhite);
  c.Fill(shape::Circle(kCentre, 8), kWhite);
  return c;
}

Canvas IconAbout() {
  Canvas c(128, 128);
  c.Fill(shape::Ring(kCentre, 52, 7), kWhite);
  c.Fill(shape::Circle({64, 38}, 9), kWhite);
  c.Fill(shape::RoundedBox({64, 80}, {8, 22}, 4), kWhite);
  return c;
}

}  // namespace

void MakeTabIconPictures(Output& out) {
  out.Save(IconBattle(), "Textures/UI/icon_battle");
  out.Save(IconAbout(), "Textures/UI/icon_about");
}

}  // namespace make_textures
