// Steady frames of the screens — read-outs, score bar, booster badges, a pop-up and a wind panel
// mid-tween, the aim bar filling while the player aims — must not touch the heap.
#include "game/ui/screens/ui_red_dot_ui.h"
#include "game/foundation/local_save.h"
#include "screens_fixture.h"
#include "tests/support/alloc_counter.h"

namespace game::testing {
namespace {

TEST_F(ScreensTest, SteadyFramesWhileAimingMakeNoHeapAllocation) {
  for (const char* kind : {"ClearWind", "MaxZoom", "ScoreBouns"})
    LocalSave::SetInt(std::string("BoosterCount") + kind, 2);
  StartGame(AddLevel({.mode = ShootingGameMode::TimeGame, .stars = {50, 60, 70}}));
  world.Instantiate(*engine::TemplateLibrary::Get("UI/RedDotUI"), shooterObject);
  Step();
  shooter->onPlayerStatusChange(ShootingPlayerController::PlayerStatus::Aim);
  Shoot(7);
  for (int i = 0; i < 4; ++i) Step();  // first frames settle layouts and labels

  engine::test::AllocationScope scope;
  for (int i = 0; i < 16; ++i) Step();  // the time label changes every frame, the rest holds
  EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
}  // namespace game::testing
