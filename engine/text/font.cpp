/*
 * Opens font faces through SDL2_ttf and measures text with them, choosing for each character the
 * first face in a font's ordered list that has its glyph. A measurement goes from text to lines to
 * code points; each gets a face, then an advance, and the advances are summed. Native handles
 * belong to one process-wide library, while each font keeps its own lookup tables for handles,
 * coverage, chosen faces and advances. Those tables are filled from const methods without a lock,
 * so even measuring changes the object.
 */
#include "engine/text/font.h"

#include "engine/core/log.h"
#include "engine/sdl/ttf_library.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace engine {
namespace {

// Every face the process opens, keyed by (file, size). Faces stay open until exit, so fonts
// (which only hold file names) can be shared and dropped freely.
class FaceLibrary {
 public:
  static FaceLibrary& Get() {
    static FaceLibrary library;
    return library;
  }
  FaceLibrary(const FaceLibrary&) = delete;
  FaceLibrary& operator=(const FaceLibrary&) = delete;

  // A failed open is stored as null too, so the same file and size is not tried again. The error
  // is logged once per file, however many sizes are asked for.
  TTF_Font* Open(const std::filesystem::path& file, int size) {
    if (!Initialise()) return nullptr;
    auto key = std::make_pair(file.string(), size);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    TTF_Font* face = ttf_->OpenFont(key.first.c_str(), size);
    if (!face && reported_.insert(key.first).second)
      log::Error("font: cannot open '{0}': {1}", key.first, ttf_->GetError());
    faces_.emplace(std::move(key), face);
    return face;
  }

 private:
  FaceLibrary() = default;
  // Faces must be closed before Quit, because SDL2_ttf does not allow closing a font after it has
  // shut down. With no successful start, the map is empty and ttf_ may be null.
  ~FaceLibrary() {
    for (auto& entry : faces_)
      if (entry.second) ttf_->CloseFont(entry.second);
    if (initialised_) ttf_->Quit();
  }

  // Failure is final for the process: failed_ stops later calls from loading the library or
  // logging again.
  bool Initialise() {
    if (initialised_) return true;
    if (failed_) return false;
    // Loaded here, by the first face asked for, not at start (ttf_library.h).
    std::string why;
    ttf_ = sdl::TtfLibrary::Get(&why);
    if (!ttf_) {
      log::Error("font: SDL2_ttf is not available ({0}); text is not measured or drawn", why);
      failed_ = true;
      return false;
    }
    if (ttf_->Init() != 0) {
      log::Error("font: SDL2_ttf failed to start: {0}", ttf_->GetError());
      failed_ = true;
      return false;
    }
    initialised_ = true;
    return true;
  }

  const sdl::TtfLibrary* ttf_ = nullptr;
  bool initialised_ = false;
  bool failed_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> faces_;
  std::set<std::string> reported_;
};

constexpr int kQuerySize = 16;  // coverage does not depend on the size

std::vector<std::string>& Fallbacks() {
  static std::vector<std::string> fallbacks{"Fonts/DejaVuSans"};
  return fallbacks;
}

// The C0 range, DEL and the C1 range. U+00A0, the no-break space, falls just outside and is
// measured like a letter.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

}  // namespace

// Opens nothing; a face is opened when first needed. List order is priority, and face 0 also
// supplies the line metrics.
std::shared_ptr<Font> Font::FromFiles(std::vector<std::filesystem::path> faces) {
  auto font = std::make_shared<Font>();
  font->faces_ = std::move(faces);
  return font;
}

std::shared_ptr<Font> Font::Load(std::string_view path) {
  auto font = Resources::Load<Font>(path);
  if (!font) log::Error("font: no font at '{0}'", path);
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // Kept once found: labels ask for it every frame, and a lookup by path builds a string.
  static std::shared_ptr<Font> font;
  // A failed lookup is not kept, so the next call tries again.
  if (!font) font = Resources::Load<Font>(kDefaultPath);
  return font;
}

void Font::SetFallbackFonts(std::vector<std::string> resourcePaths) { Fallbacks() = std::move(resourcePaths); }
// Refers to the live list: a later SetFallbackFonts changes what the caller sees.
const std::vector<std::string>& Font::FallbackFonts() { return Fallbacks(); }

_TTF_Font* Font::NativeFace(int faceIndex, int pixelSize) const {
  if (faceIndex < 0 || static_cast<std::size_t>(faceIndex) >= faces_.size()) return nullptr;
  // Clamped before the key is built, so sizes that clamp to the same value share one entry.
  pixelSize = ClampSize(pixelSize);
  const std::uint64_t key = (static_cast<std::uint64_t>(faceIndex) << 32) | static_cast<std::uint64_t>(pixelSize);
  if (auto it = natives_.find(key); it != natives_.end()) return it->second;
  TTF_Font* native = FaceLibrary::Get().Open(faces_[static_cast<std::size_t>(faceIndex)], pixelSize);
  natives_.emplace(key, native);
  return native;
}

bool Font::FaceHasGlyph(int faceIndex, char32_t codePoint) const {
  const std::uint64_t key = (static_cast<std::uint64_t>(faceIndex) << 32) | static_cast<std::uint64_t>(codePoint);
  if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
  TTF_Font* face = NativeFace(faceIndex, kQuerySize);
  const bool provided = face && sdl::Ttf().GlyphIsProvided32(face, static_cast<Uint32>(codePoint)) != 0;
  coverage_.emplace(key, provided);
  return provided;
}

// The table keeps -1 when no face has the glyph, but callers get face 0, so the result is a usable
// index whenever the font has faces. HasGlyph reads the stored -1 to tell the two cases apart.
int Font::FaceFor(char32_t codePoint) const {
  if (auto it = faceFor_.find(codePoint); it != faceFor_.end()) return std::max<int>(it->second, 0);
  int found = -1;
  for (std::size_t i = 0; i < faces_.size() && found < 0; ++i)
    if (FaceHasGlyph(static_cast<int>(i), codePoint)) found = static_cast<int>(i);
  faceFor_.emplace(codePoint, static_cast<std::int8_t>(found));
  return std::max(found, 0);
}

// Stays on the previous face if it also has the glyph, which avoids switching mid-run: after a
// letter found only in face 1, a space present in faces 0 and 1 is taken from face 1. Pass -1 when
// there is no previous face.
int Font::FaceFor(char32_t codePoint, int previousFace) const {
  if (previousFace >= 0 && static_cast<std::size_t>(previousFace) < faces_.size() && previousFace != FaceFor(codePoint) &&
      HasGlyph(codePoint) && FaceHasGlyph(previousFace, codePoint))
    return previousFace;
  return FaceFor(codePoint);
}

bool Font::HasGlyph(char32_t codePoint) const {
  // Called for its side effect: it fills the entry that at() reads next.
  FaceFor(codePoint);
  return faceFor_.at(codePoint) >= 0;
}

std::u32string Font::MissingGlyphs(std::string_view text) const {
  std::u32string missing;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = utf8::Next(text, i);
    if (IsControl(c) || HasGlyph(c)) continue;
    if (missing.find(c) == std::u32string::npos) missing.push_back(c);
  }
  return missing;
}

// Taken from face 0 alone, even if the text uses other faces. SDL2_ttf reports descent as
// negative, so subtracting it adds: 12 - (-4) = 16.
FontMetrics Font::Metrics(int size) const {
  FontMetrics m;
  TTF_Font* face = NativeFace(0, size);
  if (!face) return m;
  m.ascent = static_cast<float>(sdl::Ttf().FontAscent(face));
  m.descent = static_cast<float>(sdl::Ttf().FontDescent(face));
  m.height = m.ascent - m.descent;
  m.lineSkip = static_cast<float>(sdl::Ttf().FontLineSkip(face));
  return m;
}

float Font::Advance(char32_t c, int size) const { return Advance(c, size, FaceFor(c)); }

float Font::Advance(char32_t c, int size, int face) const {
  if (c == '\t') return 4 * Advance(' ', size, FaceFor(' ', face));
  if (IsControl(c)) return 0;
  size = ClampSize(size);
  // Code points fit in the low 21 bits, size starts at bit 21 and face at bit 32. Size must
  // therefore stay below 2048, or it would run into the face bits.
  const std::uint64_t key = static_cast<std::uint64_t>(c) | (static_cast<std::uint64_t>(size) << 21) |
                            (static_cast<std::uint64_t>(face) << 32);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  float advance = 0;
  if (TTF_Font* native = NativeFace(face, size)) {
    int minX, maxX, minY, maxY, value;
    if (sdl::Ttf().GlyphMetrics32(native, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &value) == 0)
      advance = static_cast<float>(value);
  }
  advances_.emplace(key, advance);
  return advance;
}

float Font::LineWidth(std::string_view text, int size) const {
  float width = 0;
  int previousFace = -1;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = utf8::Next(text, i);
    if (c == '\n' || c == '\r') {
      // The next line picks its first face afresh, so its width does not depend on the line
      // before.
      previousFace = -1;
      continue;
    }
    const int face = FaceFor(c, previousFace);
    width += Advance(c, size, face);
    previousFace = face;
  }
  return width;
}

// Empty text counts as one line, and a trailing '\n' adds another. With height 16, lineSkip 18 and
// lineSpacing 1.5, two lines give 16 + 1 * 18 * 1.5 = 43; spacing applies only between lines.
glm::vec2 Font::Measure(std::string_view text, int size, float lineSpacing) const {
  float widest = 0;
  int lines = 1;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    widest = std::max(widest, LineWidth(text.substr(start, end == std::string_view::npos ? end : end - start), size));
    if (end == std::string_view::npos) break;
    ++lines;
    start = end + 1;
  }
  const FontMetrics m = Metrics(size);
  return {widest, m.height + static_cast<float>(lines - 1) * m.lineSkip * lineSpacing};
}

}  // namespace engine
