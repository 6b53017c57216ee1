// The windsock in a running game: it follows each drawn wind, goes slack when the clear-wind
// booster clears the wind (which raises no event), and holds still while the game is paused.
#include "game/scenery/wind_flag.h"
#include "game/scenery/wind_flag_pose.h"
#include "tests/game/core/game_fixture.h"

#include <glm/glm.hpp>

namespace game::testing {
namespace {

class WindFlagSceneTest : public GameTest {
 protected:
  // The fixture's game scene with a windsock beside it; flutter off so poses compare exactly.
  void LoadWithWindsock(const std::string& levelName) {
    GameController::gameLevelPrefab = Level(levelName);
    ASSERT_TRUE(GameController::gameLevelPrefab) << levelName;
    const std::string scene = R"({"objects": [
        {"name": "GameController", "components": [
          {"type": "GameController", "fields": {"playerController": {"template": "Core/Shooter"}}}]},
        {"name": "Windsock", "components": [
          {"type": "WindFlag", "fields": {"sock": "pivot", "fullIntensity": 3, "response": 4, "flutter": 0}}],
         "children": [{"name": "Pivot", "id": "pivot", "position": [0, 5, 0]}]}]})";
    ASSERT_TRUE(world->LoadSceneFromJson("Game", scene, "game.json"));
    game = GameController::instance();
    ASSERT_TRUE(game);
    shooter = game->playerController.get();
    // The controller adds the shooter and the targets as roots of their own: find ours by name.
    for (const auto& root : world->scene().roots)
      if (root->name() == "Windsock") {
        flag = root->GetComponent<WindFlag>();
        pivot = root->FindChild("Pivot");
      }
    ASSERT_TRUE(flag && pivot);
  }
  glm::vec3 pointing() const { return pivot->transform().forward(); }

  WindFlag* flag = nullptr;
  engine::SceneObject* pivot = nullptr;
};

TEST_F(WindFlagSceneTest, FollowsTheDrawnWindThenHangsSlackOnceTheBoosterClearsIt) {
  ASSERT_NO_FATAL_FAILURE(LoadWithWindsock("Windy"));
  Frames(1);   // the game starts and draws its first wind
  ASSERT_TRUE(game->gameWind());
  ASSERT_TRUE(flag->shownWind());
  EXPECT_EQ(flag->shownWind()->direction, game->gameWind()->direction);

  Frames(256);   // four seconds: the sock has swung round
  const WindFlagPose windy = WindFlagPoseFor(game->gameWind(), 3);
  EXPECT_GT(glm::dot(pointing(), windy.axis), 0.999f);
  EXPECT_NEAR(pivot->transform().localScale().z, windy.length, 1e-3f);

  shooter->SetUseClearWind(true);
  Shoot();   // the next draw clears the wind, silently
  ASSERT_FALSE(game->haveWind());
  Frames(256);
  EXPECT_FALSE(flag->shownWind());
  EXPECT_GT(glm::dot(pointing(), SlackAxis()), 0.999f);
  EXPECT_NEAR(pivot->transform().localScale().z, kSlackLength, 1e-3f);
}

TEST_F(WindFlagSceneTest, ALevelWithoutWindLeavesTheSockSlack) {
  ASSERT_NO_FATAL_FAILURE(LoadWithWindsock("Bullet"));
  Frames(64);
  EXPECT_FALSE(flag->shownWind());
  EXPECT_GT(glm::dot(pointing(), SlackAxis()), 0.999f);
}

TEST_F(WindFlagSceneTest, HoldsItsPoseWhileTheGameIsPaused) {
  ASSERT_NO_FATAL_FAILURE(LoadWithWindsock("Windy"));
  Frames(8);   // part of the way round
  world->clock().SetTimeScale(0);
  Frames(1);
  const glm::vec3 before = pointing();
  Frames(128);
  EXPECT_EQ(pointing(), before);
  world->clock().SetTimeScale(1);
  Frames(128);
  EXPECT_GT(glm::dot(pointing(), WindFlagPoseFor(game->gameWind(), 3).axis), 0.99f);
}

}  // namespace
}  // namespace game::testing
