// AutoPlayer: an automatic player that plays the game scene through the real input path only.
//
// Each frame it reads public state (the game controller's status, wind, record and target
// arrangement; the shooter's status and main camera; the equipped bullet's wind resistance) and
// queues pointer events on the world's input, which take effect at the next frame: it presses
// where no screen control is, steers the view like a finger on the virtual joystick by closing
// the loop on the main camera's forward direction towards the chosen target's centre (aimed off
// for the wind), holds the space bar (the breath) while the gun is up, releases to fire once
// the aim has settled and the breath has been held kBreathSettleSeconds, and waits for the
// shooter's next Wait. It never presses on the opponent's battle turn, nor while the game stands still.
// Targets: the arrangement's own (or, for falling targets copied beside it, every live target);
// the best centre value first, then the smallest turn; ring targets are aimed at their origin,
// others at their box collider's middle.
// steadiness in [0, 1]: 1 aims exactly; less adds a seeded angular error per shot of up to
// (1 - steadiness) * kMaxAimErrorDegrees, and misreads the wind's strength by up to
// (1 - steadiness) * kMaxWindMisreading of it (as a new player does). It reports one line per booked shot and a last line
// with the result through `report` (logged when empty), then quits when quitWhenDone is set.
// Lives on a persistent object; follows whichever game controller is registered. Main thread.
#pragma once

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/game_controller.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class ShootingPlayerController;
class ShootingTarget;

class AutoPlayer : public engine::Component {
  LONGSHOT_COMPONENT(AutoPlayer)

 public:
  static constexpr float kMaxAimErrorDegrees = 1.5f;
  static constexpr float kMaxWindMisreading = 0.6f;
  static constexpr float kSettleDegrees = 0.01f;
  static constexpr float kResponseSeconds = 0.12f;   // time constant of the steering loop
  static constexpr float kMaxTurnDegreesPerSecond = 12;
  static constexpr float kMaxAimSeconds = 8;        // release anyway after this long in Aim
  static constexpr float kBreathSettleSeconds = 0.5f;   // held breath before a shot, for a still scope

  struct Shot {
    std::int32_t ring = 0;
    std::int32_t score = 0;   // the game's score after it (Battle: the shooter's round score)
    bool byOpponent = false;
  };

  void Fields(engine::FieldVisitor& v) override;

  const std::vector<Shot>& shots() const { return shots_; }
  bool finished() const { return finished_; }
  const std::string& resultLine() const { return resultLine_; }

  float steadiness = 1;
  std::uint64_t seed = 1;
  bool quitWhenDone = false;
  std::function<void(const std::string&)> report;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  enum class Phase { Idle, Steering, Released };

  void Watch(GameController* game);
  void OnScore(std::int32_t ring);
  void OnStatus(GameController::GameStatus status);
  void Say(const std::string& line);

  static glm::vec3 AimPoint(const ShootingTarget& target);
  bool HumansTurn(const GameController& game) const;
  ShootingTarget* ChooseTarget(const GameController& game, glm::vec3 eye, glm::vec3 forward) const;
  bool OverUi(glm::vec2 point) const;
  glm::vec2 PressPoint() const;
  void BeginShot(const GameController& game, ShootingPlayerController& shooter);
  void Steer(const GameController& game, ShootingPlayerController& shooter);
  void Release();
  // Holds the space bar while the gun is up, so the scope settles; lets go with the shot.
  void HoldBreathWhileAiming(bool gunUp);
  // The breath has been held long enough for the scope's sway to die down.
  bool ScopeSteadied() const { return breathHeldSeconds_ >= kBreathSettleSeconds; }
  float ReadWind();

  engine::Ref<GameController> watched_;
  engine::Random random_;
  Phase phase_ = Phase::Idle;
  engine::Ref<ShootingTarget> target_;
  glm::vec2 pressPoint_{0};
  glm::vec2 pointer_{0};
  glm::vec2 aimError_{0};        // (pitch, yaw) degrees added to this shot's aim
  float windReading_ = 1;        // the share of the wind this shot allows for
  glm::vec2 commanded_{0};       // (pitch, yaw) turn rate queued last frame, degrees per second
  glm::vec3 lastTargetPosition_{0};
  glm::vec2 lastDesired_{0};
  bool haveLast_ = false;
  int framesSincePress_ = 0;
  int settledFrames_ = 0;
  int framesSinceRelease_ = 0;
  float aimSeconds_ = 0;
  bool sawFlight_ = false;
  bool holdingBreath_ = false;
  float breathHeldSeconds_ = 0;
  bool finished_ = false;
  std::vector<Shot> shots_;
  std::string resultLine_;
};

}  // namespace game
