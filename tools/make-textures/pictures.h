// The pictures make-textures writes, grouped by what they are for. Each group saves its files
// under the output root through Output, which counts failures instead of stopping, so one bad
// file does not hide the others.
#pragma once

#include "canvas.h"
#include "lettering.h"

#include <filesystem>
#include <string>

namespace make_textures {

class Output {
 public:
  explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
  // path is the resource path without extension, e.g. "Textures/UI/star".
  void Save(const Canvas& picture, const std::string& path);
  void WriteText(const std::string& relativeFile, const std::string& text);
  int failures() const { return failures_; }
  int written() const { return written_; }

 private:
  std::filesystem::path root_;
  int failures_ = 0;
  int written_ = 0;
};

// Textures/Targets/…: the ring texture (ring shading and the digit atlas 1–32), bullet holes.
void MakeTargetTextures(Output& out, const Lettering& digits);
// Textures/Range/…: ground, distance signs, windsock cloth; Textures/Effects/…: particles.
void MakeRangeTextures(Output& out, const Lettering& lettering);
// Textures/UI/…: icons, panels, the reticle and the scope's lens mask.
void MakeUiPictures(Output& out, const Lettering& lettering);

}  // namespace make_textures
