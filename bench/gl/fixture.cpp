/*
 * Computes the benchmark scene's layout, textures and light direction as plain functions of an
 * index, frame or size. Nothing is stored between calls, so programs that use the same inputs draw
 * the same content and their costs can be compared.
 */
#include "fixture.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace bench_gl {

// Cubes fill rows of ten, 1.2 apart, in a plane at z = 30. The spin depends on the frame and
// index: cube 3 in frame 10 has a y angle of 20 + 21 = 41 degrees.
CubePose CubeAt(int index, int frame) {
  const int column = index % 10, row = index / 10;
  const glm::vec3 position((static_cast<float>(column) - 4.5f) * 1.2f, (static_cast<float>(row) - 9.5f) * 1.2f, 30.0f);
  const glm::vec3 euler(static_cast<float>(frame % 360), static_cast<float>((frame * 2 + index * 7) % 360), 0.0f);
  return {position, euler, 0.8f};
}

// Ten images per row with a 5-pixel gap: index 23 is column 3, row 2, so its corner is (335, 170).
ScreenRect ImageRect(int index) {
  const int column = index % 10, row = index / 10;
  return {{20.0f + static_cast<float>(column) * 105.0f, 20.0f + static_cast<float>(row) * 75.0f}, {100.0f, 70.0f}};
}

ScreenRect LabelRect(int index) {
  const int column = index % 5, row = index / 5;
  return {{30.0f + static_cast<float>(column) * 210.0f, 40.0f + static_cast<float>(row) * 185.0f}, {200.0f, 60.0f}};
}

std::string LabelText(int index) { return "Level " + std::to_string(index + 1); }

std::vector<std::uint8_t> CheckerPixels(int size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Squares are 32 pixels wide; pixel (40, 10) gives 1 + 0, which is odd, so it is dark.
      const bool light = ((x / 32) + (y / 32)) % 2 == 0;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = light ? 230 : 40;
      p[1] = light ? 200 : 60;
      p[2] = light ? 120 : 90;
      p[3] = 255;
    }
  return pixels;
}

std::vector<std::uint8_t> AtlasPixels(int size) {
  static constexpr std::uint8_t kColours[4][3] = {{220, 60, 60}, {60, 200, 80}, {70, 90, 220}, {230, 200, 60}};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  const int half = size / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // This numbering must match SpriteRect: bit 0 selects the x half and bit 1 the y half.
      const int quadrant = (y >= half ? 2 : 0) + (x >= half ? 1 : 0);
      const int lx = x % half, ly = y % half;
      const bool edge = lx < 8 || ly < 8 || lx >= half - 8 || ly >= half - 8;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) p[c] = edge ? 255 : kColours[quadrant][c];
      // The 8-pixel border is opaque, but the interior alpha of 220 leaves the images slightly
      // translucent.
      p[3] = edge ? 255 : 220;
    }
  return pixels;
}

int SpriteOf(int image) { return image % 4; }

ScreenRect SpriteRect(int sprite) {
  const float half = kAtlasSize / 2.0f;
  // The integer division is intended: sprite 3 gives (1, 1) × half, the last quadrant.
  return {{(sprite % 2) * half, (sprite / 2) * half}, {half, half}};
}

// Must agree with the sun's Euler angles in EngineScene, or the two programs light the cubes
// differently.
glm::vec3 LightDirection() {
  // Euler (50, -30, 0) applied to +z: down, forward and to the left.
  const float x = glm::radians(50.0f), y = glm::radians(-30.0f);
  // Works out to about (-0.32, -0.77, 0.56).
  return glm::normalize(glm::vec3(std::sin(y) * std::cos(x), -std::sin(x), std::cos(y) * std::cos(x)));
}

}  // namespace bench_gl
