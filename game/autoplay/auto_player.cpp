/*
 * Plays shots by feeding pointer and key events into the world's input, driven once per frame from
 * LateUpdate. A shot passes through three phases: Idle picks a target and queues the press,
 * Steering corrects the view from the camera's actual direction until it may fire, and Released
 * waits for the shooter to return to Wait. The aim error and wind reading are drawn once per shot
 * in BeginShot. Controller events book scores and the result on the side; after a result nothing
 * more is played until another controller is watched.
 */
#include "game/autoplay/auto_player.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "fmt/format.h"
#include "game/autoplay/aim_math.h"
#include "game/core/shooting_player.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_target.h"
#include "game/targets/shooting_target_setting.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;
using GameStatus = GameController::GameStatus;

// The shooter's virtual joystick: changeValue per pixel of drag is (512 / width) * 0.2, and the
// view turns by changeValue * 0.3 degrees per second.
constexpr float kDragPerPixelAtWidth = 512.0f * 0.2f;
constexpr float kTurnPerChange = 0.3f;
// Targets outside these angles are passed over. Up is negative, so the pitch may run from -50 (up)
// to 25 (down).
constexpr float kViewLimitYaw = 40;
constexpr float kViewUpLimit = -50;
constexpr float kViewDownLimit = 25;
// Frames from release to the shot: the release is seen next frame, the shot fired the one after.
constexpr float kFramesToShot = 2;
// Consecutive frames within kSettleDegrees before release, so that a view merely sweeping across
// the aim does not fire.
constexpr int kSettleFramesNeeded = 3;

// LoadBullet counts too: the shot is over only when the shooter is back in Wait.
bool InFlight(PlayerStatus s) {
  return s == PlayerStatus::Fire || s == PlayerStatus::BulletFly || s == PlayerStatus::ShowHitPos ||
         s == PlayerStatus::LoadBullet;
}

// Ranks targets for ChooseTarget: a mesh by its flat score, any other by ring entry 0, or 0 when
// it has no such entry.
std::int32_t BestValue(const ShootingTarget& target) {
  if (target.targetType == ShootingTargetType::Mesh) return target.score;
  const auto* centre = target.GetRingData(0);
  return centre ? centre->ring : 0;
}

}  // namespace

void AutoPlayer::Fields(engine::FieldVisitor& v) {
  v.Field("steadiness", steadiness);
  v.Field("seed", seed);
  v.Field("quitWhenDone", quitWhenDone);
}

// Seeding once here makes the sequence of aim and wind errors repeatable for a given seed. The
// clamp keeps 1 - steadiness, the scale of both errors, within 0 to 1.
void AutoPlayer::Start() {
  random_.Seed(seed);
  steadiness = std::clamp(steadiness, 0.0f, 1.0f);
}

void AutoPlayer::Say(const std::string& line) {
  if (report) report(line);
  else engine::log::Info("{0}", line);
}

// Called every frame, so the early return keeps the handlers from being connected again to the
// same controller. A new controller clears finished_ and restarts at Idle, while shots_ is kept
// and its numbering runs on.
void AutoPlayer::Watch(GameController* game) {
  if (watched_.get() == game) return;
  watched_ = game;
  phase_ = Phase::Idle;
  finished_ = false;
  if (!game) return;
  game->onGetScore.Connect(this, &AutoPlayer::OnScore);
  game->onGameStatusChange.Connect(this, &AutoPlayer::OnStatus);
}

void AutoPlayer::OnScore(std::int32_t ring) {
  const GameController* game = watched_.get();
  if (!game) return;
  const GamingData& data = game->gamingData();
  Shot shot;
  shot.ring = ring;
  const GameLevel* level = data.gameLevel.get();
  if (level && level->gameMode() == ShootingGameMode::Battle && data.currentPlayer) {
    shot.byOpponent = data.currentPlayer == GameController::oPlayer;
    // In Battle each side has its own score per round; a round without a record books 0.
    // roundCount is 0-based, hence the + 1 in the printed line.
    const auto* round = data.currentPlayer->GetRoundData(data.roundCount);
    shot.score = round ? round->score : 0;
    shots_.push_back(shot);
    Say(fmt::format("shot {} ({}): ring {}, round {} score {}", shots_.size(), shot.byOpponent ? "opponent" : "me",
                    ring, data.roundCount + 1, shot.score));
    return;
  }
  shot.score = data.gameScore;
  shots_.push_back(shot);
  Say(fmt::format("shot {}: ring {}, score {}", shots_.size(), ring, shot.score));
}

void AutoPlayer::OnStatus(GameStatus status) {
  if (status != GameStatus::LevelComplete && status != GameStatus::LevelLose) return;
  const GameController* game = watched_.get();
  if (!game || finished_) return;
  // LateUpdate does nothing once finished_ is set, so a finger still down has to be lifted here.
  if (phase_ == Phase::Steering) Release();
  finished_ = true;
  const GamingData& data = game->gamingData();
  std::string line = fmt::format("result: {}, stars {}, gold {}", engine::EnumToName(status), data.starLevel,
                                 data.bounsGold);
  const GameLevel* level = data.gameLevel.get();
  if (level && level->gameMode() == ShootingGameMode::Battle)
    line += GameController::mPlayer && GameController::mPlayer->isWin ? ", battle won" : ", battle lost";
  resultLine_ = line;
  Say(line);
  if (quitWhenDone && world()) world()->application().Quit();
}

// Outside Battle every turn is the human's; in Battle a turn with no current player counts as the
// human's too.
bool AutoPlayer::HumansTurn(const GameController& game) const {
  const GamingData& data = game.gamingData();
  const GameLevel* level = data.gameLevel.get();
  if (!level || level->gameMode() != ShootingGameMode::Battle) return true;
  return !data.currentPlayer || data.currentPlayer != GameController::oPlayer;
}

bool AutoPlayer::OverUi(glm::vec2 point) const {
  engine::EventSystem* events = engine::EventSystem::current();
  return events && events->Raycast(point) != nullptr;
}

// Candidates are shares of the screen, tried in order: on 1000 x 600 the first is (500, 270). If
// controls cover them all, the first is used anyway.
glm::vec2 AutoPlayer::PressPoint() const {
  const engine::Application& app = world()->application();
  const glm::vec2 size(static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight()));
  static constexpr std::array<glm::vec2, 7> kCandidates = {{
      {0.5f, 0.45f}, {0.5f, 0.55f}, {0.5f, 0.35f}, {0.35f, 0.45f}, {0.65f, 0.45f}, {0.5f, 0.65f}, {0.5f, 0.25f}}};
  for (glm::vec2 share : kCandidates)
    if (!OverUi(share * size)) return share * size;
  return kCandidates.front() * size;
}

glm::vec3 AutoPlayer::AimPoint(const ShootingTarget& target) {
  // Rings score from the target's origin; any other target is best struck in its collider's middle.
  if (target.targetType == ShootingTargetType::Ring) return target.transform().position();
  if (const auto* box = target.gameObject()->GetComponent<engine::BoxCollider>())
    return target.transform().TransformPoint(box->center);
  return target.transform().position();
}

ShootingTarget* AutoPlayer::ChooseTarget(const GameController& game, glm::vec3 eye, glm::vec3 forward) const {
  const ShootingTargetSetting* arrangement = game.targetSetting();
  if (!arrangement) return nullptr;
  // Spawned targets (falling plates) are copied beside the arrangement, not into it.
  std::vector<ShootingTarget*> targets = arrangement->gameObject()->GetComponentsInChildren<ShootingTarget>();
  if (targets.empty()) targets = world()->FindAll<ShootingTarget>();
  const glm::vec2 view = autoplay::ViewAngles(forward);
  ShootingTarget* best = nullptr;
  std::int32_t bestValue = 0;
  float bestTurn = 0;
  for (ShootingTarget* target : targets) {
    const glm::vec3 centre = AimPoint(*target);
    // Only targets further along +z than the eye are considered.
    if (centre.z <= eye.z) continue;
    const glm::vec2 angles = autoplay::ViewAngles(centre - eye);
    if (std::abs(angles.y) > kViewLimitYaw || angles.x < kViewUpLimit || angles.x > kViewDownLimit) continue;
    const std::int32_t value = BestValue(*target);
    const float turn = glm::length(angles - view);
    // A higher value wins whatever the turn; the smaller turn decides only between equal values.
    // Testing best first lets a target worth 0 be chosen when nothing better exists.
    if (!best || value > bestValue || (value == bestValue && turn < bestTurn)) {
      best = target;
      bestValue = value;
      bestTurn = turn;
    }
  }
  return best;
}

// Returning early leaves the phase at Idle, so LateUpdate tries again next frame until there is a
// camera and a target in view.
void AutoPlayer::BeginShot(const GameController& game, ShootingPlayerController& shooter) {
  const engine::Camera* camera = shooter.mainCamera();
  if (!camera) return;
  ShootingTarget* target = ChooseTarget(game, camera->position(), camera->forward());
  if (!target) return;
  target_ = target;
  pressPoint_ = PressPoint();
  pointer_ = pressPoint_;
  const glm::vec2 disc = random_.InsideUnitCircle();
  // The disc has radius 1, so steadiness 0.6 gives an error of at most 0.4 * 1.5 = 0.6 degrees.
  aimError_ = disc * (1.0f - steadiness) * kMaxAimErrorDegrees;
  windReading_ = ReadWind();
  commanded_ = glm::vec2(0);
  haveLast_ = false;
  framesSincePress_ = 0;
  settledFrames_ = 0;
  aimSeconds_ = 0;
  sawFlight_ = false;
  world()->input().QueuePointerDown(pressPoint_);
  phase_ = Phase::Steering;
}

float AutoPlayer::ReadWind() {
  // A steady hand reads the wind exactly and draws nothing, so its shots stay as they were.
  if (steadiness >= 1) return 1;
  // With steadiness 0.5 the factor lies between 0.7 and 1.3, so the wind is under- or
  // overestimated by up to 30 percent.
  return 1.0f + random_.Range(-1.0f, 1.0f) * (1.0f - steadiness) * kMaxWindMisreading;
}

// Lifts the finger where it was last queued and starts the count that the Released phase reads.
void AutoPlayer::Release() {
  world()->input().QueuePointerUp(pointer_);
  framesSinceRelease_ = 0;
  commanded_ = glm::vec2(0);
  phase_ = Phase::Released;
}

// One step of the steering loop: works out the wanted view angles, compares them with the
// camera's, then either releases or places the finger so that its distance from the press point
// gives the needed turn rate.
void AutoPlayer::Steer(const GameController& game, ShootingPlayerController& shooter) {
  engine::World& w = *world();
  const engine::Camera* camera = shooter.mainCamera();
  ShootingTarget* target = target_.get();
  if (!target || !target->gameObject()->activeInHierarchy()) {
    target = camera ? ChooseTarget(game, camera->position(), camera->forward()) : nullptr;
    target_ = target;
    // The remembered position and angles belong to the old target; using them would turn the jump
    // between targets into a false lead and turn rate.
    haveLast_ = false;
  }
  if (!camera || !target) {
    Release();
    return;
  }
  const float dt = w.clock().deltaTime();
  const glm::vec3 eye = camera->position();
  glm::vec3 centre = AimPoint(*target);
  // Lead a moving target by the frames between this decision and the shot.
  if (haveLast_ && dt > 0) centre += (centre - lastTargetPosition_) * kFramesToShot;
  glm::vec3 wind(0);
  if (const auto& gameWind = game.gameWind()) {
    const float resistance = shooter.bulletPrefab ? shooter.bulletPrefab->windResistance.value : 0.0f;
    // A resistance of 25 leaves 75 percent of the wind, which is then scaled by this shot's
    // reading of it.
    wind = gameWind->direction * gameWind->intensity * (1.0f - resistance / 100.0f) * windReading_;
  }
  const glm::vec2 desired = autoplay::ViewAngles(autoplay::ViewDirectionFor(eye, centre, wind)) + aimError_;
  const glm::vec2 current = autoplay::ViewAngles(camera->forward());
  const glm::vec2 error(autoplay::AngleDifference(desired.x, current.x), autoplay::AngleDifference(desired.y, current.y));
  glm::vec2 feedForward(0);
  // The speed at which the wanted angles themselves move, so that the view keeps up with a moving
  // target instead of trailing it. A zero dt would divide by zero.
  if (haveLast_ && dt > 0)
    feedForward = glm::vec2(autoplay::AngleDifference(desired.x, lastDesired_.x),
                            autoplay::AngleDifference(desired.y, lastDesired_.y)) / dt;
  lastDesired_ = desired;
  // Stores the true position, not the led centre, so that next frame's difference is the target's
  // own motion.
  lastTargetPosition_ = AimPoint(*target);
  haveLast_ = true;

  if (shooter.status == PlayerStatus::Aim) {
    aimSeconds_ += dt;
    const bool settled = std::abs(error.x) < kSettleDegrees && std::abs(error.y) < kSettleDegrees;
    // A single frame outside the tolerance starts the count again.
    settledFrames_ = settled ? settledFrames_ + 1 : 0;
    if ((settledFrames_ >= kSettleFramesNeeded && ScopeSteadied()) || aimSeconds_ >= kMaxAimSeconds) {
      Release();
      return;
    }
  }
  // Slow frames (a loaded machine, a software renderer) would make a fixed gain overshoot: never
  // ask for more than two thirds of the error per frame.
  glm::vec2 rate = error / std::max(kResponseSeconds, 1.5f * dt) + feedForward;
  rate = glm::clamp(rate, glm::vec2(-kMaxTurnDegreesPerSecond), glm::vec2(kMaxTurnDegreesPerSecond));
  const engine::Application& app = w.application();
  const glm::vec2 screen(static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight()));
  // Degrees per second for each pixel of drag. At width 1024 this is 0.1 * 0.3 = 0.03, so a turn
  // of 3 degrees per second needs a drag of 100 pixels.
  const float perPixel = kDragPerPixelAtWidth / std::max(1.0f, screen.x) * kTurnPerChange;
  // Yaw follows a drag to the right; pitch (positive looks down) follows a drag downwards.
  glm::vec2 next = pressPoint_ + glm::vec2(rate.y, -rate.x) / perPixel;
  // Keeps the finger at least one pixel inside the screen, which can hold the turn below the
  // wanted rate.
  next = glm::clamp(next, glm::vec2(1), screen - glm::vec2(1));
  // While the gun is still being raised, a finger over a control would cancel the shot.
  if (shooter.status == PlayerStatus::ToAim && OverUi(next)) next = pressPoint_;
  if (next != pointer_) {
    pointer_ = next;
    w.input().QueuePointerMove(pointer_);
  }
  commanded_ = rate;
}

void AutoPlayer::LateUpdate() {
  // After the shooter's Update and routines: the view has turned for this frame, and what is
  // queued now takes effect at the next frame.
  engine::World& w = *world();
  Watch(GameController::instance());
  GameController* game = watched_.get();
  // With time stopped the phase and its counters stay frozen.
  if (!game || finished_ || w.clock().timeScale() == 0) return;
  ShootingPlayerController* shooter = game->playerController.get();
  if (!shooter || !shooter->started()) return;
  const PlayerStatus status = shooter->status;
  switch (phase_) {
    case Phase::Idle:
      if (game->gameStatus == GameStatus::Gaming && status == PlayerStatus::Wait && !shooter->isAIControl() &&
          HumansTurn(*game) && shooter->isActiveAndEnabled())
        BeginShot(*game, *shooter);
      break;
    case Phase::Steering:
      ++framesSincePress_;
      if (status == PlayerStatus::ToAim || status == PlayerStatus::Aim) {
        Steer(*game, *shooter);
      } else if (InFlight(status)) {
        sawFlight_ = true;  // fired by itself: the aiming time ran out
        Release();
      } else if (framesSincePress_ > 2) {
        // The first two frames are allowed for the queued press to reach the shooter.
        Release();  // the press did not start aiming, or aiming was cancelled
      }
      break;
    case Phase::Released:
      ++framesSinceRelease_;
      if (InFlight(status)) sawFlight_ = true;
      // After a seen flight the first Wait ends the shot. Without one, Wait counts only from the
      // fourth frame, since the shot itself comes some frames after the release.
      if (status == PlayerStatus::Wait && (sawFlight_ || framesSinceRelease_ > 3)) phase_ = Phase::Idle;
      break;
  }
  // Runs after the switch, so that a Release in this frame also lets go of the key in this frame.
  HoldBreathWhileAiming(status == PlayerStatus::Aim);
}

void AutoPlayer::HoldBreathWhileAiming(bool gunUp) {
  const bool hold = phase_ == Phase::Steering && gunUp;
  // The first frame of a hold counts 0, as the key press is only queued then; any frame without a
  // hold resets the time.
  breathHeldSeconds_ = hold && holdingBreath_ ? breathHeldSeconds_ + world()->clock().deltaTime() : 0.0f;
  // Key events are queued only when the hold changes, one down and one up per hold.
  if (hold == holdingBreath_) return;
  holdingBreath_ = hold;
  if (hold) world()->input().QueueKeyDown(engine::Key::Space);
  else world()->input().QueueKeyUp(engine::Key::Space);
}

}  // namespace game
