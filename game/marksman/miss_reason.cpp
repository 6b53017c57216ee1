/*
 * Reduces three offsets to one cause and words it as a translated sentence. LargestCause yields
 * the cause with its length and unit direction; MissLine picks the pattern for that cause and has
 * FillPattern insert the distance from MetresText and the translated word from DirectionWord.
 */
#include "game/marksman/miss_reason.h"

#include "game/foundation/ref_language.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace game::marksman {
namespace {

// Offsets up to half a centimetre count as no cause, which also keeps LargestCause from dividing
// by a zero length.
constexpr float kNegligibleMetres = 0.005f;
constexpr float kTwoAxesShare = 0.41421356f;   // tan 22.5°

std::string Translated(std::string_view key) { return RefLanguage::GetValue(key); }

}  // namespace

MissReason LargestCause(const ShotCauses& causes) {
  MissReason best;
  const auto consider = [&](MissCause cause, glm::vec2 offset) {
    const float size = glm::length(offset);
    // The strict comparison keeps the earlier cause on a tie, so the order of the calls below is
    // the priority.
    if (size > kNegligibleMetres && size > best.metres) best = {cause, size, offset / size};
  };
  consider(MissCause::Wind, causes.wind);
  consider(MissCause::Aim, causes.aim);
  consider(MissCause::Travel, causes.travel);
  return best;
}

std::string_view DirectionWord(glm::vec2 offset) {
  const float ax = std::abs(offset.x), ay = std::abs(offset.y);
  if (ax == 0 && ay == 0) return {};
  const std::string_view side = offset.x < 0 ? "left" : "right";
  const std::string_view height = offset.y < 0 ? "down" : "up";
  // For x 1 and y 0.3 the height is under the 0.414 share, so the side stands alone; y 0.5 fails
  // both tests and gets two words.
  if (ay <= ax * kTwoAxesShare) return side;
  if (ax <= ay * kTwoAxesShare) return height;
  if (offset.y > 0) return offset.x < 0 ? "up and left" : "up and right";
  return offset.x < 0 ? "down and left" : "down and right";
}

std::string MetresText(float metres) {
  // The change of format sits where two decimals would round up to 0.10: 0.094 prints "0.09" and
  // 0.096 prints "0.1".
  return metres >= 0.095f ? fmt::format("{:.1f}", metres) : fmt::format("{:.2f}", metres);
}

std::string FillPattern(std::string_view pattern, std::string_view first, std::string_view second) {
  std::string out;
  out.reserve(pattern.size() + first.size() + second.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Other brace text, such as "{2}" or a cut-off "{0", is copied as it stands, and inserted text
    // is not scanned again.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
      out += pattern[i + 1] == '0' ? first : second;
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string MissLine(const MissReason& reason) {
  std::string_view pattern;
  switch (reason.cause) {
    case MissCause::None: return {};
    case MissCause::Wind: pattern = kWindLine; break;
    case MissCause::Aim: pattern = kAimLine; break;
    case MissCause::Travel: pattern = kTravelLine; break;
  }
  return FillPattern(Translated(pattern), MetresText(reason.metres), Translated(DirectionWord(reason.direction)));
}

}  // namespace game::marksman
