// The player's aim sensitivity on the shooter's drag-to-turn: the same drag turns the view in
// proportion to it.
#include "tests/game/core/game_fixture.h"

#include "game/settings/player_settings.h"

#include <glm/vec2.hpp>

namespace game {
namespace {

class AimSensitivityTest : public testing::GameTest {
 protected:
  // The view's sideways turn after the same short drag, on a new game at `sensitivity`.
  float TurnAfterADrag(float sensitivity) {
    PlayerSettings::Set(RangeSetting::AimSensitivity, sensitivity);
    LoadGame("Bullet");
    Step();  // the first frame: the shooter reads the setting
    const glm::vec2 centre = screenCentre();
    world->input().QueuePointerDown(centre);
    Step();
    world->input().QueuePointerMove(centre + glm::vec2(300, 0));
    Frames(100);
    world->input().QueuePointerUp(centre + glm::vec2(300, 0));
    Step();
    return shooter->rotateViewX;
  }
};

TEST_F(AimSensitivityTest, TheTurnPerPixelScalesWithTheSetting) {
  const float standard = TurnAfterADrag(1.0f);
  ASSERT_GT(standard, 5.0f);
  ASSERT_LT(standard * 2, 40.0f) << "the drag stays clear of the view's limit";
  for (const float sensitivity : {0.5f, 1.5f, 2.0f})
    EXPECT_NEAR(TurnAfterADrag(sensitivity) / standard, sensitivity, 1e-4f) << sensitivity;
}

}  // namespace
}  // namespace game
