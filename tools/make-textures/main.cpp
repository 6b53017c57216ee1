// make-textures: draws the game's textures and UI pictures as PNG files into the built assets.
//
//   make-textures <output root> <bold font file>
//
// Writes <root>/Textures/... (see pictures.h for the groups) and the nine-slice descriptions
// beside the panel and button pictures. Everything is drawn from code with fixed parameters
// and a fixed noise seed, so each build writes the same pictures; no binary art is kept in the
// repository. Digits and labels are rasterised from the given font. Exit code 1 when any file
// could not be written (each reason on stderr), 2 on a usage error.
#include "pictures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace make_textures {

void Output::Save(const Canvas& picture, const std::string& path) {
  const std::filesystem::path file = root_ / (path + ".png");
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (picture.Save(file)) ++written_;
  else ++failures_;
}

void Output::WriteText(const std::string& relativeFile, const std::string& text) {
  const std::filesystem::path file = root_ / relativeFile;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << text;
  if (stream.good()) {
    ++written_;
  } else {
    std::fprintf(stderr, "make-textures: cannot write %s\n", file.string().c_str());
    ++failures_;
  }
}

}  // namespace make_textures

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-textures <output root> <bold font file>\n");
    return 2;
  }
  if (!std::filesystem::is_regular_file(argv[2])) {
    std::fprintf(stderr, "make-textures: no font at %s\n", argv[2]);
    return 2;
  }
  make_textures::Output out(argv[1]);
  const make_textures::Lettering lettering(argv[2]);
  make_textures::MakeTargetTextures(out, lettering);
  make_textures::MakeRangeTextures(out, lettering);
  make_textures::MakeUiPictures(out, lettering);
  make_textures::MakeBattlePictures(out, lettering);
  make_textures::MakeArsenalPictures(out);
  make_textures::MakeSettingsPictures(out);
  make_textures::MakeMarksmanPictures(out);
  make_textures::MakeTabIconPictures(out);
  make_textures::MakeMissionsPictures(out);
  make_textures::MakeReticlePictures(out);
  make_textures::MakeListNavPictures(out);
  make_textures::MakeIcons(out);
  std::printf("make-textures: %d files written, %d failed\n", out.written(), out.failures());
  return out.failures() == 0 ? 0 : 1;
}
