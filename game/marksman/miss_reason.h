// The "why you missed" line: of the three causes that moved a shot (the wind's push, the aim's
// offset at release, the target's travel), the largest, in words.
//
// Texts are English keys of the language table with {0} for the distance and {1} for the
// direction word, translated when the line is made; a translation may put them in any order.
// Distances are world units, which are metres on the range: one decimal from 0.1 m, two below.
// Directions are seen from the shooter: left, right, up, down, or two of them when the offset is
// well off both axes (more than tan 22.5°).
#pragma once

#include "game/marksman/shot_geometry.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace game::marksman {

enum class MissCause { None, Wind, Aim, Travel };

struct MissReason {
  MissCause cause = MissCause::None;
  float metres = 0;
  glm::vec2 direction{0};   // the way the cause moved the shot (or the target), on the face
};

inline constexpr std::string_view kWindLine = "Wind pushed it {0} m {1}";
inline constexpr std::string_view kAimLine = "Aim was {0} m off, {1}";
inline constexpr std::string_view kTravelLine = "Target moved {0} m {1} as you fired";

// The largest of the three; None when all are (near) zero. Ties go wind, then aim, then travel.
MissReason LargestCause(const ShotCauses& causes);

// "left", "up and right", ... for an offset on the face; empty for a zero offset.
std::string_view DirectionWord(glm::vec2 offset);
// "0.4", "0.05".
std::string MetresText(float metres);
// The line, in the current language; empty for None.
std::string MissLine(const MissReason& reason);
// Puts `first` and `second` where "{0}" and "{1}" stand in `pattern` (no other formatting, so
// a translation can never break it).
std::string FillPattern(std::string_view pattern, std::string_view first, std::string_view second);

}  // namespace game::marksman
