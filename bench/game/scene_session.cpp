/*
 * Drives the game scene into a chosen phase and keeps it there for timing. Begin picks a level and
 * boots it, then ReachPhase raises the gun and, for flight, fires. Frame advances one step and
 * reports whether the phase still holds; once it returns false, Rearm goes back through
 * ReachPhase, so Begin must have succeeded first.
 */
#include "scene_session.h"

#include "game/progress/game_level.h"

#include <cmath>
#include <string>

namespace bench_game {

using game::testing::GameSceneDriver;
using PlayerStatus = GameSceneDriver::PlayerStatus;

bool SceneSession::Begin(Phase phase) {
  phase_ = phase;
  const auto level = GameSceneDriver::FindLevel([](const game::GameLevel& l) {
    return l.gameMode() != game::ShootingGameMode::Battle && GameSceneDriver::HasMovingArrangement(l);
  });
  if (!level) {
    error_ = "no level with a moving arrangement";
    return false;
  }
  level_ = *level;
  return Boot() && ReachPhase();
}

bool SceneSession::Boot() {
  // Destroys the old driver before the new one is constructed, so two game scenes never exist side
  // by side.
  driver_.reset();
  driver_ = std::make_unique<GameSceneDriver>();
  if (!driver_->Boot(level_)) {
    error_ = driver_->error();
    return false;
  }
  return true;
}

bool SceneSession::ReachPhase() {
  if (driver_->game()->isGameOver() && !Boot()) return false;
  // A timed level may run out while the gun comes up: then a fresh game.
  if (!driver_->RaiseGun() && (!driver_->game()->isGameOver() || !Boot() || !driver_->RaiseGun())) {
    error_ = "the gun never came up (shooter " + std::string(engine::EnumToName(driver_->playerStatus())) +
             ", game " + std::string(engine::EnumToName(driver_->gameStatus())) + ")";
    return false;
  }
  if (phase_ == Phase::Aiming) {
    driver_->shooter()->aimTime = 1e9f;
    // Frame circles around this point, so it must be stored before the warm-up frames below.
    pressPoint_ = driver_->fingerPosition();
    for (int i = 0; i < 30; ++i) Frame();   // the view is turning, the lists have their size
    return true;
  }
  if (!driver_->FireAndWaitForFlight()) {
    error_ = "the shot never flew";
    return false;
  }
  driver_->Step(3);
  return true;
}

bool SceneSession::Frame() {
  if (phase_ == Phase::Aiming) {
    // At 0.1 radian per frame, the finger completes its 40-unit circle in about 63 frames.
    const float angle = static_cast<float>(frame_++) * 0.1f;
    driver_->Move(pressPoint_ + 40.0f * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  driver_->Step();
  const PlayerStatus wanted = phase_ == Phase::Aiming ? PlayerStatus::Aim : PlayerStatus::BulletFly;
  return driver_->playerStatus() == wanted;
}

// A flight must finish before the next shot can be set up; aiming goes straight to raising the gun
// again.
bool SceneSession::Rearm() {
  if (phase_ == Phase::Flight && !driver_->WaitForNextShot()) {
    error_ = "the shot never ended";
    return false;
  }
  return ReachPhase();
}

}  // namespace bench_game
