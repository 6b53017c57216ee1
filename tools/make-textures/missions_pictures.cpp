// The daily missions panel's pictures (Textures/UI/…), on clear backgrounds.
//
// icon_missions (128 × 128, finished colours): a clipboard with three ticked lines. close
// (64 × 64, white, to be tinted): a cross for the panel's close button. dot (64 × 64, white, to be
// tinted): a disc for the "reward waiting" mark.
#include "pictures.h"

namespace make_textures {
namespace {

Canvas MissionsIcon() {
  Canvas c(128, 128);
  // Board, paper, clip: y grows downwards in the picture.
  c.Fill(shape::RoundedBox({64, 68}, {46, 56}, 10), Rgb255(150, 96, 48));
  c.Fill(shape::RoundedBox({64, 72}, {38, 46}, 5), VerticalGradient(26, Rgb255(255, 255, 255), 118, Rgb255(226, 232, 240)));
  c.Fill(shape::RoundedBox({64, 14}, {20, 9}, 4), Rgb255(176, 184, 196));
  c.Fill(shape::RoundedBox({64, 20}, {14, 6}, 3), Rgb255(120, 128, 142));
  for (int line = 0; line < 3; ++line) {
    const float y = 48.0f + 24.0f * static_cast<float>(line);
    // A green tick, then the line of the goal.
    c.Fill(shape::Union(shape::Segment({36, y}, {42, y + 6}, 3.2f), shape::Segment({42, y + 6}, {52, y - 7}, 3.2f)),
           Rgb255(52, 178, 84));
    c.Fill(shape::Segment({60, y}, {90, y}, 3.0f), Rgb255(130, 140, 156));
  }
  return c;
}

Canvas Close() {
  Canvas c(64, 64);
  c.Fill(shape::Union(shape::Segment({16, 16}, {48, 48}, 5), shape::Segment({48, 16}, {16, 48}, 5)), Rgba(1));
  return c;
}

Canvas Dot() {
  Canvas c(64, 64);
  c.Fill(shape::Circle({32, 32}, 30), Rgba(1));
  return c;
}

}  // namespace

void MakeMissionsPictures(Output& out) {
  out.Save(MissionsIcon(), "Textures/UI/icon_missions");
  out.Save(Close(), "Textures/UI/close");
  out.Save(Dot(), "Textures/UI/dot");
}

}  // namespace make_textures
