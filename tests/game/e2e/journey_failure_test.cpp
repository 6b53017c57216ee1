// A journey that cannot go on stops with the reason, quits, and the session reports a failure
// rather than a finished run.
#include "e2e_fixture.h"

namespace game {
namespace {

// Both tests compare the two places a failure can be told: `lines`, filled by the print callback
// given to the session, and `said`, filled only by AutoplayExitCode.
class JourneyFailureTest : public testing::EndToEndTest {};

TEST_F(JourneyFailureTest, AMissingControlStopsTheJourneyWithItsPathAndFailsTheRun) {
  OpenWorld();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Level"; }, 60));
  engine::SceneObject* play = world->FindObject("MenuCanvas/Pages/LevelListPage/InfoPanel/PlayButton");
  ASSERT_TRUE(play);
  // No frame runs between the lookup and this call, so the journey meets a path that has just lost
  // its object.
  world->DestroyNow(play);

  // Twice the journey's own wait for a control, so that wait can run out before this limit does.
  ASSERT_TRUE(RunToQuit(Journey::kUiWaitFrames * 2));
  ASSERT_TRUE(journey() && journey()->finished());
  EXPECT_FALSE(journey()->succeeded());
  EXPECT_EQ(lines.back(), "journey stopped: could not click MenuCanvas/Pages/LevelListPage/InfoPanel/PlayButton: missing");
  std::vector<std::string> said;
  EXPECT_EQ(AutoplayExitCode(*world, [&](const std::string& line) { said.push_back(line); }), 1);
  EXPECT_TRUE(said.empty()) << "the journey already said why";
}

TEST_F(JourneyFailureTest, ARunCutShortBeforeTheJourneyEndsIsNoSuccess) {
  OpenWorld();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Level"; }, 60));
  std::vector<std::string> said;
  // The journey is still under way here, so nothing has printed a reason yet and AutoplayExitCode
  // has to supply one.
  EXPECT_EQ(AutoplayExitCode(*world, [&](const std::string& line) { said.push_back(line); }), 1);
  EXPECT_EQ(said, std::vector<std::string>{"journey stopped: it did not finish"});
}

}  // namespace
}  // namespace game
