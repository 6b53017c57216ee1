/*
 * Lets an AutoPlayer component play fixture levels to their end and compares its shots, its report
 * lines and the game's result with what is expected. Play loads the level, then adds and sets up
 * the component; RunToTheEnd steps frames until the player says it is finished. The report
 * callback fills a list shared by the whole fixture. The last tests need no world: they check the
 * aim arithmetic and the option parsing directly.
 */
#include "game_fixture.h"

#include "game/autoplay/aim_math.h"
#include "game/autoplay/auto_player.h"
#include "game/autoplay/command_line.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace game {
namespace {

class AutoPlayerTest : public testing::GameTest {
 protected:
  // The level is loaded before the holder is created, and the player's fields are set before the
  // test steps another frame. The holder is marked persistent, so a later scene load leaves it in
  // place and a test that plays twice must destroy it itself. The callback captures the fixture
  // and writes to its lines.
  AutoPlayer* Play(const std::string& level, float steadiness, std::uint64_t seed = 1) {
    LoadGame(level);
    engine::SceneObject* holder = world->CreateObject("AutoPlayer");
    world->MarkPersistent(holder);
    auto* player = holder->AddComponent<AutoPlayer>();
    player->steadiness = steadiness;
    player->seed = seed;
    player->report = [this](const std::string& line) { lines.push_back(line); };
    return player;
  }
  // The default limit is 60 * 64 * 5 = 19200 frames. A player that never finishes makes this
  // return false, so the caller's ASSERT fails instead of the test hanging.
  bool RunToTheEnd(AutoPlayer* player, int limit = 60 * 64 * 5) {
    return StepUntil([&] { return player->finished(); }, limit);
  }

  // Report lines in the order they came. They pile up across plays within one test, so a second
  // run has to clear them first.
  std::vector<std::string> lines;
};

// Three centre shots of 10 give the running scores 10, 20 and 30. The report is compared word for
// word, so a change to its format breaks this test.
TEST_F(AutoPlayerTest, SteadyHandCompletesTheBulletLevelWithCentreShots) {
  AutoPlayer* player = Play("Bullet", 1.0f);
  ASSERT_TRUE(RunToTheEnd(player));
  EXPECT_EQ(game->gameStatus, GameController::GameStatus::LevelComplete);
  ASSERT_EQ(player->shots().size(), 3u);
  for (const auto& shot : player->shots()) EXPECT_EQ(shot.ring, 10);
  EXPECT_EQ(lines, (std::vector<std::string>{"shot 1: ring 10, score 10", "shot 2: ring 10, score 20",
                                              "shot 3: ring 10, score 30",
                                              "result: LevelComplete, stars 3, gold 300"}));
}

// Ring 10 on all three shots can only come from an aim that leads by the wind's push after the
// bullet's resistance; aiming straight at the centre would let the wind carry the shot off it.
TEST_F(AutoPlayerTest, AimsOffForTheWindAndTheBulletsResistance) {
  AutoPlayer* player = Play("Windy", 1.0f);
  ASSERT_TRUE(RunToTheEnd(player));
  ASSERT_EQ(player->shots().size(), 3u);
  for (const auto& shot : player->shots()) EXPECT_EQ(shot.ring, 10);
  EXPECT_EQ(game->gamingData().starLevel, 3);
}

TEST_F(AutoPlayerTest, LowSteadinessScattersTheShotsTheSameWayForTheSameSeed) {
  std::vector<std::int32_t> rings[2];
  for (int run = 0; run < 2; ++run) {
    lines.clear();
    AutoPlayer* player = Play("Bullet", 0.0f, 42);
    ASSERT_TRUE(RunToTheEnd(player));
    for (const auto& shot : player->shots()) rings[run].push_back(shot.ring);
    // The player outlives this scene load because it is persistent, so it is destroyed by hand;
    // otherwise the second run would have two players in the same world.
    world->LoadSceneFromJson("Empty", R"({"objects": []})", "empty.json");
    world->DestroyNow(world->FindObject("AutoPlayer"));
  }
  EXPECT_EQ(rings[0], rings[1]);
  int below = 0;
  // One run is enough to count, since both were just shown to be equal.
  for (std::int32_t ring : rings[0]) below += ring < 10 ? 1 : 0;
  EXPECT_GT(below, 0) << "an unsteady hand leaves the centre";
}

TEST_F(AutoPlayerTest, InABattleOnlyTheHumansTurnsArePlayedAndEveryShotIsReported) {
  GameController::mPlayer = std::make_shared<ShootingPlayer>();
  GameController::oPlayer = std::make_shared<ShootingPlayer>();
  std::vector<std::int32_t> roundEvents;
  AutoPlayer* player = Play("Battle", 1.0f);
  // Connected after the level has loaded but before the test steps on to the end, which is early
  // enough to hear round 0.
  game->onBattleRoundUpdate.Connect([&](std::int32_t r) { roundEvents.push_back(r); });
  ASSERT_TRUE(RunToTheEnd(player, 64 * 60 * 30));
  EXPECT_EQ(game->gameStatus, GameController::GameStatus::LevelComplete);
  ASSERT_GE(player->shots().size(), 24u);
  int mine = 0, theirs = 0;
  // The player's list holds both sides' shots. Equal halves of at least 24 mean at least 12 shots
  // each.
  for (const auto& shot : player->shots()) (shot.byOpponent ? theirs : mine)++;
  EXPECT_EQ(mine, theirs);
  EXPECT_EQ(roundEvents.front(), 0);
  EXPECT_GE(roundEvents.size(), 2u);
  EXPECT_TRUE(GameController::mPlayer->isWin) << "all tens beat the opponent's draws";
  EXPECT_EQ(lines.back(), "result: LevelComplete, stars 0, gold 300, battle won");
}

// The wind is an offset at kAimDistance, so the view direction has to lean against it: forward *
// kAimDistance + wind must point from the eye to the target. A dot product near 1 checks the
// direction alone, whatever the length.
TEST(AimMath, ViewDirectionCancelsTheWindOffsetAtTheTarget) {
  const glm::vec3 eye(0, 1.37f, -0.16f);
  const glm::vec3 target(0.5f, 2, 40);
  const glm::vec3 wind(2.5f, -1, 0);
  const glm::vec3 forward = autoplay::ViewDirectionFor(eye, target, wind);
  EXPECT_NEAR(glm::length(forward), 1, 1e-5f);
  const glm::vec3 aim = forward * autoplay::kAimDistance + wind;
  const glm::vec3 toTarget = glm::normalize(target - eye);
  EXPECT_GT(glm::dot(glm::normalize(aim), toTarget), 1 - 1e-6f);
}

// A difference is the first angle minus the second, wrapped to the short way round: 350 - 10 = 340
// becomes -20, and -170 - 170 = -340 becomes 20.
TEST(AimMath, ViewAnglesFollowTheTransformConvention) {
  EXPECT_NEAR(autoplay::ViewAngles({1, 0, 1}).y, 45, 1e-4f) << "right is a positive yaw";
  EXPECT_NEAR(autoplay::ViewAngles({0, -1, 1}).x, 45, 1e-4f) << "down is a positive pitch";
  EXPECT_NEAR(autoplay::AngleDifference(350, 10), -20, 1e-4f);
  EXPECT_NEAR(autoplay::AngleDifference(-170, 170), 20, 1e-4f);
}

// ReadGameOptions returns an empty text on success. A level needs two numbers with a slash between
// them, so a lone number, a negative one and trailing letters are refused, as is a steadiness of
// 1.5. TakeAutoplayFlag removes its own flag from the arguments and keeps the others in order.
TEST(GameCommandLine, ReadsSteadinessAndLevelAndRefusesBadValues) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> extra;
    bool ok;
  };
  const std::vector<Case> cases = {
      {{{"steadiness", "0.5"}, {"level", "1/2"}}, true}, {{{"steadiness", "1.5"}}, false},
      {{{"steadiness", "x"}}, false},  {{{"level", "1"}}, false},
      {{{"level", "-1/0"}}, false},    {{{"level", "0/2x"}}, false},
      {{{"ads", "fill"}}, true},
  };
  for (const Case& c : cases) {
    GameCommandLine options;
    EXPECT_EQ(ReadGameOptions(c.extra, options).empty(), c.ok) << c.extra.front().first << "=" << c.extra.front().second;
  }
  GameCommandLine options;
  ASSERT_TRUE(ReadGameOptions({{"steadiness", "0.25"}, {"level", "3/7"}}, options).empty());
  EXPECT_FLOAT_EQ(options.steadiness, 0.25f);
  EXPECT_EQ(options.level, std::make_pair(3, 7));
  std::vector<std::string> args = {"--headless", "--autoplay", "--scene", "Scene01"};
  EXPECT_TRUE(TakeAutoplayFlag(args));
  EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--scene", "Scene01"}));
}

}  // namespace
}  // namespace game
