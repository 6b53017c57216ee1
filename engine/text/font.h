// Font: a typeface asset for measuring and drawing text, backed by SDL2_ttf (FreeType).
//
// Loading: Resources::Load<Font>("Fonts/DroidSansFallbackFull") finds a .ttf, .otf or .ttc file
// at that path (RegisterTextAssets() installs the loader). A font is a list of faces searched in
// order for each character: the file asked for, then the process-wide fallback faces
// (SetFallbackFonts; by default "Fonts/DejaVuSans"). The fallback exists because the CJK font
// we ship has no Latin letters, digits or Latin-1 signs: one face rarely covers every script.
// A character no face provides is drawn and measured with the first face's missing-glyph box.
//
// Units: sizes are pixels (points at 72 dpi) in the caller's space — canvas units for UI text;
// a renderer rasterises at size × its pixel scale. Sizes are clamped to 1..1000.
// Faces are opened once per (file, size) and kept for the process; SDL2_ttf is initialised on
// first use and needs no display, so all of this works headless. Main thread only.
#pragma once

#include "engine/scene/resources.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;  // SDL2_ttf's face handle (TTF_Font)

namespace engine {

struct FontMetrics {
  float ascent = 0;    // baseline to the top of the tallest glyph, positive
  float descent = 0;   // baseline to the bottom, negative
  float height = 0;    // ascent - descent
  float lineSkip = 0;  // recommended distance between baselines
};

class Font final : public Asset {
 public:
  // A font over the given face files, in lookup order. Files that cannot be opened are logged
  // when first used and then skipped.
  static std::shared_ptr<Font> FromFiles(std::vector<std::filesystem::path> faces);
  // Resources::Load<Font>(path); null (logged) if there is no such font.
  static std::shared_ptr<Font> Load(std::string_view path);
  // The engine's UI font, "Fonts/DroidSansFallbackFull" with its fallbacks; null if not shipped.
  static std::shared_ptr<Font> Default();
  static constexpr std::string_view kDefaultPath = "Fonts/DroidSansFallbackFull";

  // Resource paths (without extension) appended as fallback faces to fonts loaded afterwards.
  static void SetFallbackFonts(std::vector<std::string> resourcePaths);
  static const std::vector<std::string>& FallbackFonts();

  const std::vector<std::filesystem::path>& faces() const { return faces_; }

  // Coverage.
  bool HasGlyph(char32_t codePoint) const;  // some face provides it
  // Index of the first face providing the character; 0 (the missing-glyph box) when none does.
  int FaceFor(char32_t codePoint) const;
  // The same, but keeping previousFace when it provides the character too, so that spaces and
  // signs shared by several faces stay in the run they are part of (previousFace < 0: none).
  int FaceFor(char32_t codePoint, int previousFace) const;
  bool FaceHasGlyph(int faceIndex, char32_t codePoint) const;
  // Distinct characters of the text that no face provides, in order of first appearance.
  // Line breaks, tabs and other control characters are not glyphs and are never reported.
  std::u32string MissingGlyphs(std::string_view utf8) const;

  // Measurement. Widths are the sum of glyph advances, with faces chosen along the text as
  // FaceFor(c, face of the previous character) does. No pair kerning: SDL2_ttf draws a run
  // without it, and a layout narrower than its drawing would cut off the run's last glyph.
  FontMetrics Metrics(int size) const;  // of the first face
  float Advance(char32_t codePoint, int size) const;  // with FaceFor(codePoint)
  float Advance(char32_t codePoint, int size, int face) const;
  float LineWidth(std::string_view utf8, int size) const;  // one line; "\n" counts as nothing
  // Width of the widest "\n"-separated line and height of the block, unwrapped.
  glm::vec2 Measure(std::string_view utf8, int size, float lineSpacing = 1.0f) const;

  // For renderers: the SDL2_ttf face at a pixel size; null if the file cannot be opened.
  _TTF_Font* NativeFace(int faceIndex, int pixelSize) const;

  static int ClampSize(int size) { return size < 1 ? 1 : (size > 1000 ? 1000 : size); }

 private:
  std::vector<std::filesystem::path> faces_;
  mutable std::unordered_map<char32_t, std::int8_t> faceFor_;
  mutable std::unordered_map<std::uint64_t, bool> coverage_;       // (face, code point)
  mutable std::unordered_map<std::uint64_t, _TTF_Font*> natives_;  // (face, size)
  mutable std::unordered_map<std::uint64_t, float> advances_;
};

}  // namespace engine
