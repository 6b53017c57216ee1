// The settings panel's pictures (Textures/UI/…), on clear backgrounds.
//
// icon_gear (128 × 128): a white eight-toothed gear, tinted by its Image. switch_off and
// switch_on (192 × 96): a phone-style switch, a grey pill with its knob at the left and a green
// pill with its knob at the right; on top of each other, the Toggle shows the second when on.
// knob (96 × 96): the slider's handle, a white disc with a soft grey edge.
#include "pictures.h"

#include <cmath>
#include <numbers>

namespace make_textures {
namespace {

const Rgba kWhite(1);

Canvas Gear() {
  Canvas c(128, 128);
  const glm::vec2 centre(64, 64);
  Shape gear = shape::Circle(centre, 40);
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    gear = shape::Union(gear, shape::Segment(centre + dir * 34.0f, centre + dir * 50.0f, 10));
  }
  c.Fill(shape::Subtract(gear, shape::Circle(centre, 17)), kWhite);
  return c;
}

Canvas Switch(bool on) {
  Canvas c(192, 96);
  const Rgba track = on ? Rgb255(58, 196, 96) : Rgb255(96, 104, 122);
  c.Fill(shape::RoundedBox({96, 48}, {92, 44}, 44), track);
  const glm::vec2 knob(on ? 144.0f : 48.0f, 48.0f);
  c.Fill(shape::Circle(knob + glm::vec2(0, 3), 37), Rgb255(0, 0, 0, 0.25f));
  c.Fill(shape::Circle(knob, 36), kWhite);
  return c;
}

Canvas Knob() {
  Canvas c(96, 96);
  c.Fill(shape::Circle({48, 50}, 44), Rgb255(0, 0, 0, 0.3f));
  c.Fill(shape::Circle({48, 48}, 42), Rgb255(210, 214, 222));
  c.Fill(shape::Circle({48, 46}, 38), VerticalGradient(8, kWhite, 84, Rgb255(236, 238, 242)));
  return c;
}

}  // namespace

void MakeSettingsPictures(Output& out) {
  out.Save(Gear(), "Textures/UI/icon_gear");
  out.Save(Switch(false), "Textures/UI/switch_off");
  out.Save(Switch(true), "Textures/UI/switch_on");
  out.Save(Knob(), "Textures/UI/knob");
}

}  // namespace make_textures
