/*
 * Renders strings through SDL_ttf and copies their alpha into cropped canvases. Text does the
 * rendering; FittedText and FittingSize call it at trial sizes and measure the ink that comes
 * back, so each trial costs a full render. DrawCentredText takes the fitted ink and blends it onto
 * a canvas, where the white pixels take on the tint.
 */
#include "lettering.h"

#include "engine/text/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace make_textures {

Lettering::Lettering(const std::filesystem::path& fontFile) : font_(engine::Font::FromFiles({fontFile})) {}

Lettering::~Lettering() = default;

std::optional<Canvas> Lettering::Text(const std::string& utf8, int pixelSize) const {
  TTF_Font* face = font_->NativeFace(0, engine::Font::ClampSize(pixelSize));
  if (!face || utf8.empty()) return std::nullopt;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return std::nullopt;
  // Fixes the layout to 32-bit pixels with alpha in the top byte, which alphaAt relies on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return std::nullopt;

  SDL_LockSurface(surface);
  auto alphaAt = [surface](int x, int y) {
    // The pitch is in bytes and may include padding, so rows are stepped in bytes before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
    return static_cast<float>(row[x] >> 24) / 255.0f;
  };
  // Crop to the ink so the caller can centre what is actually drawn.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y) > 0.0f) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  std::optional<Canvas> ink;
  // The bounds start inverted, so a surface without ink fails this test and yields null. Ink in
  // columns 3 to 7 gives a width of 5.
  if (right >= left && bottom >= top) {
    ink.emplace(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) ink->Set(x - left, y - top, Rgba(1, 1, 1, alphaAt(x, y)));
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return ink;
}

std::optional<Canvas> Lettering::FittedText(const std::string& utf8, int maxWidth, int maxHeight) const {
  // Ink is smaller than the nominal size and not in proportion to it: search the largest fit.
  auto fits = [&](const Canvas& ink) { return ink.width() <= maxWidth && ink.height() <= maxHeight; };
  std::optional<Canvas> best;
  // Binary search over sizes, assuming ink does not shrink as the size grows. For maxHeight 20 the
  // range is 1 to 40: it tries 20 first, then 30 if that fits.
  int low = 1, high = std::max(2, maxHeight * 2);
  while (low <= high) {
    const int size = (low + high) / 2;
    std::optional<Canvas> ink = Text(utf8, size);
    if (!ink) return std::nullopt;
    if (fits(*ink)) {
      best = std::move(ink);
      low = size + 1;
    } else {
      high = size - 1;
    }
  }
  return best;
}

int Lettering::FittingSize(const std::vector<std::string>& texts, int maxWidth, int maxHeight) const {
  // The size carries over from text to text and only falls: if the first stops at 18, the second
  // starts there. A text without ink sets no limit.
  int size = std::max(2, maxHeight * 2);
  for (const std::string& text : texts)
    while (size > 1) {
      std::optional<Canvas> ink = Text(text, size);
      if (!ink || (ink->width() <= maxWidth && ink->height() <= maxHeight)) break;
      --size;
    }
  return size;
}

bool DrawCentredText(Canvas& canvas, const Lettering& lettering, const std::string& utf8, glm::vec2 centre,
                     glm::ivec2 box, Rgba color) {
  std::optional<Canvas> ink = lettering.FittedText(utf8, box.x, box.y);
  if (!ink) return false;
  // A centre of 50 and ink 21 wide give 39.5, rounded to 40.
  const int x = static_cast<int>(std::lround(centre.x - static_cast<float>(ink->width()) * 0.5f));
  const int y = static_cast<int>(std::lround(centre.y - static_cast<float>(ink->height()) * 0.5f));
  canvas.Draw(*ink, x, y, color);
  return true;
}

}  // namespace make_textures
