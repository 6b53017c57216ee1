#include "engine/gl/text_atlas.h"

#include "engine/core/log.h"
#include "engine/gl/device.h"
#include "engine/text/font.h"

#include "engine/sdl/sdl_library.h"
#include "engine/sdl/ttf_library.h"

#include <algorithm>
#include <functional>

namespace engine::gl {
namespace {

constexpr int kPadding = 1;   // transparent pixels between runs, so filtering never bleeds

// One byte a pixel, the coverage, read back by the swizzle as white with that alpha. WebGL 2
// has no texture swizzle: there each pixel is luminance 255 and the coverage as alpha.
#if defined(__EMSCRIPTEN__)
constexpr GLint kInternalFormat = GL_LUMINANCE_ALPHA;
constexpr GLenum kFormat = GL_LUMINANCE_ALPHA;
constexpr int kBytesPerPixel = 2;
#else
constexpr GLint kInternalFormat = GL_R8;
constexpr GLenum kFormat = GL_RED;
constexpr int kBytesPerPixel = 1;
#endif

std::uint64_t Key(std::string_view file, int size, std::string_view text) {
  std::uint64_t h = std::hash<std::string_view>{}(file);
  h ^= std::hash<std::string_view>{}(text) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(size) * 0xff51afd7ed558ccdULL;
  return h;
}

}  // namespace

TextAtlas::TextAtlas(Device& device) : device_(&device) {
  glGenTextures(1, &texture_);
  device_->BindTexture(texture_);
  // The coverage only (kFormat): a quarter of the memory an RGBA atlas takes (4 MB, not 16;
  // 8 MB in the browser), which the driver allocates and clears before the first frame.
  // Storage only: every run writes its whole padded cell before it is drawn (see Clear), so the
  // first contents are never seen.
  glTexImage2D(GL_TEXTURE_2D, 0, kInternalFormat, kSize, kSize, 0, kFormat, GL_UNSIGNED_BYTE, nullptr);
  if (kFormat == GL_RED) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextAtlas::~TextAtlas() { glDeleteTextures(1, &texture_); }

void TextAtlas::Clear() {
  entries_.clear();
  shelf_x_ = shelf_y_ = shelf_height_ = 0;
  ++clears_;
  // Old pixels stay: every new run overwrites its whole padded cell before it is drawn.
}

bool TextAtlas::Place(int width, int height, int& x, int& y) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > kSize || h > kSize) return false;
  if (shelf_x_ + w > kSize) {
    shelf_y_ += shelf_height_;
    shelf_x_ = 0;
    shelf_height_ = 0;
  }
  if (shelf_y_ + h > kSize) return false;
  x = shelf_x_ + kPadding;
  y = shelf_y_ + kPadding;
  shelf_x_ += w;
  shelf_height_ = std::max(shelf_height_, h);
  return true;
}

TextAtlas::Run TextAtlas::Get(const Font& font, int face, int pixelSize, std::string_view text) {
  if (text.empty() || face < 0 || static_cast<std::size_t>(face) >= font.faces().size()) return {};
  const std::string& file = font.faces()[static_cast<std::size_t>(face)].native();
  const int size = Font::ClampSize(pixelSize);
  const std::uint64_t key = Key(file, size, text);
  auto [first, last] = entries_.equal_range(key);
  for (auto it = first; it != last; ++it)
    if (it->second.size == size && it->second.file == file && it->second.text == text) return it->second.run;

  TTF_Font* native = font.NativeFace(face, size);
  if (!native) return {};
  const std::string zeroTerminated(text);
  SDL_Surface* rendered = sdl::Ttf().RenderUTF8_Blended(native, zeroTerminated.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return {};
  SDL_Surface* surface = sdl::Sdl().ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  sdl::Sdl().FreeSurface(rendered);
  if (!surface) return {};

  Run run;
  run.width = surface->w;
  run.height = surface->h;
  run.ascent = sdl::Ttf().FontAscent(native);
  run.descent = sdl::Ttf().FontDescent(native);
  int x = 0, y = 0;
  if (!Place(run.width, run.height, x, y)) {
    Clear();
    if (!Place(run.width, run.height, x, y)) {
      log::Warning("text: a run of {0}x{1} pixels does not fit the text atlas", run.width, run.height);
      sdl::Sdl().FreeSurface(surface);
      return {};
    }
  }
  // The coverage, bottom row first like every texture; the padding is cleared with it.
  const int cellW = run.width + 2 * kPadding, cellH = run.height + 2 * kPadding;
  pixels_.assign(static_cast<std::size_t>(cellW) * cellH * kBytesPerPixel, 0);
  sdl::Sdl().LockSurface(surface);
  for (int row = 0; row < run.height; ++row) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                  static_cast<std::size_t>(row) * surface->pitch);
    std::uint8_t* out = pixels_.data() +
                        (static_cast<std::size_t>(run.height - 1 - row + kPadding) * cellW + kPadding) * kBytesPerPixel;
    for (int col = 0; col < run.width; ++col) {
      const auto coverage = static_cast<std::uint8_t>(source[col] >> 24);
      if constexpr (kBytesPerPixel == 2) {
        out[2 * col] = 255;
        out[2 * col + 1] = coverage;
      } else {
        out[col] = coverage;
      }
    }
  }
  sdl::Sdl().UnlockSurface(surface);
  sdl::Sdl().FreeSurface(surface);
  device_->BindTexture(texture_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x - kPadding, y - kPadding, cellW, cellH, kFormat, GL_UNSIGNED_BYTE,
                  pixels_.data());

  run.valid = true;
  run.uvMin = glm::vec2(x, y) / static_cast<float>(kSize);
  run.uvMax = glm::vec2(x + run.width, y + run.height) / static_cast<float>(kSize);
  entries_.emplace(key, Entry{file, size, std::string(text), run});
  return run;
}

}  // namespace engine::gl
