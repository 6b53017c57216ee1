// The battle screens' pictures (Textures/UI/Battle/…), all on clear backgrounds.
//
// stage_1 … stage_7 (256 × 256): the rank badges of the battle ladder, a heater shield that
// climbs bronze → silver → gold → ruby → diamond, its emblem growing from one chevron to wings
// and a crown, so that neighbouring ranks differ in metal or in emblem. trophy (128 × 128): a cup
// in light greys, meant to be tinted (grey while a round is open, yellow once won). portrait_me
// and portrait_rival (256 × 256): round player placeholders, blue and red. searching (256 × 256):
// a white ring with a fading tail, turned by the scene while matching. vs (320 × 224): the
// finished "VS" emblem. crown (160 × 112): the winner's crown. glow (256 × 256): a soft white
// disc, tinted by the scene behind the player on turn or the winner.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace make_textures {
namespace {

struct Metal {
  Rgba top, bottom, rim, ink;
};

const Rgba kInk = Rgb255(255, 251, 238);

// Light metals carry a dark emblem, dark ones a light one, so every emblem reads.
const Metal kBronze{Rgb255(238, 168, 104), Rgb255(150, 78, 36), Rgb255(92, 44, 20), kInk};
const Metal kSilver{Rgb255(244, 247, 252), Rgb255(146, 158, 176), Rgb255(78, 88, 104), Rgb255(34, 62, 124)};
const Metal kGold{Rgb255(255, 234, 128), Rgb255(222, 146, 24), Rgb255(138, 80, 8), Rgb255(156, 36, 16)};
const Metal kRuby{Rgb255(255, 118, 140), Rgb255(168, 16, 52), Rgb255(92, 6, 28), kInk};
const Metal kDiamond{Rgb255(182, 244, 255), Rgb255(36, 136, 224), Rgb255(16, 62, 128), kInk};
const Rgba kShade = Rgba(0, 0, 0, 0.32f);

// A heater shield: straight top, straight sides down to `shoulder`, then curving to the tip.
Shape Shield(float cx, float halfWidth, float top, float shoulder, float tip) {
  std::vector<glm::vec2> points{{cx - halfWidth, top}, {cx + halfWidth, top}};
  constexpr int kSteps = 14;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // A quadratic curve from the right shoulder to the tip, its control point below the shoulder.
    const glm::vec2 a(cx + halfWidth, shoulder), c(cx + halfWidth, shoulder + (tip - shoulder) * 0.62f), b(cx, tip);
    points.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b);
  }
  for (int i = kSteps - 1; i >= 0; --i) {
    const glm::vec2 p = points[static_cast<std::size_t>(2 + i)];
    points.emplace_back(2 * cx - p.x, p.y);
  }
  return shape::Polygon(std::move(points));
}

// An emblem shape drawn with a soft drop shadow beneath it.
void Emblem(Canvas& c, const Shape& s, Rgba ink = kInk) {
  c.Fill([s](glm::vec2 p) { return s(p - glm::vec2(2, 4)); }, kShade);
  c.Fill(s, ink);
}

Shape Chevron(float y, float halfWidth) {
  return shape::Polygon({{128 - halfWidth, y + 20}, {128, y - 18}, {128 + halfWidth, y + 20},
                         {128 + halfWidth, y + 42}, {128, y + 4}, {128 - halfWidth, y + 42}});
}

Shape Crosshair(glm::vec2 centre, float radius) {
  Shape s = shape::Ring(centre, radius, radius * 0.15f);
  for (const glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
    s = shape::Union(s, shape::Segment(centre + dir * radius * 0.42f, centre + dir * radius * 1.45f, radius * 0.13f));
  return shape::Union(s, shape::Circle(centre, radius * 0.16f));
}

// Three feathers on each side, behind the shield.
void Wings(Canvas& c, const Metal& metal) {
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 3; ++i) {
      const float y = 88.0f + 30.0f * static_cast<float>(i);
      const glm::vec2 root(128 + side * 58, y + 10), end(128 + side * (112 - 6.0f * static_cast<float>(i)), y - 46 + 14.0f * static_cast<float>(i));
      c.Fill(shape::Segment(root, end, 14), metal.rim);
      c.Fill(shape::Segment(root, end - side * glm::vec2(3, 0), 10),
             VerticalGradient(y - 30, metal.top, y + 24, metal.bottom));
    }
  }
}

Shape CrownShape(glm::vec2 at, float width) {
  const float w = width * 0.5f, h = width * 0.52f;
  return shape::Polygon({{at.x - w, at.y}, {at.x - w, at.y - h}, {at.x - w * 0.5f, at.y - h * 0.55f},
                         {at.x, at.y - h * 1.08f}, {at.x + w * 0.5f, at.y - h * 0.55f}, {at.x + w, at.y - h},
                         {at.x + w, at.y}});
}

// A gold crown standing on `at` (the middle of its band's bottom edge).
void Crown(Canvas& c, glm::vec2 at, float width) {
  const Shape crown = CrownShape(at, width);
  c.Fill([crown](glm::vec2 p) { return crown(p - glm::vec2(2, 4)) - 2; }, kShade);
  c.Fill([crown](glm::vec2 p) { return crown(p) - 3; }, kGold.rim);
  c.Fill(crown, VerticalGradient(at.y - width * 0.56f, kGold.top, at.y, kGold.bottom));
  c.Fill(shape::RoundedBox({at.x, at.y - width * 0.08f}, {width * 0.5f, width * 0.08f}, 3), Rgb255(196, 118, 12));
  const Rgba jewel = Rgb255(226, 30, 60);
  for (float k : {-0.3f, 0.0f, 0.3f}) c.Fill(shape::Circle({at.x + k * width, at.y - width * 0.08f}, width * 0.045f), jewel);
  for (float k : {-0.5f, 0.0f, 0.5f})
    c.Fill(shape::Circle({at.x + k * width, at.y - width * 0.52f * (k == 0.0f ? 1.08f : 1.0f)}, width * 0.06f), kGold.top);
}

enum class Mark { OneChevron, TwoChevrons, ThreeChevrons, Crosshair, CrosshairStar, WingsStar, Crown };

Canvas StageBadge(const Metal& metal, Mark mark) {
  Canvas c(256, 256);
  const bool winged = mark == Mark::WingsStar || mark == Mark::Crown;
  if (winged) Wings(c, metal);
  const float top = mark == Mark::Crown ? 64 : 34;
  const Shape outer = Shield(128, 84, top, top + 96, 244);
  const Shape inner = Shield(128, 72, top + 12, top + 94, 226);
  // A faint shadow under the whole badge, then rim, face and a sheen on the upper left.
  c.Fill([outer](glm::vec2 p) { return outer(p - glm::vec2(0, 5)) - 1; }, Rgba(0, 0, 0, 0.35f));
  c.Fill(outer, metal.rim);
  c.Fill(inner, VerticalGradient(top, metal.top, 230, metal.bottom));
  c.Fill(shape::Intersect(inner, shape::Polygon({{30, top}, {150, top}, {40, 190}})), Rgba(1, 1, 1, 0.18f));
  const Shape face = Shield(128, 64, top + 18, top + 90, 214);
  const Rgba ink = metal.ink;
  switch (mark) {
    case Mark::OneChevron: Emblem(c, shape::Intersect(Chevron(120, 58), face), ink); break;
    case Mark::TwoChevrons:
      Emblem(c, shape::Intersect(shape::Union(Chevron(96, 58), Chevron(146, 58)), face), ink);
      break;
    case Mark::ThreeChevrons:
      Emblem(c, shape::Intersect(shape::Union(shape::Union(Chevron(78, 58), Chevron(120, 58)), Chevron(162, 58)), face), ink);
      break;
    case Mark::Crosshair: Emblem(c, shape::Intersect(Crosshair({128, 128}, 40), face), ink); break;
    case Mark::CrosshairStar:
      Emblem(c, shape::Intersect(Crosshair({128, 144}, 32), face), ink);
      Emblem(c, shape::Star({128, 76}, 20, 0.45f), ink);
      break;
    case Mark::WingsStar: Emblem(c, shape::Star({128, 128}, 50, 0.45f), ink); break;
    case Mark::Crown:
      Emblem(c, shape::Star({128, 148}, 44, 0.45f), ink);
      Crown(c, {128, 76}, 112);
      break;
  }
  return c;
}

Canvas Trophy() {
  Canvas c(128, 128);
  const Rgba light = Rgb255(255, 255, 255), mid = Rgb255(214, 218, 226), dark = Rgb255(150, 156, 168);
  const Shape bowl = shape::Intersect(shape::Circle({64, 34}, 40), shape::RoundedBox({64, 44}, {40, 34}, 6));
  const Shape handles = shape::Union(shape::Ring({26, 40}, 15, 5), shape::Ring({102, 40}, 15, 5));
  c.Fill(shape::Subtract(handles, shape::Circle({64, 34}, 38)), mid);
  c.Fill(bowl, VerticalGradient(10, light, 78, mid));
  c.Fill(shape::Intersect(bowl, shape::RoundedBox({46, 40}, {8, 26}, 6)), Rgba(1, 1, 1, 0.7f));
  c.Fill(shape::Polygon({{56, 74}, {72, 74}, {68, 96}, {60, 96}}), dark);
  c.Fill(shape::RoundedBox({64, 100}, {20, 5}, 3), mid);
  c.Fill(shape::RoundedBox({64, 114}, {30, 9}, 3), VerticalGradient(105, mid, 123, dark));
  return c;
}

Canvas Portrait(Rgba top, Rgba bottom) {
  Canvas c(256, 256);
  const Shape disc = shape::Circle({128, 128}, 112);
  c.Fill(shape::Circle({128, 128}, 126), kInk);
  c.Fill(disc, VerticalGradient(16, top, 240, bottom));
  const Rgba figure = Rgba(1, 1, 1, 0.82f);
  c.Fill(shape::Intersect(shape::Circle({128, 102}, 42), disc), figure);
  c.Fill(shape::Intersect(shape::RoundedBox({128, 222}, {78, 72}, 60), disc), figure);
  return c;
}

Canvas Searching() {
  constexpr int size = 256;
  Canvas c(size, size);
  const glm::vec2 centre(size * 0.5f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) - centre;
      const float ring = std::clamp(16.0f - std::abs(glm::length(p) - 100.0f), 0.0f, 1.0f);
      if (ring <= 0) continue;
      // The tail fades clockwise from the bright head at the top.
      const float turn = std::fmod(std::atan2(p.x, -p.y) / (2 * std::numbers::pi_v<float>) + 1.0f, 1.0f);
      const float alpha = 0.12f + 0.88f * turn * turn;
      c.Set(x, y, Rgba(1, 1, 1, ring * alpha));
    }
  c.Fill(shape::Circle(centre + glm::vec2(0, -100), 18), kInk);
  return c;
}

Canvas Versus(const Lettering& lettering) {
  Canvas c(320, 224);
  // A red slash behind the letters, as a lightning bolt.
  c.Fill(shape::Polygon({{196, 8}, {126, 116}, {170, 110}, {112, 216}, {206, 92}, {160, 98}, {226, 8}}),
         Rgb255(120, 10, 20));
  c.Fill(shape::Polygon({{200, 16}, {134, 112}, {176, 106}, {124, 204}, {198, 96}, {152, 102}, {218, 16}}),
         Rgb255(240, 56, 44));
  const auto ink = lettering.FittedText("VS", 270, 170);
  if (!ink) return c;
  const int x = (c.width() - ink->width()) / 2, y = (c.height() - ink->height()) / 2;
  for (int dy = -6; dy <= 6; dy += 3)
    for (int dx = -6; dx <= 6; dx += 3)
      if (dx * dx + dy * dy <= 40) c.Draw(*ink, x + dx, y + dy, Rgb255(60, 20, 6));
  Canvas face(ink->width(), ink->height());
  face.Draw(*ink, 0, 0);
  for (int py = 0; py < face.height(); ++py)
    for (int px = 0; px < face.width(); ++px) {
      const Rgba p = face.At(px, py);
      const float t = static_cast<float>(py) / static_cast<float>(std::max(1, face.height() - 1));
      const Rgba tint = glm::mix(Rgb255(255, 240, 140), Rgb255(255, 150, 20), t);
      face.Set(px, py, Rgba(tint.x, tint.y, tint.z, p.w));
    }
  c.Draw(face, x, y);
  return c;
}

Canvas CrownPicture() {
  Canvas c(160, 112);
  Crown(c, {80, 100}, 140);
  return c;
}

Canvas Glow() {
  constexpr int size = 256;
  Canvas c(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(size * 0.5f)) / (size * 0.5f);
      const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
      c.Set(x, y, Rgba(1, 1, 1, t * t));
    }
  return c;
}

}  // namespace

void MakeBattlePictures(Output& out, const Lettering& lettering) {
  const struct {
    const Metal& metal;
    Mark mark;
  } stages[] = {{kBronze, Mark::OneChevron},   {kSilver, Mark::TwoChevrons}, {kSilver, Mark::ThreeChevrons},
                {kGold, Mark::Crosshair},      {kGold, Mark::CrosshairStar}, {kRuby, Mark::WingsStar},
                {kDiamond, Mark::Crown}};
  int number = 1;
  for (const auto& stage : stages)
    out.Save(StageBadge(stage.metal, stage.mark), "Textures/UI/Battle/stage_" + std::to_string(number++));
  out.Save(Trophy(), "Textures/UI/Battle/trophy");
  out.Save(Portrait(Rgb255(98, 170, 255), Rgb255(28, 76, 178)), "Textures/UI/Battle/portrait_me");
  out.Save(Portrait(Rgb255(255, 128, 110), Rgb255(170, 30, 40)), "Textures/UI/Battle/portrait_rival");
  out.Save(Searching(), "Textures/UI/Battle/searching");
  out.Save(Versus(lettering), "Textures/UI/Battle/vs");
  out.Save(CrownPicture(), "Textures/UI/Battle/crown");
  out.Save(Glow(), "Textures/UI/Battle/glow");
}

}  // namespace make_textures
