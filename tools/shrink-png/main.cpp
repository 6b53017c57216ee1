// shrink-png IN.png OUT.png WIDTH: writes IN scaled down to WIDTH pixels wide (aspect kept, area
// average) through the engine's PNG reader and writer. Exit 0 on success, 1 when a file cannot be
// read or written, 2 on wrong arguments.
#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "tools/shrink-png/shrink.h"

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  int width = 0;
  const std::string_view widthText = argc == 4 ? argv[3] : "";
  const auto parsed = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
  if (argc != 4 || parsed.ec != std::errc() || parsed.ptr != widthText.data() + widthText.size() || width < 1) {
    std::fprintf(stderr, "usage: shrink-png IN.png OUT.png WIDTH (WIDTH a whole number of pixels, at least 1)\n");
    return 2;
  }
  const auto texture = engine::Texture::LoadFile(argv[1]);
  if (!texture || !texture->hasPixels()) {
    std::fprintf(stderr, "shrink-png: cannot read %s\n", argv[1]);
    return 1;
  }
  tools::PixelImage source{texture->width(), texture->height(),
                           {texture->pixels().begin(), texture->pixels().end()}};
  const tools::PixelImage small = tools::ShrinkToWidth(source, width);
  if (!engine::WritePng(argv[2], small.width, small.height, small.rgba)) {
    std::fprintf(stderr, "shrink-png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
