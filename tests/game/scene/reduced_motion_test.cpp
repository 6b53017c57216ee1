// Reduced motion on the real game scene: a whole level played by the automatic player on the same
// seed gives the same shots, impacts and score with and without it, while with it the clock never
// slows and the view never leaves the shooter (no chase camera, no shake).
#include "scene_fixture.h"

#include "engine/render/camera.h"
#include "game/settings/player_settings.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace game {
namespace {

struct Outcome {
  std::vector<std::int32_t> rings;
  std::vector<std::int32_t> scores;
  std::vector<glm::vec3> impacts;
  std::int32_t gameScore = 0;
  GameController::GameStatus status{};
  float slowestTimeScale = 1;
  float farthestView = 0;  // the main camera's greatest distance from where it rests
};

class ReducedMotionTest : public testing::SceneTest {
 protected:
  // Plays the first level of the mode on a fresh world and store seeded alike, to its end or
  // until `shots` shots have been made.
  Outcome Play(ShootingGameMode mode, bool reducedMotion, std::size_t shots) {
    world.reset();
    store = engine::KeyValueStore::OpenInMemory();
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    world->clock().SetMaximumDeltaTime(1000.0f);
    world->random().Seed(5);
    GameController::ClearHandOver();
    PlayerSettings::Set(SwitchSetting::ReducedMotion, reducedMotion);
    lines.clear();

    Outcome out;
    LoadGame(mode);
    if (::testing::Test::HasFatalFailure()) return out;
    shooter->onFire.Connect([&](const FireDataPtr& fire) {
      if (fire && !fire->targetPositions.empty()) out.impacts.push_back(fire->targetPositions.back());
    });
    AutoPlayer* player = AddAutoPlayer(0.7f);
    Step();
    const engine::Camera* eye = shooter->mainCamera();
    EXPECT_TRUE(eye);
    const glm::vec3 rest = eye ? eye->transform().localPosition() : glm::vec3(0);
    for (int i = 0; i < 64 * 60 * 60 && !player->finished() && player->shots().size() < shots; ++i) {
      Step();
      out.slowestTimeScale = std::min(out.slowestTimeScale, world->clock().timeScale());
      if (eye) out.farthestView = std::max(out.farthestView, glm::distance(eye->transform().localPosition(), rest));
    }
    EXPECT_TRUE(player->finished() || player->shots().size() >= shots);
    for (const auto& shot : player->shots()) {
      out.rings.push_back(shot.ring);
      out.scores.push_back(shot.score);
    }
    out.gameScore = game->gamingData().gameScore;
    out.status = game->gameStatus;
    return out;
  }
};

TEST_F(ReducedMotionTest, TheSameSeedGivesTheSameResultWithAndWithoutIt) {
  // A whole Bullet level, and the first shots of a battle: the player's and the opponent's,
  // whose aim is drawn from the world's random numbers.
  const std::pair<ShootingGameMode, std::size_t> games[] = {{ShootingGameMode::Bullet, 1000}, {ShootingGameMode::Battle, 8}};
  for (const auto& [mode, shots] : games) {
    const Outcome moving = Play(mode, false, shots);
    const Outcome still = Play(mode, true, shots);
    const char* name = engine::EnumToName(mode).data();
    ASSERT_FALSE(moving.rings.empty()) << name;
    EXPECT_EQ(still.rings, moving.rings) << name;
    EXPECT_EQ(still.scores, moving.scores) << name;
    EXPECT_EQ(still.impacts, moving.impacts) << name;
    EXPECT_EQ(still.gameScore, moving.gameScore) << name;
    EXPECT_EQ(still.status, moving.status) << name;

    EXPECT_LT(moving.slowestTimeScale, 0.1f) << name << ": the chase is in slow motion";
    EXPECT_GT(moving.farthestView, 1.0f) << name << ": the view follows the bullet";
    EXPECT_FLOAT_EQ(still.slowestTimeScale, 1.0f) << name;
    EXPECT_EQ(still.farthestView, 0.0f) << name << ": the view stays with the shooter, unshaken";
  }
}

}  // namespace
}  // namespace game
