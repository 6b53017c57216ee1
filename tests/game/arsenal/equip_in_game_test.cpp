// What the arsenal equips is what the game scene mounts: a sight bought and chosen in the menu
// is on the shooter's gun in Scene01, and sets the aiming field of view.
#include "tests/game/arsenal/arsenal_fixture.h"

#include "game/core/shooting_gun.h"
#include "game/core/shooting_player_controller.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"
#include "game/ui/menu/ui_game_level_list_ui.h"

namespace game {
namespace {

using testing::ArsenalTest;

TEST_F(ArsenalTest, ASightBoughtAndChosenInTheMenuIsMountedInTheGame) {
  UI_ArsenalManagerUI* arsenal = OpenArsenal();
  ASSERT_TRUE(arsenal);
  Click(arsenal->redDotsPageButton);
  ClickIcon(*arsenal, 3);
  const int price = arsenal->curShowItem()->itemInfo.price;
  SetGold(price);
  Click(arsenal->buyButton);
  Click(arsenal->chooseButton);
  ASSERT_EQ(Gold(), 0);
  Click(arsenal->bulletsPageButton);
  Click(arsenal->chooseButton);  // the first bullet, equipped already: choosing it again is harmless

  ASSERT_TRUE(ClickTab(0));
  UI_GameLevelListUI* list = UI_GameLevelListUI::instance();
  ASSERT_TRUE(list && list->playButton);
  list->playButton->OnClick();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Scene01"; }, 4));
  Frames(2);

  ShootingPlayerController* shooter = ShootingPlayerController::instance();
  ASSERT_TRUE(shooter);
  ShootingRedDot* sight = shooter->redDot();
  ASSERT_TRUE(sight);
  EXPECT_EQ(sight->object().name(), "Scope04");
  EXPECT_FALSE(sight->inert()) << "a live copy on the gun, not the template";
  EXPECT_TRUE(sight->gameObject()->IsDescendantOf(*shooter->gunController()->gameObject()));
  EXPECT_EQ(sight->zoom.value, 100);
  EXPECT_FLOAT_EQ(shooter->zoomFieldOfView(), shooter->maxZoom) << "zoom 100 aims at the maximum zoom";
  EXPECT_EQ(shooter->gunController()->object().name(), "Rifle01");
  ASSERT_TRUE(shooter->gunController()->bullet);
  EXPECT_EQ(shooter->gunController()->bullet->object().name(), "Bullet01");
}

}  // namespace
}  // namespace game
