// SceneSession: the real game scene held in one of the two measured phases, for benchmarks.
//
// Aiming: the gun is up and the finger circles around where it went down, so the view keeps
// turning over a moving arrangement; the shooter's aiming time is lifted so the shot never
// fires by itself. Flight: a bullet is in the air; when it lands, Rearm() (called with timing
// paused) plays on to the next shot's flight, booting the level again once the game is over.
// One frame is one Step of GameSceneDriver::kFrameSeconds. Main thread.
#pragma once

#include "tests/game/pictures/driver/game_scene_driver.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace bench_game {

enum class Phase { Aiming, Flight };

class SceneSession {
 public:
  // False with error() set when the scene or a moving level could not be had.
  bool Begin(Phase phase);
  const std::string& error() const { return error_; }

  // One frame of the phase; false when the phase has ended (Flight: the bullet landed).
  bool Frame();
  // Back into the phase after Frame() returned false.
  bool Rearm();

  game::testing::GameSceneDriver& driver() { return *driver_; }

 private:
  bool Boot();
  bool ReachPhase();

  std::unique_ptr<game::testing::GameSceneDriver> driver_;
  game::testing::LevelChoice level_;
  Phase phase_ = Phase::Aiming;
  glm::vec2 pressPoint_{0};
  int frame_ = 0;
  std::string error_;
};

}  // namespace bench_game
