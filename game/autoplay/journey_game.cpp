// The journey's games: waiting for a game to start, handing it to the AutoPlayer (to win) or
// shooting every bullet at the sky (to lose), and booking what it paid.
#include "game/autoplay/journey.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/autoplay/auto_player.h"
#include "game/core/shooting_player.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_red_dot.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

using GameStatus = GameController::GameStatus;
using PlayerStatus = ShootingPlayerController::PlayerStatus;

// Tries per PlayGame call when the game is to be won. A game to be lost is played once.
constexpr int kWinAttempts = 3;
constexpr const char* kLoseRestart = "GameScreens/LevelLose/Panel/Buttons/RestartButton";

bool Over(GameStatus status) { return status == GameStatus::LevelComplete || status == GameStatus::LevelLose; }

// A game without a level counts as no battle, so Book then takes the score and result from the
// ordinary fields.
bool IsBattle(const GamingData& data) {
  const GameLevel* level = data.gameLevel.get();
  return level && level->gameMode() == ShootingGameMode::Battle;
}

// Looking up is a negative pitch (the transform's x angle), degrees.
float Pitch(const engine::Camera& camera) {
  // The clamp keeps a forward vector that rounding has pushed slightly past length 1 from making
  // asin return NaN. A forward y of 0.5 gives -30 degrees, which is past kSkyPitchDegrees (-25).
  return -glm::degrees(std::asin(std::clamp(camera.forward().y, -1.0f, 1.0f)));
}

// Must run while the game scene still exists, since it reads the live controller. Without a level,
// the group, number and mode keep the record's defaults.
autoplay::GameRecord Book(const GameController& game, int shots) {
  const GamingData& data = game.gamingData();
  autoplay::GameRecord record;
  if (const GameLevel* level = data.gameLevel.get()) {
    record.group = level->myGroupID();
    record.levelNumber = level->levelID() + 1;
    record.mode = std::string(engine::EnumToName(level->gameMode()));
  }
  record.shots = shots;
  record.score = data.gameScore;
  record.stars = data.starLevel;
  record.gold = data.bounsGold;
  if (IsBattle(data)) {
    record.score = 0;
    // A battle's score is the sum of the player's own rounds: 40, 35 and 50 are booked as 125.
    if (const auto& me = GameController::mPlayer)
      for (const auto& round : me->rounds) record.score += round.score;
    // A battle's result comes from isWin, not from gameStatus. PlayGame decides on a retry by
    // gameStatus alone, so a battle booked as "lost" is replayed only if it also ended in
    // LevelLose.
    const bool won = GameController::mPlayer && GameController::mPlayer->isWin;
    record.result = won ? "won" : "lost";
  } else {
    record.result = game.gameStatus == GameStatus::LevelComplete ? "complete" : "lost";
  }
  return record;
}

}  // namespace

// Counts each onGetScore signal of the current game, whatever ring it reports.
void Journey::OnShot(std::int32_t) { ++shotsThisGame_; }

// Expects the game scene to be on its way already, through Play, next, restart or the battle page.
// Each finished attempt is booked in games_, lost ones included. On return the end screen's
// buttons have not been pressed, so the caller chooses where to go next.
engine::Routine Journey::PlayGame(Intent intent, std::string note) {
  for (int attempt = 1; attempt <= kWinAttempts && !failed(); ++attempt) {
    co_await WaitFor(
        [&] {
          GameController* game = GameController::instance();
          // The previous controller may still be around while the next scene loads, so a game
          // counts as new only if it differs from lastGame_.
          return game && game != lastGame_.get() && game->gameStatus == GameStatus::Gaming;
        },
        "a game to start");
    if (failed()) co_return;
    GameController* game = GameController::instance();
    lastGame_ = game;
    shotsThisGame_ = 0;
    game->onGetScore.Connect(this, &Journey::OnShot);
    // The shooter mounts its gun and sight when it starts.
    std::string sight;
    co_await WaitFor(
        [&] {
          const ShootingPlayerController* shooter = lastGame_ ? lastGame_->playerController.get() : nullptr;
          if (!shooter || !shooter->started()) return false;
          // Taken down here for both the check below and the record. "-" stands for a shooter
          // without a sight.
          sight = shooter->redDot() ? shooter->redDot()->gameObject()->name() : "-";
          return true;
        },
        "the shooter to start");
    if (failed()) co_return;
    if (!expectedSight_.empty()) {
      if (sight != expectedSight_) {
        Fail("the shooter mounts sight " + sight + ", not the " + expectedSight_ + " equipped in the arsenal");
        co_return;
      }
      Say("game " + std::to_string(games_.size() + 1) + ": the shooter mounts " + sight + ", as equipped");
      // Cleared so that only the first game after the purchase is checked, not its retries or
      // later games.
      expectedSight_.clear();
    }
    // Done before the automatic player is switched on or the sky shooting starts, so the button
    // press and the shots do not compete for the pointer.
    co_await UseTheBooster();
    if (failed()) co_return;
    AutoPlayer* player = autoPlayer();
    if (intent == Intent::Win) {
      if (!player) {
        Fail("no automatic player beside the journey");
        co_return;
      }
      player->SetEnabled(true);
    } else {
      co_await ShootAtTheSky();
    }
    // A vanished scene also ends the wait. Otherwise it would be noticed only after kGameFrames,
    // 72,000 frames.
    co_await WaitFor([&] { return !lastGame_ || Over(lastGame_->gameStatus); }, "the game to end", kGameFrames);
    // Comes before the failure check so that the player is switched off on every way out of the
    // wait.
    if (player) player->SetEnabled(false);
    if (failed()) co_return;
    if (!lastGame_) {
      Fail("the game scene went away before the game ended");
      co_return;
    }
    autoplay::GameRecord record = Book(*lastGame_, shotsThisGame_);
    record.sight = sight;
    // The first attempt keeps the note as it is. On the second, "replay" becomes "replay, attempt
    // 2" and an empty note becomes "attempt 2".
    record.note = attempt > 1 ? (note.empty() ? "" : note + ", ") + "attempt " + std::to_string(attempt) : note;
    games_.push_back(record);
    Say(autoplay::FormatGame(static_cast<int>(games_.size()), record));
    const bool lost = lastGame_->gameStatus == GameStatus::LevelLose;
    if (intent == Intent::Lose) {
      if (!lost) Fail("level " + std::to_string(record.levelNumber) + " was to be lost, but it was completed");
      co_return;
    }
    if (!lost) co_return;
    // An unsteady hand may lose a level it was to win: try again from the lose screen.
    if (attempt < kWinAttempts) co_await Click(kLoseRestart);
  }
  // Reached when every attempt was lost, or when the click on restart failed; in the second case
  // that reason stands.
  if (!failed()) Fail("the level was lost " + std::to_string(kWinAttempts) + " times");
}

// Each pass of the loop is one press, lift and release, meant to fire one shot. It returns when
// the game leaves Gaming or the journey fails, and PlayGame then judges the outcome.
engine::Routine Journey::ShootAtTheSky() {
  autoplay::UiDriver ui = driver();
  ShootingPlayerController* shooter = nullptr;
  auto gaming = [&] { return lastGame_ && lastGame_->gameStatus == GameStatus::Gaming; };
  while (!failed() && gaming()) {
    co_await WaitFor(
        [&] {
          // The game may end while this waits for the next turn, so the end counts as done and is
          // sorted out just below. A time scale of zero holds the press back until the game runs
          // again.
          if (!gaming()) return true;
          shooter = lastGame_->playerController.get();
          return shooter && shooter->started() && shooter->status == PlayerStatus::Wait && !shooter->isAIControl() &&
                 world()->clock().timeScale() > 0;
        },
        "the shooter to wait for a shot", kGameFrames);
    if (failed() || !gaming()) co_return;
    const std::optional<glm::vec2> press = ui.OpenPoint();
    if (!press) {
      Fail("no place on the game screen is free of controls to press");
      co_return;
    }
    // The view turns while the finger rests away from where it landed: upwards looks up. The
    // finger must not come to rest over a control, or raising the gun is cancelled.
    const glm::vec2 size = ui.screenSize();
    glm::vec2 hold = *press;
    // Fractions of the screen height, tried in this order until one is free of controls. On a
    // screen 1000 high with the press at y 400 the candidates are 650, 550, 750 and 480, each
    // capped at 999.
    for (float lift : {0.25f, 0.15f, 0.35f, 0.08f}) {
      const glm::vec2 candidate(press->x, std::min(press->y + lift * size.y, size.y - 1));
      if (!ui.OverUi(candidate)) {
        hold = candidate;
        break;
      }
    }
    if (hold == *press) {
      Fail("no free place above the press to turn the view upwards");
      co_return;
    }
    ui.Press(*press);
    // Gives the press a frame of its own, so that the move after it is seen as a drag from the
    // landing point.
    co_await engine::NextFrame{};
    ui.Move(hold);
    // The wait below can outlast the game scene, so the shooter is watched through a Ref that can
    // be tested, not through the raw pointer.
    engine::Ref<ShootingPlayerController> aiming(shooter);
    int framesHeld = 0;
    co_await WaitFor(
        [&] {
          // The third check that still finds the shooter in Wait gives up on this press.
          if (!aiming || !gaming()) return true;
          // Back to Wait: the press did not raise the gun; let go and press again.
          if (aiming->status == PlayerStatus::Wait && ++framesHeld > 2) return true;
          const engine::Camera* camera = aiming->mainCamera();
          const bool up = camera && Pitch(*camera) <= kSkyPitchDegrees;
          // Past Aim the shot has gone by itself (the aiming time ran out): it went skywards too.
          return (aiming->status == PlayerStatus::Aim && up) || aiming->status > PlayerStatus::Aim;
        },
        "the view to turn to the sky", kGameFrames);
    // Released before the failure check, so the finger is not left down when the view never
    // turned.
    ui.Release(hold);
    if (failed()) co_return;
    if (aiming && aiming->status == PlayerStatus::Wait) {
      co_await engine::NextFrame{};
      continue;
    }
    // Confirms that letting go fired the shot. A release without effect is reported after
    // kUiWaitFrames here, rather than after the far longer kGameFrames of the next pass.
    co_await WaitFor([&] { return !aiming || !gaming() || aiming->status > PlayerStatus::Aim; }, "the shot at the sky");
  }
}

}  // namespace game
