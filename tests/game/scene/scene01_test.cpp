/*
 * Plays levels of the real scene and checks shot timings, outcomes and saved progress. The tests
 * call LoadGame first, which fills the fixture's level, game and shooter without running a frame,
 * so listeners connected next hear events from the first frame on. Time moves only through Step,
 * Frames and StepUntil, and shots come either from a queued press and release or from the
 * automatic player. What the listeners recorded is then compared with the game's data and the
 * store.
 */
#include "scene_fixture.h"

#include "engine/render/camera.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/screens/ui_pause_ui.h"

#include <glm/geometric.hpp>

#include <utility>
#include <vector>

namespace game {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;

class Scene01Test : public testing::SceneTest {};

TEST_F(Scene01Test, AFullShotCycleRunsWithItsTimings) {
  LoadGame(ShootingGameMode::Bullet);
  RecordStatuses();
  float hitField = 0, hitDistance = 0;
  // The length of the hit view depends on the camera's field of view and its distance to the
  // impact, so both are read inside the event. Once the cycle is over the camera no longer has to
  // stand where it did.
  shooter->onPlayerStatusChange.Connect([&](PlayerStatus s) {
    if (s != PlayerStatus::ShowHitPos) return;
    hitField = shooter->mainCamera()->fieldOfView;
    hitDistance = glm::distance(shooter->mainCamera()->position(), shooter->fireData->targetPositions.back());
  });
  Frames(2);
  ASSERT_EQ(game->gameStatus, GameStatus::Gaming);
  const glm::vec2 point = FreePoint();
  // Input is queued and taken up by the next step, so the press time is read after that step, when
  // ToAim has begun.
  world->input().QueuePointerDown(point);
  Step();
  const float pressed = now();
  ASSERT_EQ(shooter->status, PlayerStatus::ToAim) << "a press away from the controls raises the gun";
  // 400 frames of 1/64 s are 6.25 s, ample for the 1.4 s that raising the gun takes.
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
  EXPECT_NEAR(now() - pressed, 1.4f, 2 * kFrame);
  world->input().QueuePointerUp(point);
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Wait; }));
  const std::vector<PlayerStatus> expected = {PlayerStatus::ToAim,      PlayerStatus::Aim,
                                              PlayerStatus::Fire,       PlayerStatus::BulletFly,
                                              PlayerStatus::ShowHitPos, PlayerStatus::LoadBullet,
                                              PlayerStatus::Wait};
  // The whole list is compared, so an extra, repeated or swapped status fails as well as a missing
  // one.
  EXPECT_EQ(Sequence(), expected);
  EXPECT_NEAR(TimeOf(PlayerStatus::BulletFly) - TimeOf(PlayerStatus::Fire), kFrame, 1e-5f);
  const auto zoom = ShootingPlayerController::ComputeHitZoom(hitField, hitDistance);
  // The hit view lasts as long as its zoom plus a fixed 1.3 s: a zoom of 0.5 s would put
  // LoadBullet 1.8 s after ShowHitPos, give or take a frame.
  EXPECT_NEAR(TimeOf(PlayerStatus::LoadBullet) - TimeOf(PlayerStatus::ShowHitPos), zoom.seconds + 1.3f, kFrame);
  EXPECT_EQ(game->gamingData().fireCount, 1);
  // The chase slows the clock, so a finished shot has to leave it at normal speed.
  EXPECT_FLOAT_EQ(world->clock().timeScale(), 1);
}

TEST_F(Scene01Test, TheAutomaticPlayerCompletesTheBulletLevelAndTheProgressIsSaved) {
  LoadGame(ShootingGameMode::Bullet);
  AutoPlayer* player = AddAutoPlayer(1.0f);
  // The limit is 38400 frames, ten minutes at 64 frames a second; a player that gets stuck fails
  // here instead of looping forever.
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 64 * 60 * 10));
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
  const GamingData& data = game->gamingData();
  EXPECT_GE(data.starLevel, 1);
  // Each star is worth 100 gold, so two stars pay 200. The stored total must equal that bonus, and
  // the default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(data.bounsGold, data.starLevel * 100);
  EXPECT_EQ(store->GetInt("PlayerGold", -1), data.bounsGold);
  EXPECT_EQ(store->GetInt(level->StarKey(), -1), data.starLevel);
  EXPECT_EQ(store->GetInt(level->BestScoreKey(), -1), data.gameScore);
  // The last level has no successor and therefore nothing to unlock.
  if (GameLevel* next = level->GetNextLevel()) {
    EXPECT_TRUE(store->HasKey(next->UnlockKey()));
  }
  // The player reports one line per shot and one more for the game.
  EXPECT_EQ(lines.size(), player->shots().size() + 1);
}

TEST_F(Scene01Test, SlowFramesStillZoomTheViewAtAimAndTheAutomaticPlayerStillHits) {
  LoadGame(ShootingGameMode::Bullet);
  std::vector<float> fieldsAtAim;
  shooter->onPlayerStatusChange.Connect([&](PlayerStatus s) {
    if (s == PlayerStatus::Aim) fieldsAtAim.push_back(shooter->mainCamera()->fieldOfView);
  });
  AutoPlayer* player = AddAutoPlayer(1.0f);
  // One such frame covers nearly thirteen ordinary ones (0.2 s against 1/64 s), so several waits
  // of a routine can fall due close together.
  const float slowFrame = 0.2f;  // a software renderer under load
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 3000, slowFrame));
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
  // Without a recorded aim the loop below would pass without checking anything.
  ASSERT_FALSE(fieldsAtAim.empty());
  // Aim is entered from the routine after the zoom's second wait, so the zoom has played out.
  for (float field : fieldsAtAim) EXPECT_NEAR(field, shooter->zoomFieldOfView(), 1e-3f);
  for (const auto& shot : player->shots()) EXPECT_EQ(shot.ring, 10);
}

TEST_F(Scene01Test, ATimeGameLevelIsLostOnTime) {
  LoadGame(ShootingGameMode::TimeGame);
  Step();
  const float started = game->gamingData().gamingStartTime;
  // The limit counts frames, 64 to the second, with five seconds to spare: a 60 s level may take
  // 4160 steps.
  ASSERT_TRUE(StepUntil([&] { return game->gameStatus != GameStatus::Gaming; }, 64 * (level->timeLimit() + 5)));
  EXPECT_EQ(game->gameStatus, GameStatus::LevelLose);
  EXPECT_NEAR(now() - started, static_cast<float>(level->timeLimit()), 2 * kFrame);
  // The loss may be noticed up to two frames late, yet the time left reads exactly 0 and not a
  // negative rest.
  EXPECT_EQ(game->gamingData().gameTimeLeft(), 0);
  // Ended stays ended: a press starts nothing.
  world->input().QueuePointerDown(FreePoint());
  Frames(100);
  EXPECT_EQ(shooter->status, PlayerStatus::Wait);
}

TEST_F(Scene01Test, AFullBattleAgainstTheOpponentRaisesItsRoundEvents) {
  LoadGame(ShootingGameMode::Battle);
  std::vector<std::int32_t> rounds;
  std::vector<ShootingPlayer*> turns;
  game->onBattleRoundUpdate.Connect([&](std::int32_t r) { rounds.push_back(r); });
  game->onPlayerChange.Connect([&](ShootingPlayer* p) { turns.push_back(p); });
  AutoPlayer* player = AddAutoPlayer(1.0f);
  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 64 * 60 * 40));
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
  ASSERT_GE(rounds.size(), 2u);
  EXPECT_EQ(rounds[0], 0);
  EXPECT_EQ(rounds[1], 1);
  int opponentShots = 0;
  for (const auto& shot : player->shots()) opponentShots += shot.byOpponent ? 1 : 0;
  // Both sides fire equally often, six shots each per round: two rounds make 24 shots, 12 of them
  // the opponent's.
  EXPECT_EQ(opponentShots * 2, static_cast<int>(player->shots().size()));
  EXPECT_EQ(static_cast<int>(player->shots().size()), 12 * static_cast<int>(rounds.size()));
  EXPECT_EQ(game->gamingData().fireCount, static_cast<int>(player->shots().size()));
  EXPECT_TRUE(GameController::mPlayer->isWin || GameController::oPlayer->isWin);
  // A battle ends as LevelComplete whoever wins, so the gold is what tells the results apart: 300
  // for a win of mPlayer, otherwise nothing.
  EXPECT_EQ(game->gamingData().bounsGold, GameController::mPlayer->isWin ? 300 : 0);
}

TEST_F(Scene01Test, PauseHoldsTheShotAndResumeGoesOnWithTheSameTimeScale) {
  LoadGame(ShootingGameMode::Bullet);
  Frames(2);
  UI_PauseUI* pause = UI_PauseUI::instance();
  ASSERT_TRUE(pause) << "the pause screen is part of the game screens";
  const glm::vec2 point = FreePoint();
  world->input().QueuePointerDown(point);
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
  world->input().QueuePointerUp(point);
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::BulletFly; }, 10));
  Frames(3);
  const float chaseScale = world->clock().timeScale();
  // The chase must already be slow here; at a scale of 1 the check after Hide could not tell a
  // restored scale from a reset one.
  ASSERT_LT(chaseScale, 1.0f);
  pause->Show();
  const float pausedAt = now();
  Frames(50);
  EXPECT_EQ(shooter->status, PlayerStatus::BulletFly);
  EXPECT_FLOAT_EQ(now(), pausedAt) << "no game time passes while paused";
  pause->Hide();
  // No step lies between Hide and this check, so Hide itself has to put the scale back.
  EXPECT_FLOAT_EQ(world->clock().timeScale(), chaseScale) << "the slow-motion chase goes on slowly";
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Wait; }));
  EXPECT_EQ(game->gamingData().fireCount, 1);

  // A finger lifted during a pause counts as a release on resume.
  world->input().QueuePointerDown(point);
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 400));
  pause->Show();
  Step();
  // The release arrives while the clock stands still: the gun stays up through the paused frames,
  // and the shot goes off within two frames of resuming.
  world->input().QueuePointerUp(point);
  Frames(10);
  EXPECT_EQ(shooter->status, PlayerStatus::Aim);
  pause->Hide();
  Frames(2);
  EXPECT_NE(shooter->status, PlayerStatus::Aim);
  EXPECT_EQ(game->gamingData().fireCount, 2);
}

}  // namespace
}  // namespace game
