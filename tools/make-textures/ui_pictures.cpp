// The UI's pictures (Textures/UI/…), all on clear backgrounds.
//
// White shapes (panel, button, bar_fill, pause, wind_arrow, icon_*) are meant to be tinted by the
// Image colour; coloured ones (star, coin, booster badges) are drawn finished. panel and button
// come with .sprite.json nine-slice borders matching their corner radius. wind_arrow points up
// (+y of the picture); rotate it by the wind's angle from up. reticle (512 × 512): thin black crosshair with
// heavier outer posts, mil marks every 32 pixels and a red centre dot. lens_mask (512 × 512):
// clear inside a circle of radius 0.42, a soft dark edge, black beyond 0.5 and in the corners.
// Textures/Guns/eyepiece_mask: the scope's eyecup, a black disc with a round window.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace make_textures {
namespace {

const Rgba kWhite(1);
const Rgba kGold = Rgb255(255, 196, 38);
const Rgba kGoldDark = Rgb255(196, 122, 14);

void GoldStar(Canvas& c, glm::vec2 centre, float radius) {
  c.Fill(shape::Star(centre, radius, 0.5f), kGoldDark);
  c.Fill(shape::Star(centre + glm::vec2(0, radius * 0.02f), radius * 0.86f, 0.5f),
         VerticalGradient(centre.y - radius, Rgb255(255, 232, 120), centre.y + radius, kGold));
}

void EmptyStar(Canvas& c, glm::vec2 centre, float radius) {
  c.Fill(shape::Star(centre, radius, 0.5f), Rgb255(60, 66, 78, 0.9f));
  c.Fill(shape::Star(centre + glm::vec2(0, radius * 0.02f), radius * 0.86f, 0.5f), Rgb255(126, 134, 150, 0.85f));
}

Canvas Star(bool filled) {
  Canvas c(256, 256);
  if (filled) GoldStar(c, {128, 134}, 120);
  else EmptyStar(c, {128, 134}, 120);
  return c;
}

Canvas StarStrip(int gold) {
  Canvas c(768, 256);
  for (int i = 0; i < 3; ++i) {
    // The middle star stands a little higher and larger, as on a podium.
    const glm::vec2 centre(128.0f + 256.0f * static_cast<float>(i), i == 1 ? 124.0f : 146.0f);
    const float radius = i == 1 ? 122.0f : 104.0f;
    if (i < gold) GoldStar(c, centre, radius);
    else EmptyStar(c, centre, radius);
  }
  return c;
}

Canvas WindArrow() {
  Canvas c(256, 256);
  c.Fill(shape::Polygon({{104, 232}, {104, 106}, {56, 106}, {128, 20}, {200, 106}, {152, 106}, {152, 232}}), kWhite);
  return c;
}

Canvas Pause() {
  Canvas c(128, 128);
  c.Fill(shape::RoundedBox({44, 64}, {14, 44}, 7), kWhite);
  c.Fill(shape::RoundedBox({84, 64}, {14, 44}, 7), kWhite);
  return c;
}

// A round badge: coloured disc, lighter top, white rim.
Canvas Badge(Rgba top, Rgba bottom) {
  Canvas c(256, 256);
  c.Fill(shape::Circle({128, 128}, 122), kWhite);
  c.Fill(shape::Circle({128, 128}, 110), VerticalGradient(18, top, 238, bottom));
  return c;
}

Canvas BoosterClearWind() {
  Canvas c = Badge(Rgb255(82, 196, 238), Rgb255(24, 118, 196));
  // Three gusts, struck through.
  c.Fill(shape::Segment({70, 90}, {170, 90}, 10), kWhite);
  c.Fill(shape::Segment({48, 128}, {200, 128}, 10), kWhite);
  c.Fill(shape::Segment({82, 166}, {186, 166}, 10), kWhite);
  c.Fill(shape::Segment({64, 200}, {192, 56}, 13), Rgb255(236, 52, 52));
  return c;
}

Canvas BoosterMaxZoom() {
  Canvas c = Badge(Rgb255(255, 176, 72), Rgb255(226, 96, 20));
  c.Fill(shape::Ring({112, 112}, 50, 12), kWhite);
  c.Fill(shape::Segment({150, 150}, {196, 196}, 16), kWhite);
  c.Fill(shape::Segment({88, 112}, {136, 112}, 9), kWhite);
  c.Fill(shape::Segment({112, 88}, {112, 136}, 9), kWhite);
  return c;
}

Canvas BoosterScoreBonus(const Lettering& lettering) {
  Canvas c = Badge(Rgb255(196, 112, 246), Rgb255(112, 44, 196));
  DrawCentredText(c, lettering, "x2", {128, 132}, {150, 110}, kWhite);
  return c;
}

Canvas Panel() {
  Canvas c(128, 128);
  c.Fill(shape::RoundedBox({64, 64}, {62, 62}, 24), kWhite);
  return c;
}

Canvas Button() {
  Canvas c(128, 96);
  // A white face over a slightly darker lip, still tintable as a whole.
  c.Fill(shape::RoundedBox({64, 50}, {62, 44}, 22), Rgb255(200, 204, 212));
  c.Fill(shape::RoundedBox({64, 46}, {62, 42}, 22), VerticalGradient(4, kWhite, 88, Rgb255(236, 238, 242)));
  return c;
}

Canvas BarFill() {
  Canvas c(256, 32);
  c.Fill(shape::RoundedBox({128, 16}, {126, 14}, 14), VerticalGradient(2, kWhite, 30, Rgb255(214, 218, 226)));
  return c;
}

Canvas Coin() {
  Canvas c(128, 128);
  c.Fill(shape::Circle({64, 64}, 60), kGoldDark);
  c.Fill(shape::Circle({64, 62}, 54), VerticalGradient(8, Rgb255(255, 234, 128), 118, kGold));
  c.Fill(shape::Ring({64, 62}, 42, 3), Rgb255(214, 146, 20));
  c.Fill(shape::Star({64, 64}, 28, 0.48f), Rgb255(226, 154, 22));
  return c;
}

Canvas Reticle() {
  constexpr float size = 512, mid = size * 0.5f;
  const Rgba ink = Rgb255(10, 10, 12);
  Canvas c(512, 512);
  const float thin = 1.1f, heavy = 4.5f, gap = 12, postStart = 176;
  for (const glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
    const glm::vec2 m(mid);
    c.Fill(shape::Segment(m + dir * gap, m + dir * postStart, thin), ink);
    c.Fill(shape::Segment(m + dir * postStart, m + dir * (mid - 6), heavy), ink);
    // Mil marks across the thin line, the middle one longer.
    const glm::vec2 across(dir.y, dir.x);
    for (int k = 1; k <= 5; ++k) {
      const float length = k == 5 ? 6.0f : (k % 2 == 0 ? 9.0f : 5.0f);
      const glm::vec2 at = m + dir * (32.0f * static_cast<float>(k));
      c.Fill(shape::Segment(at - across * length, at + across * length, thin), ink);
    }
  }
  c.Fill(shape::Circle({mid, mid}, 6.0f), Rgb255(20, 0, 0, 0.85f));
  c.Fill(shape::Circle({mid, mid}, 4.6f), Rgb255(255, 30, 30));
  return c;
}

Canvas LensMask() {
  constexpr int size = 512;
  Canvas c(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(size * 0.5f)) / size;
      const float t = std::clamp((d - 0.42f) / 0.08f, 0.0f, 1.0f);
      c.Set(x, y, Rgba(0, 0, 0, t * t * (3 - 2 * t)));
    }
  return c;
}

// The scope's eyecup, laid over the square lens: a black disc with a round window (radius 0.34 of
// the picture, softening from 0.27), clear outside the disc. Scaled so the disc covers the lens's
// corners, it hides the lens's square edge, where the magnified sight picture would not meet the
// view around it.
Canvas EyepieceMask() {
  constexpr int size = 512;
  Canvas c(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(size * 0.5f)) / size;
      const float t = std::clamp((d - 0.27f) / 0.07f, 0.0f, 1.0f);
      const float disc = std::clamp((0.5f - d) * size, 0.0f, 1.0f);
      c.Set(x, y, Rgba(0.02f, 0.02f, 0.03f, t * t * (3 - 2 * t) * disc));
    }
  return c;
}

Canvas IconVideo() {
  Canvas c(128, 128);
  c.Fill(shape::Subtract(shape::RoundedBox({64, 64}, {58, 46}, 14), shape::RoundedBox({64, 64}, {48, 36}, 8)), kWhite);
  c.Fill(shape::Polygon({{50, 40}, {90, 64}, {50, 88}}), kWhite);
  return c;
}

Canvas IconBullet() {
  Canvas c(128, 128);
  // Case, rim and a pointed bullet, standing upright.
  c.Fill(shape::RoundedBox({64, 86}, {16, 28}, 3), kWhite);
  c.Fill(shape::RoundedBox({64, 118}, {19, 4}, 2), kWhite);
  // The bullet's ogive: a curved profile from the case mouth to the tip.
  std::vector<glm::vec2> head;
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12.0f;
    head.emplace_back(64.0f - 16.0f * std::sqrt(1.0f - t), 57.0f - 47.0f * t);
  }
  for (int i = 12; i >= 0; --i) {
    const float t = static_cast<float>(i) / 12.0f;
    head.emplace_back(64.0f + 16.0f * std::sqrt(1.0f - t), 57.0f - 47.0f * t);
  }
  c.Fill(shape::Polygon(head), kWhite);
  return c;
}

Canvas IconClock() {
  Canvas c(128, 128);
  c.Fill(shape::Ring({64, 72}, 42, 7), kWhite);
  c.Fill(shape::RoundedBox({64, 18}, {12, 6}, 3), kWhite);
  c.Fill(shape::Segment({64, 24}, {64, 30}, 4), kWhite);
  c.Fill(shape::Segment({64, 72}, {64, 44}, 5), kWhite);
  c.Fill(shape::Segment({64, 72}, {84, 82}, 5), kWhite);
  c.Fill(shape::Segment({98, 30}, {106, 38}, 5), kWhite);
  return c;
}

std::string NineSlice(int border) {
  const std::string b = std::to_string(border);
  return "{ \"border\": [" + b + ", " + b + ", " + b + ", " + b + "] }\n";
}

}  // namespace

void MakeUiPictures(Output& out, const Lettering& lettering) {
  out.Save(Star(true), "Textures/UI/star");
  out.Save(Star(false), "Textures/UI/star_empty");
  for (int gold = 1; gold <= 3; ++gold) out.Save(StarStrip(gold), "Textures/UI/stars_" + std::to_string(gold));
  out.Save(WindArrow(), "Textures/UI/wind_arrow");
  out.Save(Pause(), "Textures/UI/pause");
  out.Save(BoosterClearWind(), "Textures/UI/booster_clear_wind");
  out.Save(BoosterMaxZoom(), "Textures/UI/booster_max_zoom");
  out.Save(BoosterScoreBonus(lettering), "Textures/UI/booster_score_bonus");
  out.Save(Panel(), "Textures/UI/panel");
  out.WriteText("Textures/UI/panel.sprite.json", NineSlice(32));
  out.Save(Button(), "Textures/UI/button");
  out.WriteText("Textures/UI/button.sprite.json", NineSlice(30));
  out.Save(BarFill(), "Textures/UI/bar_fill");
  out.Save(Coin(), "Textures/UI/coin");
  out.Save(Reticle(), "Textures/UI/reticle");
  out.Save(LensMask(), "Textures/UI/lens_mask");
  out.Save(EyepieceMask(), "Textures/Guns/eyepiece_mask");
  out.Save(IconVideo(), "Textures/UI/icon_video");
  out.Save(IconBullet(), "Textures/UI/icon_bullet");
  out.Save(IconClock(), "Textures/UI/icon_clock");
}

}  // namespace make_textures
