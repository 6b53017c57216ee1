// The benchmark fixture both programs draw: 200 textured, lit cubes turning in front of the
// camera and 300 UI controls (250 images from a sprite atlas, 50 text labels) on a 1080×1920
// portrait screen. Everything here is plain data so that the engine and the reference program
// build exactly the same triangles from the same pixels; it has no engine or GL dependency.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace bench_gl {

inline constexpr int kWidth = 1080;
inline constexpr int kHeight = 1920;
inline constexpr int kCubes = 200;
inline constexpr int kImages = 250;
inline constexpr int kLabels = 50;
inline constexpr float kFieldOfView = 60.0f;
inline constexpr int kLabelPixels = 40;   // font size: canvas units are pixels at 1080×1920
inline constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct CubePose {
  glm::vec3 position;
  glm::vec3 eulerDegrees;   // applied z, then x, then y (the engine's order)
  float scale;
};
CubePose CubeAt(int index, int frame);

// Screen rectangles in pixels, origin bottom-left.
struct ScreenRect {
  glm::vec2 min, size;
};
ScreenRect ImageRect(int index);
ScreenRect LabelRect(int index);
std::string LabelText(int index);

// RGBA8, rows bottom first.
std::vector<std::uint8_t> CheckerPixels(int size);   // the cubes' texture
inline constexpr int kCheckerSize = 256;
std::vector<std::uint8_t> AtlasPixels(int size);     // four sprites in quadrants
inline constexpr int kAtlasSize = 512;
// The quadrant (0..3) an image shows; its pixel rect in the atlas.
int SpriteOf(int image);
ScreenRect SpriteRect(int sprite);

// The directional light: direction it travels, and the ambient term of the lit shader.
glm::vec3 LightDirection();
inline constexpr float kAmbient = 0.35f;

}  // namespace bench_gl
