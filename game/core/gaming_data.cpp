/*
 * Gives both readings of the time left: at 12.7 s of a 60 s limit the whole one is 48, the
 * fractional one 47.3.
 */
#include "game/core/gaming_data.h"

#include <algorithm>

namespace game {

std::int32_t GamingData::gameTimeLeft() const {
  const GameLevel* level = gameLevel.get();
  if (!level) return 0;
  return std::max<std::int32_t>(0, level->timeLimit() - gameTime());
}

float GamingData::gameTimeFloatLeft() const {
  const GameLevel* level = gameLevel.get();
  if (!level) return 0;
  return std::max(0.0f, static_cast<float>(level->timeLimit()) - gameTimeFloat);
}

}  // namespace game
