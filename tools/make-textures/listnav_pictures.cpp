// The level list's group navigation pictures (Textures/UI/…), on clear backgrounds.
//
// group_arrow_left, group_arrow_right (96 × 96, finished colours): a round blue button with a
// white chevron pointing to the previous or next group. group_dot (32 × 32, white, to be
// tinted): one group's page dot, with a dark rim so a dim dot still shows on the background.
#include "pictures.h"

namespace make_textures {
namespace {

Canvas GroupArrow(bool pointsLeft) {
  Canvas c(96, 96);
  c.Fill(shape::Circle({48, 50}, 44), Rgb255(20, 30, 56, 0.6f));   // drop shadow
  c.Fill(shape::Circle({48, 47}, 43), VerticalGradient(4, Rgb255(88, 122, 196), 90, Rgb255(52, 80, 150)));
  c.Fill(shape::Ring({48, 47}, 42, 1.5f), Rgb255(140, 170, 230, 0.8f));
  const float tip = pointsLeft ? 34.0f : 62.0f;
  const float back = pointsLeft ? 56.0f : 40.0f;
  c.Fill(shape::Union(shape::Segment({back, 27}, {tip, 47}, 6.5f), shape::Segment({tip, 47}, {back, 67}, 6.5f)), Rgba(1));
  return c;
}

Canvas GroupDot() {
  Canvas c(32, 32);
  c.Fill(shape::Circle({16, 16}, 14), Rgba(0, 0, 0, 0.6f));
  c.Fill(shape::Circle({16, 16}, 11.5f), Rgba(1));
  return c;
}

}  // namespace

void MakeListNavPictures(Output& out) {
  out.Save(GroupArrow(true), "Textures/UI/group_arrow_left");
  out.Save(GroupArrow(false), "Textures/UI/group_arrow_right");
  out.Save(GroupDot(), "Textures/UI/group_dot");
}

}  // namespace make_textures
