// Steady frames of the battle display — scores, shots left and the turn marker held, the turn
// announcement mid-fade — must not touch the heap.
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/alloc_counter.h"

namespace game::testing {
namespace {

TEST_F(ScreensTest, SteadyBattleDisplayFramesMakeNoHeapAllocation) {
  ASSERT_NO_FATAL_FAILURE(StartGame(AddLevel({.mode = ShootingGameMode::Battle})));
  Shoot(9);
  Shoot(10);  // a score each and a turn announced
  for (int i = 0; i < 4; ++i) Step();  // first frames settle layouts and labels

  engine::test::AllocationScope scope;
  for (int i = 0; i < 16; ++i) Step();
  EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
}  // namespace game::testing
