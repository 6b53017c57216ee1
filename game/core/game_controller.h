// GameController: the game scene's single game controller. It builds one game from the level
// the menu chose, owns the game's status, counters, wind, per-shot scoring, battle turns and the
// decision how the game ends and what it pays. It knows nothing of aiming or bullets.
//
// Lifecycle:
//   OnCreate   registers the instance, copies the shooter template (placed at (0, 1.37, -0.16))
//              and the level's target arrangement (at z = targetDistance * 0.5), creates the game
//              record, loads the level's progress, gives a battle's first turn, shows the banner.
//              Without any level it stops after placing the shooter: no record, no game.
//              A battle starts with both participants' rounds and win marks cleared (a replay
//              keeps the names, never the last battle's results).
//   Update     first frame: Gaming and the first wind. TimeGame: advances the clock and loses
//              on time once the shooter is back in a player-control status.
// Calls in: the shooter's onFire -> OnFire (counts the shot); the bullet -> Fired once per shot
// (books the score); the shooter -> NextRound once per shot after the hit was shown.
// A game that has ended stays ended: NextRound and the time check change nothing afterwards,
// except ContinueGame on a lost game (two more bullets, or 15 more seconds in TimeGame).
// Today's counters in the profile: each completed Bullet/TimeGame level (new or not, with its
// stars), each battle won, each of the player's shots inside a ring target's two inner rings.
// The score-bonus booster doubles the gold paid at completion (bounsGold is the amount paid).
// Static slots are the hand-over from the menu scene and outlive scenes. Main thread only.
#pragma once

#include "engine/core/event.h"
#include "engine/core/enum_names.h"
#include "engine/scene/ref.h"
#include "game/core/fire_data.h"
#include "game/core/gaming_data.h"
#include "game/core/shooting_wind.h"
#include "game/foundation/singleton.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace game {

class GameLevel;
class ShootingBullet;
class ShootingGun;
class ShootingPlayer;
class ShootingPlayerController;
class ShootingRedDot;
class ShootingTargetSetting;

class GameController : public Vok_ComponentSingletonObject<GameController> {
  LONGSHOT_COMPONENT(GameController)

 public:
  enum class GameStatus : std::int32_t { Wait = 0, Gaming = 1, LevelComplete = 2, LevelLose = 3 };

  // Seconds a TimeGame gets back from ContinueGame; shots a Bullet game gets back.
  static constexpr float kContinueSeconds = 15;
  static constexpr std::int32_t kContinueBullets = 2;
  static constexpr glm::vec3 kShooterPosition{0, 1.37f, -0.16f};

  engine::Event<glm::vec3, float> onWindUpdate;        // (dir, intensity)
  engine::Event<GameStatus> onGameStatusChange;
  engine::Event<std::int32_t> onGetScore;
  engine::Event<std::int32_t> onBattleRoundUpdate;
  engine::Event<ShootingPlayer*> onPlayerChange;

  GameStatus gameStatus = GameStatus::Wait;
  // Scene data: a fallback level template; the menu's choice replaces it.
  engine::Ref<GameLevel> gameLevel;
  // Scene data: the shooter template; the live copy once constructed.
  engine::Ref<ShootingPlayerController> playerController;

  static inline std::shared_ptr<ShootingPlayer> mPlayer, oPlayer;
  static inline engine::Ref<GameLevel> gameLevelPrefab;
  static inline engine::Ref<ShootingGun> gunPrefab;
  static inline engine::Ref<ShootingBullet> bulletPrefab;
  static inline engine::Ref<ShootingRedDot> redDotPrefab;
  // The stored equipment choices the menu left to be settled when first needed
  // (UI_ArsenalLoadout): opening the menu then reads no item template. Code that reads
  // gunPrefab, redDotPrefab or bulletPrefab calls SettleLoadout() first, which runs and drops
  // the pending choices (once).
  static inline std::function<void()> pendingLoadout;
  static void SettleLoadout();
  // Empties the hand-over slots above (tests and tools that play several games in one process).
  static void ClearHandOver();

  void Fields(engine::FieldVisitor& v) override;

  GamingData& gamingData() { return m_gamingData; }
  const GamingData& gamingData() const { return m_gamingData; }
  ShootingTargetSetting* targetSetting() const;
  // The level has wind and a wind is in force.
  bool haveWind() const;
  const std::optional<ShootingWind>& gameWind() const { return _gameWind; }
  void SetGameWind(std::optional<ShootingWind> wind) { _gameWind = wind; }
  bool isGameOver() const { return gameStatus == GameStatus::LevelComplete || gameStatus == GameStatus::LevelLose; }

  void SetStatus(GameStatus setStatus);
  void NextRound();
  void OnFire(const FireDataPtr& fireData);
  void Fired(const FireData& data);
  void UpdateWind();
  void ChangeBattlePlayer();
  bool HavePlayerWin() const;
  void SetPlayerWin();
  // The lose screen's continue: puts a lost game back (no status event). Ignored unless lost.
  void ContinueGame();

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  void PlaceShooter();
  void PlaceTargetSetting();
  void CompleteLevel();
  void NextBulletRound();
  void NextBattleRound();
  void EndShooting();

  GamingData m_gamingData;
  std::optional<ShootingWind> _gameWind;
  engine::Ref<ShootingTargetSetting> m_targetSetting;
  bool hasGame_ = false;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::GameController::GameStatus, {game::GameController::GameStatus::Wait, "Wait"},
                    {game::GameController::GameStatus::Gaming, "Gaming"},
                    {game::GameController::GameStatus::LevelComplete, "LevelComplete"},
                    {game::GameController::GameStatus::LevelLose, "LevelLose"});
