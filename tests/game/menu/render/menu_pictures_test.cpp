// Pictures of the menu scene under a private Xvfb with Mesa's software renderer: the level list
// and the about page on the 1080×1920 reference, on a tall phone (1440×2960) and in a 16:9
// desktop window, and on the phone in Chinese, saved in the build folder's artifacts/. Each is checked at a few pixels: the
// play button and the current tab are on screen and in their colours. The level list is taken
// again on its second group, where both group arrows show; they and the page dots stay clear of
// the icons.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/menu/ui_level_group_nav.h"
#include "tests/engine/gl/render/picture_taker.h"
#include "tests/game/menu/screen_shape.h"
#include "tests/engine/gl/render/xvfb.h"

#include <glm/common.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new engine::testing_support::XvfbEnvironment);

using Shape = testing::ScreenShape;

class MenuPicturesTest : public testing::MenuTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    const Shape shape = GetParam();
    ASSERT_TRUE(pictures_.Open(shape.width, shape.height));
    MakeWorld();
    testing::ApplyScreen(*world, shape);
  }
  void TearDown() override {
    world.reset();  // the world goes before the GL objects it was drawn with
    pictures_.Close();
  }

  // Start-up scales a screen wider than 1080 down to 1080 (the window shows it scaled up): the
  // pictures are drawn at the size the world settles on.
  void Boot() {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(pictures_.FrameFor(*world));
  }

  void Take(const std::string& name) {
    pictures_.Take(*world, name);
  }
  // The colour a tenth of the way in from a UI rect's left edge, half way up, clear of its
  // caption (world corners are screen pixels, origin bottom-left).
  glm::vec3 EdgeColour(engine::RectTransform& rect) const { return pictures_.ColourIn(rect, {0.1f, 0.5f}); }
  static bool Overlap(engine::RectTransform& a, engine::RectTransform& b) {
    const auto p = a.WorldCorners();
    const auto q = b.WorldCorners();
    return p[0].x < q[2].x && q[0].x < p[2].x && p[0].y < q[2].y && q[0].y < p[2].y;
  }
  bool OnScreen(engine::RectTransform& rect) const { return pictures_.OnScreen(rect); }

  engine::testing_support::PictureTaker pictures_;
};

TEST_P(MenuPicturesTest, TheLevelListAndTheAboutPageFitTheScreen) {
  const Shape shape = GetParam();
  Boot();
  if (HasFatalFailure()) return;
  Frames(3);
  UI_GameLevelListUI* list = UI_GameLevelListUI::instance();
  ASSERT_TRUE(list && list->playButton);
  auto* play = list->playButton->gameObject()->GetComponent<engine::RectTransform>();
  Take(std::string("menu_levels_") + shape.name);
  EXPECT_TRUE(OnScreen(*play));
  const glm::vec3 green = EdgeColour(*play);
  EXPECT_GT(green.y, green.x + 0.2f) << "the play button is green";
  const bool chinese = shape.language == engine::SystemLanguage::ChineseSimplified;
  EXPECT_EQ(list->playButton->gameObject()->GetComponentInChildren<engine::Text>()->text(), chinese ? "开始" : "Play");

  auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
  ASSERT_TRUE(tabs);
  auto* bar = tabs->gameObject()->GetComponent<engine::RectTransform>();
  EXPECT_TRUE(OnScreen(*bar));
  for (const auto& page : list->pages())
    for (std::size_t i = 0; page.get() == list->pages()[0].get() && i < page->childCount(); ++i) {
      auto* icon = page->child(i)->GetComponent<engine::RectTransform>();
      EXPECT_TRUE(OnScreen(*icon)) << "icon " << i << " of the first page";
    }
  auto* nav = world->FindFirst<UI_LevelGroupNav>();
  ASSERT_TRUE(nav && nav->nextButton && nav->previousButton);
  nav->nextButton->OnClick();
  Frames(64 * 3);
  Take(std::string("menu_levels_group2_") + shape.name);
  std::vector<engine::RectTransform*> marks{nav->nextButton->gameObject()->GetComponent<engine::RectTransform>(),
                                            nav->previousButton->gameObject()->GetComponent<engine::RectTransform>(),
                                            nav->groupName->gameObject()->GetComponent<engine::RectTransform>()};
  for (const auto& dot : nav->dots()) marks.push_back(dot->gameObject()->GetComponent<engine::RectTransform>());
  engine::SceneObject* page = list->pages()[1].get();
  for (engine::RectTransform* mark : marks) {
    EXPECT_TRUE(OnScreen(*mark)) << mark->object().name();
    for (std::size_t i = 0; i < page->childCount(); ++i)
      EXPECT_FALSE(Overlap(*mark, *page->child(i)->GetComponent<engine::RectTransform>()))
          << mark->object().name() << " covers icon " << i << " of the second group";
  }

  tabs->buttons[1]->button->OnClick();
  Frames(2);
  Take(std::string("menu_about_") + shape.name);
  auto* aboutTab = tabs->buttons[1]->gameObject()->GetComponent<engine::RectTransform>();
  const glm::vec3 highlight = EdgeColour(*aboutTab);
  EXPECT_GT(highlight.x, 0.8f) << "the current tab is highlighted";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuPicturesTest,
                         ::testing::Values(Shape{"phone", 1080, 1920}, Shape{"tall_phone", 1440, 2960},
                                           Shape{"desktop", 1280, 720},
                                           Shape{"phone_zh", 1080, 1920, engine::SystemLanguage::ChineseSimplified}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace game
