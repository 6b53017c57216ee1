// Lettering: text rasterised through the engine's font (SDL2_ttf) into white-on-clear canvases.
//
// Text returns the ink of a line of text cropped to its bounds (white, coverage in alpha);
// FittedText picks the largest pixel size whose ink fits a box, so numbers of different widths
// fill their cells alike. Faces are opened once per size and kept for the process.
#pragma once

#include "canvas.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Font;
}

namespace make_textures {

class Lettering {
 public:
  explicit Lettering(const std::filesystem::path& fontFile);
  ~Lettering();

  // Null when the font cannot be opened or the text draws nothing.
  std::optional<Canvas> Text(const std::string& utf8, int pixelSize) const;
  std::optional<Canvas> FittedText(const std::string& utf8, int maxWidth, int maxHeight) const;
  // The largest pixel size at which every one of the texts fits the box (1 when none does).
  int FittingSize(const std::vector<std::string>& texts, int maxWidth, int maxHeight) const;

 private:
  std::shared_ptr<engine::Font> font_;
};

// Draws the text centred on a point of the canvas, tinted.
bool DrawCentredText(Canvas& canvas, const Lettering& lettering, const std::string& utf8, glm::vec2 centre,
                     glm::ivec2 box, Rgba color);

}  // namespace make_textures
