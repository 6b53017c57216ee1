/*
 * Runs one game from scene start to result. OnCreate places the shooter and targets and, for a
 * battle, the two participants; the first Update with a level then starts play. A shot passes
 * through OnFire, which counts it, Fired, which books its score, and NextRound, which decides
 * whether play goes on. Endings go through SetStatus, which settles a completed level before
 * announcing it. The state of the running game sits in m_gamingData, which nearly all steps read
 * or change.
 */
#include "game/core/game_controller.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/bridge/ad_manager.h"
#include "game/core/inner_ring_shot.h"
#include "game/core/shooting_player.h"
#include "game/core/shooting_player_controller.h"
#include "game/foundation/saturating.h"
#include "game/progress/game_level.h"
#include "game/progress/player_data_manager.h"
#include "game/targets/shooting_target_setting.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

constexpr std::int32_t kBattleWinGold = 300;
// Both participants' shots together: turns alternate, so each has six per round.
constexpr std::int32_t kShotsPerBattleRound = 12;
// Rounds count from 0, so a battle has at most three.
constexpr std::int32_t kLastBattleRound = 2;

std::int32_t StarGold(std::int32_t stars) { return stars * 100; }

}  // namespace

void GameController::Fields(engine::FieldVisitor& v) {
  v.Field("playerController", playerController);
  v.Field("gameLevel", gameLevel);
}

ShootingTargetSetting* GameController::targetSetting() const { return m_targetSetting.get(); }

// True only while a wind is in force: the level must allow it and UpdateWind must have drawn one
// that the clear-wind item has not removed.
bool GameController::haveWind() const {
  const GameLevel* level = m_gamingData.gameLevel.get();
  return level && level->haveWind() && _gameWind.has_value();
}

void GameController::OnCreate() {
  Vok_ComponentSingletonObject<GameController>::OnCreate();
  PlaceShooter();
  // A level handed over from outside takes precedence over the one authored in the scene.
  if (gameLevelPrefab) gameLevel = gameLevelPrefab;
  GameLevel* level = gameLevel.get();
  if (!level) {
    engine::log::Warning("GameController: no level to play");
    return;
  }
  // Stays false when there is no level, which makes Update return before it touches the game
  // state.
  hasGame_ = true;
  m_gamingData = GamingData(level);
  level->LoadData();
  engine::SceneObject* arrangement = level->targetSetting();
  engine::log::Info("{0}", arrangement ? arrangement->name() : std::string("null"));
  engine::log::Info("------------------------");
  PlaceTargetSetting();
  if (level->gameMode() == ShootingGameMode::Battle) {
    // A battle started without the battle screens (a replay, a level picked directly) still
    // needs two participants.
    if (!mPlayer) {
      mPlayer = std::make_shared<ShootingPlayer>();
      mPlayer->SetRandomName();
    }
    if (!oPlayer) {
      oPlayer = std::make_shared<ShootingPlayer>();
      oPlayer->SetRandomName();
    }
    // A replay reloads the scene with the same participants: each battle starts from clean
    // rounds, or the last battle's wins would decide this one.
    for (ShootingPlayer* player : {mPlayer.get(), oPlayer.get()}) {
      player->rounds = {};
      player->isWin = false;
    }
    ChangeBattlePlayer();
  }
  if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void GameController::PlaceShooter() {
  ShootingPlayerController* shooter = playerController.get();
  if (!shooter || !world()) return;
  // An inert shooter serves as a template: a live copy is placed and playerController is pointed
  // at it, so later calls reach the copy. A shooter that is already live is used where it stands.
  if (shooter->inert()) {
    engine::SceneObject* copy = world()->Instantiate(shooter->object());
    copy->transform().SetPosition(kShooterPosition);
    shooter = copy->GetComponent<ShootingPlayerController>();
    playerController = shooter;
  }
  if (shooter) shooter->onFire.Connect(this, &GameController::OnFire);
}

void GameController::PlaceTargetSetting() {
  GameLevel* level = m_gamingData.gameLevel.get();
  engine::SceneObject* arrangement = level ? level->targetSetting() : nullptr;
  if (!arrangement || !world()) return;
  engine::SceneObject* copy = world()->Instantiate(*arrangement);
  // World units are half the level's distance: a targetDistance of 50 puts the arrangement at z =
  // 25.
  copy->transform().SetPosition({0, 0, static_cast<float>(level->targetDistance()) * 0.5f});
  m_targetSetting = copy->GetComponentInChildren<ShootingTargetSetting>(true);
  if (!m_targetSetting) engine::log::Warning("GameController: {0} has no ShootingTargetSetting", copy->name());
}

void GameController::Update() {
  engine::World* w = world();
  // While the human aims, the space bar holds the breath; a screenshot then would stall the shot.
  const ShootingPlayerController* aimer = playerController.get();
  const bool aiming = aimer && !aimer->isAIControl() &&
                      (aimer->status == ShootingPlayerController::PlayerStatus::ToAim ||
                       aimer->status == ShootingPlayerController::PlayerStatus::Aim);
  if (w->input().keyPressed(engine::Key::Space) && !aiming) w->application().RequestScreenshot("Text", 3);
  if (!hasGame_) return;
  // This frame only starts the clock and draws the first wind; the time limit is checked from the
  // next frame on.
  if (gameStatus == GameStatus::Wait) {
    SetStatus(GameStatus::Gaming);
    UpdateWind();
    return;
  }
  if (gameStatus != GameStatus::Gaming) return;
  const GameLevel* level = m_gamingData.gameLevel.get();
  if (!level || level->gameMode() != ShootingGameMode::TimeGame) return;
  // Derived from the start time rather than summed up, so ContinueGame can give time back by
  // moving gamingStartTime.
  m_gamingData.gameTimeFloat = w->clock().time() - m_gamingData.gamingStartTime;
  ShootingPlayerController* shooter = playerController.get();
  if (level->timeLimit() - m_gamingData.gameTime() > 0) return;
  if (shooter && !shooter->isPlayerControlStatus()) return;  // a shot in flight is seen out first
  SetStatus(GameStatus::LevelLose);
  // The game has ended: a gun still being raised or aimed is lowered, no shot starts.
  if (shooter && shooter->status != ShootingPlayerController::PlayerStatus::Wait)
    shooter->SetStatus(ShootingPlayerController::PlayerStatus::Wait);
}

// The order matters: CompleteLevel runs first, so listeners of onGameStatusChange find stars, gold
// and best score already settled. Entering Gaming restarts the game clock.
void GameController::SetStatus(GameStatus setStatus) {
  if (setStatus == GameStatus::LevelComplete) CompleteLevel();
  if (setStatus == GameStatus::Gaming && world()) m_gamingData.gamingStartTime = world()->clock().time();
  gameStatus = setStatus;
  onGameStatusChange(setStatus);
}

// Pays out and stores the result. A battle arrives here whether won or lost, so mPlayer->isWin
// must be set beforehand; other modes earn stars from the score.
void GameController::CompleteLevel() {
  ShootingPlayerController* shooter = playerController.get();
  if (shooter) shooter->ResetPlayer();
  GameLevel* level = m_gamingData.gameLevel.get();
  if (!level) return;
  GamingData& d = m_gamingData;
  PlayerDataManager* profile = PlayerDataManager::inter();
  if (level->gameMode() == ShootingGameMode::Battle) {
    if (mPlayer && mPlayer->isWin) {
      if (profile) {
        profile->SetWinCount(SaturatingAdd(profile->winCount(), 1));
        profile->CountBattleWon();
      }
      d.bounsGold = kBattleWinGold;
    }
  } else {
    d.starLevel = 0;
    // Tries the highest rating first and stops at the first threshold reached; a score below all
    // three leaves 0 stars.
    for (int stars = 3; stars >= 1; --stars) {
      if (d.gameScore >= level->GetStarScore(stars)) {
        d.starLevel = stars;
        break;
      }
    }
    d.bounsGold = StarGold(d.starLevel);
    // Today's counters: a first completion is one the level had no star for.
    if (profile && d.starLevel > 0) profile->CountCompletedLevel(level->starCount() == 0, d.starLevel);
    // Must follow the counting above, which reads the level's old star count to recognise a first
    // completion.
    level->SetStar(d.starLevel);
    level->UnlockNextLevel();
  }
  // The score bonus doubles the gold: two stars give 200, paid as 400. The saturating sums keep
  // large balances from overflowing.
  if (shooter && shooter->useScoreBouns()) d.bounsGold = SaturatingAdd(d.bounsGold, d.bounsGold);
  if (profile) profile->SetGold(SaturatingAdd(profile->gold(), d.bounsGold));
  d.isNewBestScore = level->SetBestScore(d.gameScore);
}

void GameController::OnFire(const FireDataPtr& fireData) {
  // Counted when fired, so NextBulletRound compares a number that already includes the shot just
  // finished.
  m_gamingData.fireCount = SaturatingAdd(m_gamingData.fireCount, 1);
  // Judged as fired, before a struck target falls or moves on; the opponent's shots are not ours.
  const bool opponents = oPlayer && m_gamingData.currentPlayer == oPlayer;
  if (fireData && !opponents && StrikesInnerRings(*fireData))
    if (PlayerDataManager* profile = PlayerDataManager::inter()) profile->CountInnerRingShot();
}

// In a battle the score goes to whoever is the current player, so this must run before NextRound
// for the same shot, which passes the turn on. Other modes add to the one running score.
void GameController::Fired(const FireData& data) {
  const GameLevel* level = m_gamingData.gameLevel.get();
  if (level && level->gameMode() == ShootingGameMode::Battle) {
    if (m_gamingData.currentPlayer) m_gamingData.currentPlayer->SetRoundScore(m_gamingData.roundCount, data.ring);
  } else {
    m_gamingData.gameScore = SaturatingAdd(m_gamingData.gameScore, data.ring);
  }
  onGetScore(data.ring);
}

void GameController::NextRound() {
  const GameLevel* level = m_gamingData.gameLevel.get();
  if (!level) return;
  // A game that has ended stays ended: a shot seen out after the end changes nothing.
  if (isGameOver()) return;
  if (level->gameMode() == ShootingGameMode::Battle) NextBattleRound();
  else NextBulletRound();
}

// Reaching the three-star score ends the level early, even with bullets left. Otherwise a timed
// game goes on, its loss being decided in Update, while a bullet game is judged once the limit is
// used up: with a limit of 10, after the tenth shot one star's score decides between win and loss.
void GameController::NextBulletRound() {
  const GameLevel* level = m_gamingData.gameLevel.get();
  GamingData& d = m_gamingData;
  if (d.fireCount < level->bulletLimit() || level->gameMode() == ShootingGameMode::TimeGame) {
    if (d.gameScore < level->GetStarScore(3)) {
      UpdateWind();
    } else {
      SetStatus(GameStatus::LevelComplete);
      EndShooting();
    }
  } else {
    SetStatus(d.gameScore < level->GetStarScore(1) ? GameStatus::LevelLose : GameStatus::LevelComplete);
    EndShooting();
  }
  d.roundCount = SaturatingAdd(d.roundCount, 1);
}

// Runs after every battle shot. The turn changes before the round is judged, and since a round has
// an even number of shots, mPlayer opens each one.
void GameController::NextBattleRound() {
  GamingData& d = m_gamingData;
  UpdateWind();
  ChangeBattlePlayer();
  // setFireCount goes from 0 to 11 over the first eleven shots; the twelfth finds 11 and closes
  // the round.
  if (d.setFireCount < kShotsPerBattleRound - 1) {
    d.setFireCount += 1;
    return;
  }
  d.setFireCount = 0;
  const int round = d.roundCount;
  const ShootingPlayer::RoundData* mine = mPlayer ? mPlayer->GetRoundData(round) : nullptr;
  const ShootingPlayer::RoundData* theirs = oPlayer ? oPlayer->GetRoundData(round) : nullptr;
  const std::int32_t m = mine ? mine->score : 0;
  const std::int32_t o = theirs ? theirs->score : 0;
  // Equal scores win the round for both, and a missing participant or round record counts as 0.
  if (m >= o && mPlayer) mPlayer->SetRoundWin(round);
  if (o >= m && oPlayer) oPlayer->SetRoundWin(round);
  if (d.roundCount >= kLastBattleRound || HavePlayerWin()) {
    EndShooting();
    // Must come before SetStatus: CompleteLevel reads isWin to decide on the battle's gold and win
    // count.
    SetPlayerWin();
    SetStatus(GameStatus::LevelComplete);
  }
  // Sent before the counter moves, so listeners get the index of the round just finished. After a
  // deciding round they have already been told of LevelComplete.
  onBattleRoundUpdate(d.roundCount);
  if (d.roundCount <= 1) d.roundCount += 1;
}

void GameController::EndShooting() {
  // Disables the shooter component; ContinueGame enables it again.
  if (ShootingPlayerController* shooter = playerController.get()) shooter->SetEnabled(false);
}

// Hands the turn to the other participant; mPlayer starts when there is no current one. The
// opponent's aiming is started here, before listeners hear of the change.
void GameController::ChangeBattlePlayer() {
  GamingData& d = m_gamingData;
  d.currentPlayer = (!d.currentPlayer || d.currentPlayer == oPlayer) ? mPlayer : oPlayer;
  if (d.currentPlayer && d.currentPlayer == oPlayer) {
    if (ShootingPlayerController* shooter = playerController.get()) shooter->AIAim();
  }
  onPlayerChange(d.currentPlayer.get());
}

namespace {

int RoundsWon(const std::shared_ptr<ShootingPlayer>& player) {
  if (!player) return 0;
  int won = 0;
  for (int round = 0; round < ShootingPlayer::kRoundCount; ++round)
    if (player->GetRoundWin(round)) ++won;
  return won;
}

}  // namespace

// Tells whether the trailing side can no longer draw level. After round 1 one round is left: 2 to
// 0 is decided, since 0 + 1 < 2, but 2 to 1, possible after a drawn round, is not, since 1 + 1
// equals 2.
bool GameController::HavePlayerWin() const {
  const int m = RoundsWon(mPlayer);
  const int o = RoundsWon(oPlayer);
  const int left = kLastBattleRound - m_gamingData.roundCount;
  return m + left < o || o + left < m;
}

// A draw marks both as winners, so mPlayer is also rewarded for it.
void GameController::SetPlayerWin() {
  const int m = RoundsWon(mPlayer);
  const int o = RoundsWon(oPlayer);
  if (m >= o && mPlayer) mPlayer->isWin = true;
  if (o >= m && oPlayer) oPlayer->isWin = true;
}

void GameController::SettleLoadout() {
  // Taken out and cleared before the call, so the action runs once and may itself set a new
  // pendingLoadout without losing it.
  std::function<void()> pending = std::move(pendingLoadout);
  pendingLoadout = nullptr;
  if (pending) pending();
}

// Drops a pending loadout without running it, unlike SettleLoadout, and releases both
// participants.
void GameController::ClearHandOver() {
  pendingLoadout = nullptr;
  gameLevelPrefab = nullptr;
  gunPrefab = nullptr;
  bulletPrefab = nullptr;
  redDotPrefab = nullptr;
  mPlayer.reset();
  oPlayer.reset();
}

void GameController::UpdateWind() {
  const GameLevel* level = m_gamingData.gameLevel.get();
  if (!level || !level->haveWind()) return;
  const ShootingPlayerController* shooter = playerController.get();
  if (shooter && shooter->useClearWind()) {
    // With no wind stored, haveWind turns false; onWindUpdate is not sent in this case.
    _gameWind.reset();
    return;
  }
  engine::Random& random = world() ? world()->random() : engine::GlobalRandom();
  glm::vec3 square{0};
  // A draw at the very centre of the square has no direction; draw again.
  while (square.x == 0 && square.y == 0) {
    square.x = random.Range(-1.0f, 1.0f);
    square.y = random.Range(-1.0f, 1.0f);
  }
  ShootingWind wind;
  // Only the direction of the draw counts: (0.3, 0.4) becomes (0.6, 0.8). The strength is drawn
  // separately, and z stays 0, so the wind blows in the x-y plane.
  wind.direction = glm::normalize(square);
  wind.intensity = random.Range(level->minWindIntensity(), level->maxWindIntensity());
  _gameWind = wind;
  onWindUpdate(wind.direction, wind.intensity);
}

// Revives a lost game with its score kept. Time or bullets must be given back before play resumes,
// or the same limit would end it again.
void GameController::ContinueGame() {
  if (gameStatus != GameStatus::LevelLose) {
    engine::log::Warning("GameController: ContinueGame on a game that is not lost");
    return;
  }
  const GameLevel* level = m_gamingData.gameLevel.get();
  if (!level) return;
  GamingData& d = m_gamingData;
  if (level->gameMode() == ShootingGameMode::TimeGame) {
    // Two bullets would lose again at the next frame: give the clock back instead.
    d.gameTimeFloat = static_cast<float>(level->timeLimit()) - kContinueSeconds;
    // Moves the start into the past so that Update's subtraction arrives at the gameTimeFloat set
    // above.
    if (world()) d.gamingStartTime = world()->clock().time() - d.gameTimeFloat;
  } else {
    // Held at 0 so a short game does not end up with a negative shot count.
    d.fireCount = std::max(0, d.fireCount - kContinueBullets);
  }
  // Set directly because SetStatus would restart gamingStartTime at the present and undo the time
  // worked out above; onGameStatusChange is therefore not sent.
  gameStatus = GameStatus::Gaming;
  if (ShootingPlayerController* shooter = playerController.get()) {
    shooter->SetEnabled(true);
    shooter->ResetPlayer();
  }
}

}  // namespace game
