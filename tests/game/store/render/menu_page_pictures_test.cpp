// Pictures of the store page with the message pop-up and of the settings panel, on the
// 1080×1920 reference and in a 16:9 desktop window, in English and in Chinese, under a private
// Xvfb with Mesa's software renderer, saved in the build folder's artifacts/. Each is checked at
// a few pixels: the offers, the pop-up and the panel are on screen, the panel's chosen language
// is marked.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/menu/ui_tips_ui.h"
#include "game/ui/settings/ui_settings_choice_row.h"
#include "game/ui/settings/ui_settings_panel_ui.h"
#include "game/ui/store/ui_store_manager_ui.h"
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

class MenuPagePicturesTest : public testing::MenuTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    const Shape shape = GetParam();
    ASSERT_TRUE(pictures_.Open(shape.width, shape.height));
    MakeWorld();
    testing::ApplyScreen(*world, shape);
    ASSERT_TRUE(StartGame());
    Frames(2);  // the menu's first frames wire its tabs and buttons
    ASSERT_TRUE(pictures_.FrameFor(*world));
  }
  void TearDown() override {
    world.reset();  // the world goes before the GL objects it was drawn with
    pictures_.Close();
  }

  bool chinese() const { return GetParam().language == engine::SystemLanguage::ChineseSimplified; }

  void Draw() { pictures_.Draw(*world); }
  void Take(const std::string& page) { pictures_.Take(*world, page + "_" + GetParam().name); }
  // The colour at a share of a UI rect's width and height.
  glm::vec3 ColourIn(const engine::Component& on, float u = 0.1f, float v = 0.5f) const {
    return pictures_.ColourIn(on, {u, v});
  }
  bool OnScreen(const engine::Component& on) const { return pictures_.OnScreen(on); }

  engine::testing_support::PictureTaker pictures_;
};

TEST_P(MenuPagePicturesTest, TheStoreShowsItsOffersAndAPurchase) {
  PlayerDataManager::inter()->SetGold(500);
  auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
  ASSERT_TRUE(tabs);
  tabs->buttons[4]->button->OnClick();
  Frames(2);
  UI_StoreManagerUI* store = UI_StoreManagerUI::instance();
  ASSERT_TRUE(store && store->gameObject()->activeInHierarchy());
  ASSERT_EQ(store->items().size(), 3u);
  Draw();  // before the pop-up covers the middle of the page
  for (const auto& item : store->items()) {
    EXPECT_TRUE(OnScreen(*item)) << item->getData().name;
    const glm::vec3 buy = ColourIn(*item->buyButton, 0.9f);
    EXPECT_GT(buy.y, buy.x + 0.2f) << "the buy button of " << item->getData().name << " is green";
  }
  EXPECT_TRUE(OnScreen(*store->rewBtn));
  UI_TipsUI* tips = UI_TipsUI::instance();
  ASSERT_TRUE(tips);
  tips->gameObject()->SetActive(true);  // only to read where it will be
  Frames(1);
  const glm::vec3 beneath = ColourIn(*tips, 0.3f, 0.8f);
  tips->gameObject()->SetActive(false);

  store->items()[0]->buyButton->OnClick();
  Frames(2);
  Take("store");
  ASSERT_TRUE(tips->gameObject()->activeInHierarchy());
  EXPECT_EQ(tips->text->text(), chinese() ? "购买成功！" : "Purchase success!");
  const glm::vec3 popup = ColourIn(*tips, 0.3f, 0.8f);
  EXPECT_LT(popup.x + popup.y + popup.z, 0.5f * (beneath.x + beneath.y + beneath.z))
      << "the pop-up's dark panel is drawn over the page";
  EXPECT_EQ(store->items()[0]->ownedText->text(), chinese() ? "拥有：3" : "Owned: 3");
}

TEST_P(MenuPagePicturesTest, TheSettingsPanelSitsAboveThePageWithTheLanguageMarked) {
  engine::SceneObject* gear = world->FindObject("MenuCanvas/TopBar/SettingsButton");
  ASSERT_TRUE(gear);
  gear->GetComponent<GUI_Button>()->OnClick();
  Frames(2);
  UI_SettingsPanelUI* panel = UI_SettingsPanelUI::instance();
  ASSERT_TRUE(panel && panel->shown());
  Take("settings");

  auto* language = panel->gameObject()->GetComponentInChildren<UI_SettingsChoiceRow>();
  ASSERT_TRUE(language);
  EXPECT_EQ(language->shownChoice(), static_cast<int>(LanguageChoice::FollowDevice));
  for (std::size_t i = 0; i < language->options.size(); ++i) {
    const auto& option = *language->options[i];
    EXPECT_TRUE(OnScreen(option)) << "option " << i;
    const glm::vec3 colour = ColourIn(option, 0.08f);
    if (i == 0) EXPECT_GT(colour.x, 0.8f) << "the chosen option is gold";
    else EXPECT_LT(colour.x, 0.5f) << "option " << i << " is plain";
  }
  EXPECT_TRUE(OnScreen(*panel->closeButton));

  // Switched from the panel, every visible text follows at once.
  language->Choose(chinese() ? static_cast<int>(LanguageChoice::English) : static_cast<int>(LanguageChoice::Chinese));
  Frames(2);
  Take(chinese() ? "settings_switched_en" : "settings_switched_zh");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuPagePicturesTest,
                         ::testing::Values(Shape{"phone", 1080, 1920}, Shape{"desktop", 1280, 720},
                                           Shape{"phone_zh", 1080, 1920, engine::SystemLanguage::ChineseSimplified}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace game
