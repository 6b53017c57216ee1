/*
 * Checks the rules that end, continue and pay out a game, for bullet, time, windy and battle
 * levels. Most tests load a level, run the first frame and then push ring values through the
 * controller's three shot calls without any bullet flight, so a game's outcome follows from plain
 * sums. The tests about running out of time step real frames as well, 64 to the second, and one of
 * them flies a real shot. Signals from the controller are collected as strings in one list, which
 * lets a test compare their order. The battle tests add two participants held in static members of
 * the controller, which outlive a scene load.
 */
#include "game_fixture.h"

#include "game/progress/player_data_manager.h"

#include <numeric>
#include <vector>

namespace game {
namespace {

// Drives the controller's rules directly, shot by shot, as the shooter and the bullet call them.
class GameRulesTest : public testing::GameTest {
 protected:
  // The handlers go in between loading and the first frame because that frame already raises
  // "Gaming" and, on a windy level, "wind"; connected after Step they would miss both.
  void Begin(const std::string& level) {
    LoadGame(level);
    game->onGameStatusChange.Connect([this](GameStatus s) { events.push_back(StatusName(s)); });
    game->onWindUpdate.Connect([this](glm::vec3, float) { events.push_back("wind"); });
    game->onBattleRoundUpdate.Connect([this](std::int32_t r) { events.push_back("round " + std::to_string(r)); });
    Step();
  }
  static std::string StatusName(GameStatus s) { return std::string(engine::EnumToName(s)); }

  // Plays one shot by the rules alone: the same record passes through OnFire, Fired and NextRound
  // in that order, so the counts, the score and any end of the game are settled on return. No
  // frame runs here, so game time stands still.
  void Shot(std::int32_t ring) {
    auto data = std::make_shared<FireData>();
    data->ring = ring;
    game->OnFire(data);
    game->Fired(*data);
    game->NextRound();
  }
  // Looked up at each call instead of being kept, because the bullet table below replaces the
  // world and the store between its cases.
  PlayerDataManager& profile() { return *PlayerDataManager::inter(); }

  std::vector<std::string> events;
};

// One scripted bullet game. The rings are the full plan, while shotsTaken says how many are played
// before the game ends: 10 + 10 + 10 reaches 30, so 3 of the 5. Gold is 100 for each star in these
// rows.
struct BulletCase {
  const char* name;
  std::vector<std::int32_t> rings;
  GameController::GameStatus end;
  int shotsTaken;
  int stars;
  int gold;
};

// The rows pin the star limits of the fixture level: 9 points lose, 10 and 15 give one star, 25
// gives two and 30 gives three. Only the three-star score ends a game early; a lower one is judged
// after the fifth bullet.
TEST_F(GameRulesTest, BulletGamesEndOnTheThreeStarScoreOrTheLastBullet) {
  using S = GameController::GameStatus;
  const std::vector<BulletCase> cases = {
      {"30 after three shots", {10, 10, 10, 10, 10}, S::LevelComplete, 3, 3, 300},
      {"9 after five shots", {1, 2, 2, 2, 2}, S::LevelLose, 5, 0, 0},
      {"15 after five shots", {3, 3, 3, 3, 3}, S::LevelComplete, 5, 1, 100},
      {"25 after five shots", {5, 5, 5, 5, 5}, S::LevelComplete, 5, 2, 200},
      {"exactly the first threshold", {2, 2, 2, 2, 2}, S::LevelComplete, 5, 1, 100},
  };
  for (const BulletCase& c : cases) {
    // Each case needs an empty store, since the losing second row expects no unlock key and the
    // winning first row has just written one. The world goes first because it works on a plain
    // pointer to the store.
    world.reset();
    store = engine::KeyValueStore::OpenInMemory();
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    // The limit on a frame's time belongs to the world's clock, so a new world has to be given it
    // again.
    world->clock().SetMaximumDeltaTime(1000.0f);
    events.clear();
    Begin("Bullet");
    const int goldBefore = profile().gold();
    int shots = 0;
    for (std::int32_t ring : c.rings) {
      // Without this stop the first row would fire its two spare rings into a finished game and
      // count 5 shots instead of 3.
      if (game->gameStatus != GameStatus::Gaming) break;
      Shot(ring);
      ++shots;
    }
    EXPECT_EQ(game->gameStatus, c.end) << c.name;
    EXPECT_EQ(shots, c.shotsTaken) << c.name;
    EXPECT_EQ(game->gamingData().starLevel, c.stars) << c.name;
    EXPECT_EQ(game->gamingData().bounsGold, c.gold) << c.name;
    // Gold is compared as a difference, so the check does not depend on what a new profile starts
    // with.
    EXPECT_EQ(profile().gold() - goldBefore, c.gold) << c.name;
    EXPECT_EQ(game->gamingData().roundCount, shots) << c.name;
    EXPECT_FALSE(shooter->enabled()) << c.name << ": a finished game stops the shooter";
    GameLevel* level = Level("Bullet");
    if (c.end == GameStatus::LevelComplete) {
      // The default of -1 matches no expected star count, so a key that was never written fails
      // the check.
      EXPECT_EQ(store->GetInt(level->StarKey(), -1), c.stars) << c.name;
      EXPECT_EQ(store->GetInt(level->BestScoreKey(), -1), game->gamingData().gameScore) << c.name;
      EXPECT_TRUE(game->gamingData().isNewBestScore) << c.name;
      EXPECT_TRUE(store->HasKey(Level("Time")->UnlockKey())) << c.name << ": the next level opens";
    } else {
      EXPECT_FALSE(store->HasKey(Level("Time")->UnlockKey())) << c.name;
    }
  }
}

// Five threes make 15 points and one star, worth 100 gold; the bonus turns that into 200. The last
// check reads the store directly to show that the payment was saved and not just held in the
// profile.
TEST_F(GameRulesTest, ScoreBonusDoublesTheGoldPaid) {
  Begin("Bullet");
  shooter->SetUseScoreBouns(true);
  const int goldBefore = profile().gold();
  for (int i = 0; i < 5; ++i) Shot(3);
  ASSERT_EQ(game->gameStatus, GameStatus::LevelComplete);
  EXPECT_EQ(game->gamingData().starLevel, 1);
  EXPECT_EQ(game->gamingData().bounsGold, 200);
  EXPECT_EQ(profile().gold() - goldBefore, 200);
  EXPECT_EQ(store->GetInt("PlayerGold", 0), profile().gold());
}

// Five ones lose with 5 points. The continue lowers fireCount from 5 to 3, which frees two
// bullets, and keeps the score: the next ten makes 15 with a bullet left, so play goes on, and the
// last makes 25, which is two stars.
TEST_F(GameRulesTest, ALostBulletGameContinuesWithTwoMoreBullets) {
  Begin("Bullet");
  for (int i = 0; i < 5; ++i) Shot(1);
  ASSERT_EQ(game->gameStatus, GameStatus::LevelLose);
  events.clear();
  game->ContinueGame();
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming);
  EXPECT_TRUE(events.empty()) << "the continue raises no status event";
  EXPECT_EQ(game->gamingData().fireCount, 3);
  EXPECT_TRUE(shooter->enabled());
  EXPECT_EQ(shooter->status, PlayerStatus::Wait);
  Shot(10);
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming);
  Shot(10);
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
  EXPECT_EQ(game->gamingData().starLevel, 2);
}

// Both refusals are covered: during play, where fireCount must stay at 1, and after a win. The
// score runs 1, 11, 21, 31, so the third ten passes 30 and completes the level with a bullet to
// spare.
TEST_F(GameRulesTest, ContinueIsRefusedUnlessTheGameWasLost) {
  Begin("Bullet");
  Shot(1);
  game->ContinueGame();
  EXPECT_EQ(game->gamingData().fireCount, 1);
  for (int i = 0; i < 2; ++i) Shot(10);
  Shot(10);
  ASSERT_EQ(game->gameStatus, GameStatus::LevelComplete);
  game->ContinueGame();
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
}

TEST_F(GameRulesTest, TimeGameIsLostOnTimeAndContinuesWithFifteenSeconds) {
  Begin("Time");
  Shot(5);
  ASSERT_TRUE(StepUntil([&] { return game->gameStatus != GameStatus::Gaming; }, 2000));
  EXPECT_EQ(game->gameStatus, GameStatus::LevelLose);
  EXPECT_NEAR(now(), 10.0f, 2 * kFrame);
  EXPECT_TRUE(shooter->enabled()) << "a time-out leaves the shooter enabled";
  // Ended stays ended: a shot seen out afterwards is booked but does not win.
  const int score = game->gamingData().gameScore;
  // The total is now 35, above the 30 that would have completed the level in time, so this shows
  // that the score is still added while the result stays fixed.
  Shot(30);
  EXPECT_EQ(game->gameStatus, GameStatus::LevelLose);
  EXPECT_EQ(game->gamingData().gameScore, score + 30);

  game->ContinueGame();
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming);
  // This frame already uses up a little of the new time, which the tolerance of two frames allows
  // for.
  Step();
  EXPECT_NEAR(game->gamingData().gameTimeFloatLeft(), 15.0f, 2 * kFrame);
  // 14 seconds on top of the frame above leave about one second of the fifteen; the two seconds
  // that follow run past the end.
  Frames(14 * 64);
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming);
  Frames(2 * 64);
  EXPECT_EQ(game->gameStatus, GameStatus::LevelLose);
}

// 29 is one point short of three stars and leaves the game running; the single point that makes 30
// ends it at once, with no frame in between.
TEST_F(GameRulesTest, TimeGameCompletesOnTheThreeStarScoreAndNeverOnTimeBelowIt) {
  Begin("Time");
  Shot(29);
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming);
  Shot(1);
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
  EXPECT_EQ(game->gamingData().starLevel, 3);
}

// Raising the gun takes 1.4 s, so a press at 8.5 s reaches Aim at about 9.9 s and the bullet is in
// the air when the 10 s limit passes. The loss has to wait until the shot has been scored, hence
// one shot and 10 points in a lost game.
TEST_F(GameRulesTest, TimeRunningOutMidShotWaitsForTheShooterToBeBackInControl) {
  Begin("Time");
  Frames(544);  // 8.5 s: aiming ends just before the limit
  Press();
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::Aim; }, 200));
  Release();
  ASSERT_TRUE(StepUntil([&] { return shooter->status == PlayerStatus::BulletFly; }, 10));
  // The frame limits are large because the chase slows the clock, so game time advances by far
  // less than a full frame at a time.
  ASSERT_TRUE(StepUntil([&] { return now() > 10.5f; }, 5000));
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming) << "the shot in flight is seen out first";
  ASSERT_TRUE(StepUntil([&] { return game->gameStatus != GameStatus::Gaming; }, 20000));
  EXPECT_EQ(game->gameStatus, GameStatus::LevelLose);
  EXPECT_EQ(game->gamingData().fireCount, 1);
  EXPECT_EQ(game->gamingData().gameScore, 10);
}

// A press at 9.5 s cannot reach Aim before the limit at 10 s, so the loss catches the gun still on
// its way up and must bring it back to Wait.
TEST_F(GameRulesTest, NoShotStartsAfterALossOnTimeAndAimingIsLowered) {
  Begin("Time");
  ASSERT_TRUE(StepUntil([&] { return now() >= 9.5f; }, 2000));
  Press();
  ASSERT_TRUE(StepUntil([&] { return game->gameStatus == GameStatus::LevelLose; }, 2000));
  EXPECT_EQ(shooter->status, PlayerStatus::Wait);
  // 200 frames are a little over 3 s, more than twice the time a raise needs, so a shot still
  // under way would show. The finger stays down here; the second half repeats the check with a new
  // press.
  Frames(200);
  EXPECT_EQ(shooter->status, PlayerStatus::Wait);
  Release();
  Frames(2);
  Press();
  Frames(200);
  EXPECT_EQ(shooter->status, PlayerStatus::Wait);
  EXPECT_EQ(game->gamingData().fireCount, 0);
}

// The order matters to listeners: the status comes before the wind. The direction is a unit vector
// without a z part, so the wind blows across the line of fire, and its strength lies between 1 and
// 3.
TEST_F(GameRulesTest, FirstFrameStartsTheGameThenDrawsTheWind) {
  Begin("Windy");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "Gaming");
  EXPECT_EQ(events[1], "wind");
  ASSERT_TRUE(game->gameWind());
  EXPECT_TRUE(game->haveWind());
  const ShootingWind wind = *game->gameWind();
  EXPECT_NEAR(glm::length(wind.direction), 1.0f, 1e-5f);
  EXPECT_EQ(wind.direction.z, 0);
  EXPECT_GE(wind.intensity, 1.0f);
  EXPECT_LE(wind.intensity, 3.0f);
}

TEST_F(GameRulesTest, ALevelWithoutWindNeverDrawsOne) {
  Begin("Bullet");
  Shot(1);
  EXPECT_EQ(events, (std::vector<std::string>{"Gaming"}));
  EXPECT_FALSE(game->gameWind());
  EXPECT_FALSE(game->haveWind());
}

// The wind for the current shot was drawn before the option was set, so it remains. The draw after
// Shot finds the option on, leaves no wind and raises no event.
TEST_F(GameRulesTest, ClearWindTakesEffectAtTheNextDraw) {
  Begin("Windy");
  shooter->SetUseClearWind(true);
  EXPECT_TRUE(game->haveWind()) << "the wind on show still bends the next shot";
  events.clear();
  Shot(1);
  EXPECT_FALSE(game->gameWind());
  EXPECT_FALSE(game->haveWind());
  EXPECT_TRUE(events.empty());
}

// 9.99 s reads as 9, not 10. Of three rounds, one played leaves 2, and a count of 5 gives 0 rather
// than -2.
TEST(GamingDataTimes, DerivedValuesTruncateAndNeverGoNegative) {
  GamingData data;
  EXPECT_EQ(data.gameTimeLeft(), 0) << "no level";
  data.gameTimeFloat = 9.99f;
  EXPECT_EQ(data.gameTime(), 9);
  data.roundCount = 1;
  EXPECT_EQ(data.roundLeft(), 2);
  data.roundCount = 5;
  EXPECT_EQ(data.roundLeft(), 0);
}

// ---- battle ---------------------------------------------------------------------------------

class BattleRulesTest : public GameRulesTest {
 protected:
  // New participants are set before loading so that no rounds carry over from an earlier battle.
  // The turn handler is connected after the first frame, so turns holds only the handovers that
  // shots cause; the opening player is checked from the state instead.
  void BeginBattle() {
    GameController::mPlayer = std::make_shared<ShootingPlayer>();
    GameController::oPlayer = std::make_shared<ShootingPlayer>();
    Begin("Battle");
    game->onPlayerChange.Connect([this](ShootingPlayer* p) { turns.push_back(p); });
    ASSERT_EQ(game->gamingData().currentPlayer, GameController::mPlayer) << "the human opens";
  }
  // One round of 12 alternating shots: the human scores `mine` each, the opponent `theirs`.
  void Round(std::int32_t mine, std::int32_t theirs) {
    // The status test stops the round as soon as the battle is decided, so no shot is sent into a
    // finished game.
    for (int i = 0; i < 12 && game->gameStatus == GameStatus::Gaming; ++i) {
      const bool human = game->gamingData().currentPlayer == GameController::mPlayer;
      Shot(human ? mine : theirs);
    }
  }
  std::vector<ShootingPlayer*> turns;
};

// The human takes the even shots, six of twelve, so the totals are 6 * 10 = 60 and 6 * 9 = 54. The
// round closes on the twelfth shot, which resets setFireCount to 0; the event carries the index of
// the round just played, not the new roundCount.
TEST_F(BattleRulesTest, ARoundIsTwelveAlternatingShots) {
  BeginBattle();
  for (int i = 0; i < 11; ++i) Shot(i % 2 == 0 ? 10 : 9);
  EXPECT_EQ(game->gamingData().setFireCount, 11);
  EXPECT_EQ(game->gamingData().roundCount, 0);
  EXPECT_EQ(game->gamingData().fireCount, 11) << "the opponent's shots count too";
  ASSERT_EQ(turns.size(), 11u);
  for (std::size_t i = 0; i < turns.size(); ++i)
    EXPECT_EQ(turns[i], (i % 2 == 0 ? GameController::oPlayer : GameController::mPlayer).get()) << i;
  events.clear();
  Shot(9);
  EXPECT_EQ(game->gamingData().setFireCount, 0);
  EXPECT_EQ(game->gamingData().roundCount, 1);
  EXPECT_EQ(GameController::mPlayer->rounds[0].score, 60);
  EXPECT_EQ(GameController::oPlayer->rounds[0].score, 54);
  EXPECT_TRUE(GameController::mPlayer->GetRoundWin(0));
  EXPECT_FALSE(GameController::oPlayer->GetRoundWin(0));
  EXPECT_EQ(events.back(), "round 0");
  EXPECT_EQ(game->gamingData().gameScore, 0) << "battle scores go to the rounds";
}

// After two rounds of 60 to 48 the human leads 2 to 0 with one round left, so the third is not
// played.
TEST_F(BattleRulesTest, TwoRoundsWonEndTheBattleAsTheLeaderCannotBeCaught) {
  BeginBattle();
  const int goldBefore = profile().gold();
  const int winsBefore = profile().winCount();
  Round(10, 8);
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming);
  events.clear();
  Round(10, 8);
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
  EXPECT_EQ(events, (std::vector<std::string>{"LevelComplete", "round 1"})) << "the round event follows the end";
  EXPECT_TRUE(GameController::mPlayer->isWin);
  EXPECT_FALSE(GameController::oPlayer->isWin);
  EXPECT_EQ(game->gamingData().bounsGold, 300);
  EXPECT_EQ(profile().gold() - goldBefore, 300);
  EXPECT_EQ(profile().winCount() - winsBefore, 1);
  EXPECT_FALSE(shooter->enabled());
}

// The rounds go 60 to 48, 48 to 60 and 42 to 54. An opponent's win still ends as LevelComplete, so
// the result has to be read from isWin; the human gets no gold.
TEST_F(BattleRulesTest, SplitRoundsGoToAThirdAndTheOpponentCanWin) {
  BeginBattle();
  const int goldBefore = profile().gold();
  Round(10, 8);
  Round(8, 10);
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming) << "one round each: the third decides";
  EXPECT_EQ(game->gamingData().roundCount, 2);
  Round(7, 9);
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
  EXPECT_TRUE(GameController::oPlayer->isWin);
  EXPECT_FALSE(GameController::mPlayer->isWin);
  EXPECT_EQ(game->gamingData().bounsGold, 0);
  EXPECT_EQ(profile().gold(), goldBefore);
  EXPECT_EQ(game->gamingData().roundCount, 2) << "the index stays on the last round";
}

// A tied round counts as won by both, so the tally runs 1 to 1, 2 to 2 and 3 to 3. The lead is
// never larger than the rounds left, which is why all three are played.
TEST_F(BattleRulesTest, EqualRoundScoresGiveBothTheRoundAndADrawPaysTheHuman) {
  BeginBattle();
  Round(9, 9);
  EXPECT_TRUE(GameController::mPlayer->GetRoundWin(0));
  EXPECT_TRUE(GameController::oPlayer->GetRoundWin(0));
  Round(9, 9);
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming) << "two shared rounds: nobody is out of reach";
  Round(9, 9);
  EXPECT_EQ(game->gameStatus, GameStatus::LevelComplete);
  EXPECT_TRUE(GameController::mPlayer->isWin);
  EXPECT_TRUE(GameController::oPlayer->isWin);
  EXPECT_EQ(game->gamingData().bounsGold, 300);
}

// The battle is decided when the lead in rounds won exceeds the rounds still to play, 2 - round.
// With round 1 one is left: 2 to 0 is decided, but 2 to 1 is not, as the trailing player could
// still draw level.
TEST_F(BattleRulesTest, CatchUpTestCountsTheRoundsStillToPlay) {
  BeginBattle();
  auto& m = *GameController::mPlayer;
  auto& o = *GameController::oPlayer;
  struct Case {
    std::vector<int> mWins, oWins;
    int round;
    bool decided;
  };
  const std::vector<Case> cases = {
      {{0}, {}, 0, false}, {{0, 1}, {}, 1, true}, {{0}, {1}, 1, false},
      {{0}, {0, 1}, 1, false}, {{0, 1}, {0}, 1, false}, {{}, {0, 1}, 1, true},
  };
  for (const Case& c : cases) {
    m.rounds = {};
    o.rounds = {};
    for (int r : c.mWins) m.SetRoundWin(r);
    for (int r : c.oWins) o.SetRoundWin(r);
    // The index is that of the round just finished, as it stands when the controller asks, not the
    // number of rounds played.
    game->gamingData().roundCount = c.round;
    EXPECT_EQ(game->HavePlayerWin(), c.decided) << "round " << c.round << " m " << c.mWins.size() << " o "
                                                << c.oWins.size();
  }
}

// The participants survive the scene load, so the new game must clear their rounds and isWin but
// keep playerName. Had the old wins stayed, the single round at the end would have decided the
// battle.
TEST_F(BattleRulesTest, AReplayedBattleStartsFromCleanRoundsWithTheSameNames) {
  BeginBattle();
  GameController::mPlayer->playerName = "Ann";
  Round(10, 8);
  Round(10, 8);
  ASSERT_EQ(game->gameStatus, GameStatus::LevelComplete);
  ASSERT_TRUE(GameController::mPlayer->isWin);
  LoadGame("Battle");  // the replay button reloads the scene with the same participants
  Step();
  EXPECT_EQ(GameController::mPlayer->playerName, "Ann");
  EXPECT_FALSE(GameController::mPlayer->isWin);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(GameController::mPlayer->rounds[r].score, 0);
    EXPECT_FALSE(GameController::mPlayer->GetRoundWin(r));
    EXPECT_FALSE(GameController::oPlayer->GetRoundWin(r));
  }
  Round(10, 8);
  EXPECT_EQ(game->gameStatus, GameStatus::Gaming) << "one round won is not yet the battle";
}

// Begin alone creates no participants, so this relies on the controller having both in place after
// the first frame.
TEST_F(BattleRulesTest, ABattleStartedWithoutTheBattleScreensGetsTwoParticipants) {
  Begin("Battle");
  ASSERT_TRUE(GameController::mPlayer);
  ASSERT_TRUE(GameController::oPlayer);
  EXPECT_FALSE(GameController::mPlayer->playerName.empty());
  EXPECT_EQ(game->gamingData().currentPlayer, GameController::mPlayer);
}

}  // namespace
}  // namespace game
