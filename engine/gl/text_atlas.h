// TextAtlas: runs of text rasterised with SDL2_ttf into one texture, for the UI pass.
//
// A run (one face, one pixel size, one stretch of UTF-8 — see engine/ui/draw_list.h) is drawn
// once with TTF_RenderUTF8_Blended into a free shelf of the atlas (one byte of coverage a pixel,
// sampled as white with that alpha) and reused while it stays in the atlas. When the atlas is
// full it is emptied and refilled with the runs in use, so a frame that shows at most an atlas
// of text always draws all of it.
// Latin and CJK come through the same path: the UI picks the face for each character.
//
// Contract: main thread, GL context current. Entries are keyed by face file, size and text
// (not by the Font object), so a font asset that is freed and loaded again reuses its runs.
// Lookups of runs already in the atlas do not allocate.
#pragma once

#include "engine/gl/gl_api.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Font;
}

namespace engine::gl {

class Device;

class TextAtlas {
 public:
  static constexpr int kSize = 2048;

  struct Run {
    bool valid = false;
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};   // the run's image in the atlas, bottom-left to top-right
    int width = 0, height = 0;            // image pixels
    int ascent = 0;                       // the face's ascent at this size: baseline from the top
    int descent = 0;                      // negative
  };

  explicit TextAtlas(Device& device);
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // Rasterises the run if needed. Invalid when the face cannot be opened or the text is empty.
  Run Get(const Font& font, int face, int pixelSize, std::string_view text);

  GLuint texture() const { return texture_; }
  std::size_t runCount() const { return entries_.size(); }
  int clears() const { return clears_; }   // times the atlas was emptied

 private:
  struct Entry {
    std::string file;
    int size = 0;
    std::string text;
    Run run;
  };
  bool Place(int width, int height, int& x, int& y);
  void Clear();

  Device* device_;
  GLuint texture_ = 0;
  std::unordered_multimap<std::uint64_t, Entry> entries_;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
  int clears_ = 0;
  std::vector<std::uint8_t> pixels_;   // upload scratch
};

}  // namespace engine::gl
