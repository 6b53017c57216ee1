// The menu's message pop-up: shown by a page, it stays long enough to read and then goes away
// by itself, and a later message brings it back for the same time.
#include "game/ui/menu/ui_tips_ui.h"
#include "menu_fixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class TipsTest : public MenuTest {};

TEST_F(TipsTest, AMessageShowsForAMomentThenThePopUpHidesItselfAndComesBackForTheNext) {
  ASSERT_TRUE(StartGame());
  Frames(2);  // the menu's first frames: the tab bar hides the pages it does not show
  UI_TipsUI* tips = world->FindFirst<UI_TipsUI>(true);
  ASSERT_NE(tips, nullptr);
  EXPECT_FALSE(tips->gameObject()->activeSelf()) << "hidden until a page has something to say";

  for (int round = 0; round < 2; ++round) {
    tips->Show("Lack of Coins!");
    EXPECT_TRUE(tips->gameObject()->activeSelf());
    Frames(64);  // one second: still there to be read
    EXPECT_TRUE(tips->gameObject()->activeSelf()) << "round " << round;
    Frames(64);  // two seconds: gone
    EXPECT_FALSE(tips->gameObject()->activeSelf()) << "round " << round;
  }
}

}  // namespace
}  // namespace game::testing
