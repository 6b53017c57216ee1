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
// Textures/UI/Battle/…: stage badges, trophy, portraits, searching ring, VS emblem, crown, glow.
void MakeBattlePictures(Output& out, const Lettering& lettering);
// Textures/Arsenal/…: item icons, property icons, lock, equipped badge, selection frame.
void MakeArsenalPictures(Output& out);
// Textures/UI/…: the settings panel's gear, switches and slider knob.
void MakeSettingsPictures(Output& out);
// Textures/UI/review_…: the shot review's target face and impact marks, the steady buttons.
void MakeMarksmanPictures(Output& out);
// Textures/UI/icon_battle, icon_about: the menu tab bar's icons for the battle and about tabs.
void MakeTabIconPictures(Output& out);
// Textures/UI/…: the daily missions panel's icon, close cross and mark.
void MakeMissionsPictures(Output& out);
// Textures/UI/reticle_{outline,lines,dot}_{1,2,3}: the reticle in layers the player colours.
void MakeReticlePictures(Output& out);
// Textures/UI/group_…: the level list's arrows to the previous and next group and its page dot.
void MakeListNavPictures(Output& out);
// Icons/hicolor/…: the desktop icon in every size the icon theme installs (not a game asset).
void MakeIcons(Output& out);

}  // namespace make_textures
