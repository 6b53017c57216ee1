// Pictures of the arsenal page under a private Xvfb with Mesa's software renderer, saved in the
// build folder's artifacts/: each page with its model on the phone, a tall phone and in a 16:9
// window, the guns page in Chinese, the "Lack of Coins!" pop-up, and the dearest gun and sight in
// the game. Each is checked at a few pixels: the model covers the middle of the display, whose
// corners show the stage's background.
#include "tests/game/arsenal/arsenal_fixture.h"

#include "engine/ui/rect_transform.h"
#include "game/core/shooting_gun.h"
#include "game/core/shooting_player_controller.h"
#include "game/targets/shooting_red_dot.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/menu/ui_tips_ui.h"
#include "tests/engine/gl/render/picture_taker.h"
#include "tests/game/menu/screen_shape.h"
#include "tests/engine/gl/render/xvfb.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new engine::testing_support::XvfbEnvironment);

using Shape = testing::ScreenShape;

class ArsenalPicturesTest : public testing::ArsenalTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    const Shape shape = GetParam();
    ASSERT_TRUE(pictures_.Open(shape.width, shape.height));
    MakeWorld();
    testing::ApplyScreen(*world, shape);
  }
  void TearDown() override {
    world.reset();
    pictures_.Close();
  }

  UI_ArsenalManagerUI* Open() {
    UI_ArsenalManagerUI* arsenal = OpenArsenal();
    if (!arsenal) return nullptr;
    EXPECT_TRUE(pictures_.FrameFor(*world));
    Frames(2);  // the canvas lays out and the display gets its texture
    return arsenal;
  }

  void Take(const std::string& name) {
    pictures_.Take(*world, name);
  }
  // The colour at a share of a UI rect's width and height (world corners are screen pixels,
  // origin bottom-left).
  glm::vec3 ColourAt(engine::RectTransform& rect, float u, float v) const { return pictures_.ColourIn(rect, {u, v}); }
  // Share of a grid of points over the display's middle that differ from the stage's background.
  float ModelCover(UI_ArsenalManagerUI& arsenal) const {
    auto* rect = arsenal.displayImage->gameObject()->GetComponent<engine::RectTransform>();
    const engine::Color bg = arsenal.arsenalCamera->backgroundColor;
    const glm::vec3 background(bg.r, bg.g, bg.b);
    int differ = 0, total = 0;
    for (float u = 0.2f; u <= 0.81f; u += 0.05f)
      for (float v = 0.3f; v <= 0.71f; v += 0.05f, ++total)
        if (glm::distance(ColourAt(*rect, u, v), background) > 0.08f) ++differ;
    return static_cast<float>(differ) / static_cast<float>(total);
  }
  void ExpectBackgroundInTheCorners(UI_ArsenalManagerUI& arsenal) const {
    auto* rect = arsenal.displayImage->gameObject()->GetComponent<engine::RectTransform>();
    const engine::Color bg = arsenal.arsenalCamera->backgroundColor;
    for (const glm::vec2 corner : {glm::vec2(0.04f, 0.06f), glm::vec2(0.96f, 0.94f)})
      EXPECT_LT(glm::distance(ColourAt(*rect, corner.x, corner.y), glm::vec3(bg.r, bg.g, bg.b)), 0.05f)
          << "corner " << corner.x << ", " << corner.y << " shows the stage's background";
  }

  engine::testing_support::PictureTaker pictures_;
};

TEST_P(ArsenalPicturesTest, EachPageShowsItsModelOnTheStage) {
  const Shape shape = GetParam();
  UI_ArsenalManagerUI* arsenal = Open();
  ASSERT_TRUE(arsenal);
  struct Page {
    const char* name;
    engine::Ref<GUI_Button> UI_ArsenalManagerUI::*button;
    int item;
  };
  const Page pages[] = {{"guns", &UI_ArsenalManagerUI::gunsPageButton, 1},
                        {"red_dots", &UI_ArsenalManagerUI::redDotsPageButton, 2},
                        {"bullets", &UI_ArsenalManagerUI::bulletsPageButton, 3}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    Click(arsenal->*page.button);
    ClickIcon(*arsenal, page.item);
    Frames(12);  // a little way round from the rest angle
    Take(std::string("arsenal_") + page.name + "_" + shape.name);
    const engine::gl::FrameStats& stats = pictures_.renderer().stats();
    std::printf("arsenal %s page (%s): %zu cameras, %zu draw calls, %zu triangles\n", page.name, shape.name,
                stats.cameras, stats.drawCalls, stats.triangles);
    EXPECT_GT(ModelCover(*arsenal), 0.08f) << "the model shows in the display";
    ExpectBackgroundInTheCorners(*arsenal);
    if (shape.language == engine::SystemLanguage::ChineseSimplified) break;  // one page is enough
  }
}

TEST_P(ArsenalPicturesTest, TooLittleGoldShowsTheLackOfCoinsPopUp) {
  const Shape shape = GetParam();
  if (shape.name != std::string("phone") && shape.name != std::string("phone_zh")) GTEST_SKIP() << "the phone shows the pop-up";
  UI_ArsenalManagerUI* arsenal = Open();
  ASSERT_TRUE(arsenal);
  ClickIcon(*arsenal, 3);
  SetGold(10);
  Click(arsenal->buyButton);
  Frames(6);
  Take(std::string("arsenal_lack_of_coins_") + shape.name);
  UI_TipsUI* tips = UI_TipsUI::instance();
  ASSERT_TRUE(tips);
  EXPECT_TRUE(tips->gameObject()->activeInHierarchy());
  const bool chinese = shape.language == engine::SystemLanguage::ChineseSimplified;
  EXPECT_EQ(tips->text->text(), chinese ? "金币不足！" : "Lack of Coins!");
  EXPECT_EQ(Gold(), 10);
}

TEST_P(ArsenalPicturesTest, TheDearestGunAndSightChosenInTheMenuAreTheOnesInTheGame) {
  const Shape shape = GetParam();
  if (shape.name != std::string("phone")) GTEST_SKIP() << "one shape is enough for the game";
  UI_ArsenalManagerUI* arsenal = Open();
  ASSERT_TRUE(arsenal);
  SetGold(100000);
  for (const auto page : {&UI_ArsenalManagerUI::gunsPageButton, &UI_ArsenalManagerUI::redDotsPageButton}) {
    Click(arsenal->*page);
    ClickIcon(*arsenal, 3);
    Click(arsenal->buyButton);
    Click(arsenal->chooseButton);
  }
  ASSERT_TRUE(ClickTab(0));
  UI_GameLevelListUI::instance()->playButton->OnClick();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Scene01"; }, 4));
  Frames(30);
  ShootingPlayerController* shooter = ShootingPlayerController::instance();
  ASSERT_TRUE(shooter && shooter->gunController() && shooter->redDot());
  EXPECT_EQ(shooter->gunController()->object().name(), "Rifle04");
  EXPECT_EQ(shooter->redDot()->object().name(), "Scope04");
  Take("arsenal_in_game_rifle04_" + std::string(shape.name));

  const glm::vec2 free(static_cast<float>(pictures_.width()) * 0.5f, static_cast<float>(pictures_.height()) * 0.45f);
  world->input().QueuePointerDown(free);
  ASSERT_TRUE(StepUntil([&] { return shooter->status == ShootingPlayerController::PlayerStatus::Aim; }, 64 * 3));
  Frames(4);
  Take("arsenal_in_game_scope04_" + std::string(shape.name));
  EXPECT_FLOAT_EQ(shooter->mainCamera()->fieldOfView, shooter->maxZoom) << "zoom 100 aims at the maximum zoom";
  world->input().QueuePointerUp(free);
  Frames(1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArsenalPicturesTest,
                         ::testing::Values(Shape{"phone", 1080, 1920}, Shape{"tall_phone", 1440, 2960}, Shape{"desktop", 1280, 720},
                                           Shape{"phone_zh", 1080, 1920, engine::SystemLanguage::ChineseSimplified}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace game
