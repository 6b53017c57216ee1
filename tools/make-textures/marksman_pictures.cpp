// Textures/UI/review_disc (512 × 512): a white disc with a thin dark rim, tinted per ring to draw
// a target face on the shot review and to back the steady buttons. review_mark (128 × 128): an
// impact mark, a white disc with a dark edge. review_ring (256 × 256): a thin white ring, the
// steady button's outline.
#include "pictures.h"

namespace make_textures {
namespace {

Canvas Disc() {
  constexpr int size = 512;
  const glm::vec2 centre(size * 0.5f);
  Canvas c(size, size);
  c.Fill(shape::Circle(centre, size * 0.5f - 1), Rgba(0.1f, 0.1f, 0.12f, 0.85f));
  c.Fill(shape::Circle(centre, size * 0.5f - 3), Rgba(1));
  return c;
}

Canvas Mark() {
  constexpr int size = 128;
  const glm::vec2 centre(size * 0.5f);
  Canvas c(size, size);
  c.Fill(shape::Circle(centre, size * 0.5f - 1), Rgba(1, 1, 1, 0.95f));
  c.Fill(shape::Circle(centre, size * 0.5f - 9), Rgba(1));
  c.Fill(shape::Ring(centre, size * 0.5f - 7, 2.5f), Rgba(0.05f, 0.05f, 0.06f, 0.6f));
  return c;
}

Canvas Ring() {
  constexpr int size = 256;
  Canvas c(size, size);
  c.Fill(shape::Ring(glm::vec2(size * 0.5f), size * 0.5f - 5, 3), Rgba(1));
  return c;
}

}  // namespace

void MakeMarksmanPictures(Output& out) {
  out.Save(Disc(), "Textures/UI/review_disc");
  out.Save(Mark(), "Textures/UI/review_mark");
  out.Save(Ring(), "Textures/UI/review_ring");
}

}  // namespace make_textures
