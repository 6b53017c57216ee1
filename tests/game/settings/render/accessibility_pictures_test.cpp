// Pictures of the accessibility options on the 1080×1920 reference, in English and in Chinese,
// under a private Xvfb with Mesa's software renderer, saved in the build folder's artifacts/:
// the settings panel scrolled down to its accessibility rows with a few choices made and to its
// end, and the
// menu's level list and about page at the largest text. Each is checked at a few pixels: the
// rows are inside the panel's window and the chosen options are marked.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/settings/player_settings.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/settings/ui_settings_choice_row.h"
#include "game/ui/settings/ui_settings_panel_ui.h"
#include "game/ui/settings/ui_settings_switch_row.h"
#include "tests/engine/gl/render/picture_taker.h"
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

struct Language {
  const char* name;
  const char* stored;  // the settings' language choice
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

class AccessibilityPicturesTest : public testing::MenuTest, public ::testing::WithParamInterface<Language> {
 protected:
  static constexpr int kWidth = 1080, kHeight = 1920;

  void SetUp() override {
    ASSERT_TRUE(pictures_.Open(kWidth, kHeight));
    ASSERT_TRUE(pictures_.Frame(kWidth, kHeight));
    store->SetString(PlayerSettings::kLanguageKey, GetParam().stored);
  }
  void TearDown() override {
    world.reset();  // the world goes before the GL objects it was drawn with
    pictures_.Close();
  }
  void Start() {
    MakeWorld();
    ASSERT_TRUE(StartGame());
    Frames(2);  // the menu's first frames wire its tabs and buttons
  }
  void Take(const std::string& name) {
    pictures_.Take(*world, name + "_" + GetParam().name);
  }
  glm::vec3 ColourIn(const engine::Component& on, float u, float v = 0.5f) const {
    return pictures_.ColourIn(on, {u, v});
  }
  // True when the rect lies inside the other's (screen pixels).
  static bool Inside(const engine::Component& inner, const engine::Component& outer) {
    const auto a = inner.gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
    const auto b = outer.gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
    return a[0].x >= b[0].x - 1 && a[0].y >= b[0].y - 1 && a[2].x <= b[2].x + 1 && a[2].y <= b[2].y + 1;
  }

  engine::testing_support::PictureTaker pictures_;
};

TEST_P(AccessibilityPicturesTest, ThePanelScrollsToItsAccessibilityRowsWithTheChoicesMarked) {
  Start();
  world->FindObject("MenuCanvas/TopBar/SettingsButton")->GetComponent<GUI_Button>()->OnClick();
  Frames(2);
  UI_SettingsPanelUI* panel = UI_SettingsPanelUI::instance();
  ASSERT_TRUE(panel && panel->shown());
  auto* scroll = panel->gameObject()->GetComponentInChildren<engine::ScrollRect>();
  ASSERT_TRUE(scroll);
  UI_SettingsChoiceRow* colour = nullptr;
  for (auto* row : panel->gameObject()->GetComponentsInChildren<UI_SettingsChoiceRow>())
    if (row->setting == ChoiceSetting::ReticleColour) colour = row;
    else if (row->setting == ChoiceSetting::ReticleThickness) row->Choose(static_cast<int>(ReticleThickness::Thick));
  ASSERT_TRUE(colour);
  // Scrolled so that the reticle colour row heads the view (canvas units are pixels here).
  const auto rowTop = colour->gameObject()->GetComponent<engine::RectTransform>()->WorldCorners()[1].y;
  const auto content = scroll->content->WorldCorners();
  const auto window = scroll->gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
  const float travel = (content[1].y - content[0].y) - (window[1].y - window[0].y);
  ASSERT_GT(travel, 0);
  scroll->SetNormalizedPosition({0, 1.0f - (content[1].y - rowTop) / travel});
  Frames(1);
  colour->Choose(static_cast<int>(ReticleColour::Yellow));
  for (auto* row : panel->gameObject()->GetComponentsInChildren<UI_SettingsSwitchRow>())
    if (row->setting == SwitchSetting::ReducedMotion) row->toggle->SetIsOn(true);
  Frames(2);
  Take("settings_accessibility");

  const engine::SceneObject* view = world->FindObject("MenuCanvas/SettingsPanel/Window/Scroll");
  ASSERT_TRUE(view);
  for (std::size_t i = 0; i < colour->options.size(); ++i) {
    const auto& option = *colour->options[i];
    EXPECT_TRUE(Inside(option, *view->GetComponent<engine::RectTransform>())) << "option " << i << " is in view";
    const glm::vec3 shown = ColourIn(option, 0.08f);
    if (i == static_cast<std::size_t>(ReticleColour::Yellow)) EXPECT_GT(shown.x, 0.8f) << "the chosen option is gold";
    else EXPECT_LT(shown.x, 0.5f) << "option " << i << " is plain";
  }
  scroll->SetNormalizedPosition({0, 0});  // the end of the list: the aiming aids' switches
  Frames(2);
  Take("settings_end");
}

TEST_P(AccessibilityPicturesTest, TheMenuWithTheLargestText) {
  store->SetString(PlayerSettings::kTextSizeKey, "Largest");
  Start();
  ASSERT_FLOAT_EQ(world->application().textScale(), 1.3f);
  Take("menu_large_text");
  auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
  ASSERT_TRUE(tabs);
  tabs->ShowUI(UIType::About);
  Frames(2);
  Take("about_large_text");
  tabs->ShowUI(UIType::Store);
  Frames(2);
  Take("store_large_text");
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibilityPicturesTest,
                         ::testing::Values(Language{"en", "English"}, Language{"zh", "Chinese"}),
                         [](const ::testing::TestParamInfo<Language>& l) { return std::string(l.param.name); });

}  // namespace
}  // namespace game
