// Saturating arithmetic for stored counters (gold, energy, scores, booster counts): a sum past the
// int32 range stops at its limit instead of wrapping. Pure functions, header-only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace game
