// Pictures of the store page with the message pop-up and of the settings panel, on the
// 1080×1920 reference and in a 16:9 desktop window, in English and in Chinese, under a private
// Xvfb with Mesa's software renderer, saved in the build folder's artifacts/. Each is checked at
// a few pixels: the offers, the pop-up and the panel are on screen, the panel's chosen language
// is marked.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/application.h"
#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/platform/window.h"
#include "engine/render/png_file.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/menu/ui_tips_ui.h"
#include "game/ui/settings/ui_settings_choice_row.h"
#include "game/ui/settings/ui_settings_panel_ui.h"
#include "game/ui/store/ui_store_manager_ui.h"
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

struct Shape {
  const char* name;
  int width, height;
  engine::SystemLanguage language = engine::SystemLanguage::English;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class MenuPagePicturesTest : public testing::MenuTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    const Shape shape = GetParam();
    engine::platform::WindowOptions options;
    options.width = shape.width;
    options.height = shape.height;
    options.hidden = true;
    options.resizable = false;
    window_ = engine::platform::Window::Open(options);
    ASSERT_NE(window_, nullptr) << "no window on the test's X server";
    renderer_ = std::make_unique<engine::gl::FrameRenderer>();
    ASSERT_TRUE(renderer_->valid());
    MakeWorld();
    world->application().SetScreenSize(shape.width, shape.height);
    world->application().SetSystemLanguage(shape.language);
    ASSERT_TRUE(StartGame());
    Frames(2);  // the menu's first frames wire its tabs and buttons
    width_ = world->application().screenWidth();
    height_ = world->application().screenHeight();
    frame_ = std::make_unique<engine::gl::Offscreen>(renderer_->device(), width_, height_);
    ASSERT_TRUE(frame_->complete());
  }
  void TearDown() override {
    world.reset();  // the world goes before the GL objects it was drawn with
    frame_.reset();
    renderer_.reset();
    window_.reset();
  }

  bool chinese() const { return GetParam().language == engine::SystemLanguage::ChineseSimplified; }

  void Draw() {
    renderer_->Render(*world, frame_->target());
    pixels_ = engine::gl::ReadPixels(renderer_->device(), frame_->target());
  }
  void Take(const std::string& page) {
    Draw();
    const auto file = std::filesystem::path(LONGSHOT_ARTIFACTS) / (page + "_" + GetParam().name + ".png");
    EXPECT_TRUE(engine::WritePng(file, width_, height_, pixels_)) << file;
  }
  // The colour at a share of a UI rect's width and height (world corners are screen pixels,
  // origin bottom-left).
  glm::vec3 ColourIn(const engine::Component& on, float u = 0.1f, float v = 0.5f) const {
    const auto c = on.gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
    const int x = glm::clamp(static_cast<int>(c[0].x + (c[2].x - c[0].x) * u), 0, width_ - 1);
    const int y = glm::clamp(static_cast<int>(c[0].y + (c[2].y - c[0].y) * v), 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return glm::vec3(pixels_[i], pixels_[i + 1], pixels_[i + 2]) / 255.0f;
  }
  bool OnScreen(const engine::Component& on) const {
    const auto c = on.gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
    return c[0].x >= -1 && c[0].y >= -1 && c[2].x <= static_cast<float>(width_) + 1 &&
           c[2].y <= static_cast<float>(height_) + 1;
  }

  std::unique_ptr<engine::platform::Window> window_;
  std::unique_ptr<engine::gl::FrameRenderer> renderer_;
  std::unique_ptr<engine::gl::Offscreen> frame_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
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
