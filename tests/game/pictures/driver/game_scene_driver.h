// GameSceneDriver: the real game scene "Scene01" with its real templates, booted by the
// engine's player over a store in a private temporary folder, stepped by hand at a fixed frame
// time and played through the world's input queue (or by the automatic player). Shared by the
// scene pictures, the allocation test and the game benchmarks.
//
// Order: construct (asset roots, every component type registered once per process, the silent
// desktop host) → Boot(level) → Step / the play helpers. One driver at a time: the game's
// singletons and class-wide templates are process-wide. Destroying the driver ends the scene
// and removes the temporary folder. Frame time is kFrameSeconds of real time per Step; the
// game clock follows it through the time scale. Screen positions are pixels, origin bottom-left.
#pragma once

#include "engine/player/headless_player.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player_controller.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {
class AutoPlayer;
class GameLevel;
}  // namespace game

namespace game::testing {

// A level of the level manager template: group and index in the group, 0-based.
struct LevelChoice {
  int group = 0;
  int index = 0;
};

class GameSceneDriver {
 public:
  using PlayerStatus = ShootingPlayerController::PlayerStatus;
  using GameStatus = GameController::GameStatus;
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  GameSceneDriver();
  ~GameSceneDriver();
  GameSceneDriver(const GameSceneDriver&) = delete;
  GameSceneDriver& operator=(const GameSceneDriver&) = delete;

  // The first level of the level manager template for which `accept` holds, in group order.
  static std::optional<LevelChoice> FindLevel(const std::function<bool(const GameLevel&)>& accept);
  // True when the level's arrangement is a standing one moved by runtime tweens.
  static bool HasMovingArrangement(const GameLevel& level);

  // Selects the level, loads "Scene01" and runs one frame so the game has begun. False with
  // `error()` set when the level or the scene cannot be had.
  bool Boot(LevelChoice level, std::uint64_t seed = 7);
  const std::string& error() const { return error_; }

  engine::World& world() { return player_->world(); }
  GameController* game() const { return GameController::instance(); }
  ShootingPlayerController* shooter() const { return ShootingPlayerController::instance(); }
  PlayerStatus playerStatus() const;
  GameStatus gameStatus() const;

  void Step(int frames = 1);
  // Steps until `done` holds (checked after each frame); false if it did not within maxFrames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  bool StepUntilStatus(PlayerStatus status, int maxFrames) {
    return StepUntil([&] { return playerStatus() == status; }, maxFrames);
  }

  // ---- the finger (takes effect at the next frame)
  void Press(glm::vec2 pixels);
  void Move(glm::vec2 pixels);
  void Release();
  glm::vec2 fingerPosition() const { return finger_; }
  // A point of the screen over no control, near the middle, where a press starts aiming.
  glm::vec2 FreePoint() const;
  glm::vec2 screenSize() const;

  // Presses at a free point and holds until the gun is up (Aim); false if it never got there
  // or the game is over (a TimeGame runs out of time while the gun comes up).
  bool RaiseGun();
  // Releases and steps until the bullet is in the air (BulletFly).
  bool FireAndWaitForFlight();
  // Steps until the shooter is back in Wait (or the game has ended).
  bool WaitForNextShot();

  // An automatic player on a persistent object of its own; it plays from the next frame.
  AutoPlayer* StartAutoPlayer(float steadiness = 1, std::uint64_t seed = 1);

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::Player> player_;
  std::string error_;
  glm::vec2 finger_{0};
};

}  // namespace game::testing
