// GamingData: the record of one game (one visit to the game scene).
//
// Created once by the game controller with the level; every other field starts at zero. Times
// are game-clock seconds. In Battle, gameScore stays 0 (scores go to the participants' rounds),
// roundCount is the current round index (0-2) and setFireCount the finished shots of the round
// (0-11). In Bullet and TimeGame, roundCount counts finished shot cycles. Main thread only.
#pragma once

#include "engine/scene/ref.h"
#include "game/progress/game_level.h"

#include <cstdint>
#include <memory>

namespace game {

class ShootingPlayer;

class GamingData {
 public:
  GamingData() = default;
  explicit GamingData(GameLevel* level) : gameLevel(level) {}

  // gameTimeFloat truncated toward zero.
  std::int32_t gameTime() const { return static_cast<std::int32_t>(gameTimeFloat); }
  // max(0, timeLimit - gameTime); 0 without a level.
  std::int32_t gameTimeLeft() const;
  // max(0, timeLimit - gameTimeFloat); 0 without a level.
  float gameTimeFloatLeft() const;
  // max(0, 3 - roundCount).
  std::int32_t roundLeft() const { return roundCount < 3 ? 3 - roundCount : 0; }

  engine::Ref<GameLevel> gameLevel;
  std::int32_t starLevel = 0;
  std::int32_t gameScore = 0;
  std::int32_t fireCount = 0;
  std::int32_t bounsGold = 0;
  float gameTimeFloat = 0;
  float gamingStartTime = 0;
  std::int32_t roundCount = 0;
  bool isNewBestScore = false;
  // Battle: the participant on turn; null before the first turn.
  std::shared_ptr<ShootingPlayer> currentPlayer;
  std::int32_t setFireCount = 0;
};

}  // namespace game
