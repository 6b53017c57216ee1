// The menu's rarely opened pages (about, battle, arsenal, store, the settings panel, the daily
// missions' panel) are built when first shown, and only then: a menu start reads and copies none
// of them.
#include "engine/scene/template_slot.h"
#include "game/ui/arsenal/ui_arsenal_manager_ui.h"
#include "game/ui/battle/ui_battle_ui.h"
#include "game/ui/menu/ui_about_ui.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/settings/ui_settings_panel_ui.h"
#include "game/ui/store/ui_store_manager_ui.h"
#include "game/ui/widgets/gui_button.h"
#include "menu_fixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class MenuPagesTest : public MenuTest {};

// One row per lazily built page. The tab value doubles as the index into the tab group's page
// list, and returning the base Component pointer lets four different page classes share one table
// through plain function pointers.
struct Page {
  const char* name;
  UIType tab;
  engine::Component* (*instance)();
};

const Page kPages[] = {
    {"about", UIType::About, []() -> engine::Component* { return UI_AboutUI::instance(); }},
    {"battle", UIType::Battle, []() -> engine::Component* { return UI_BattleUI::instance(); }},
    {"arsenal", UIType::Arsenal, []() -> engine::Component* { return UI_ArsenalManagerUI::instance(); }},
    {"store", UIType::Store, []() -> engine::Component* { return UI_StoreManagerUI::instance(); }},
};

TEST_F(MenuPagesTest, ATabsPageIsBuiltWhenTheTabIsFirstShownAndOnlyOnce) {
  ASSERT_TRUE(StartGame());
  Frames(2);
  auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
  ASSERT_TRUE(tabs);
  // All pages are checked before any is opened, since the next loop builds them. Each page object
  // already exists at this point, but it is empty and its slot reports that nothing was built.
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.name);
    engine::SceneObject* object = tabs->pages.at(static_cast<std::size_t>(page.tab)).get();
    ASSERT_TRUE(object);
    EXPECT_EQ(page.instance(), nullptr) << "not built at menu start";
    EXPECT_EQ(object->childCount(), 0u);
    EXPECT_FALSE(object->GetComponent<engine::TemplateSlot>()->built());
  }
  EXPECT_EQ(world->FindObject("ArsenalStage"), nullptr) << "the arsenal's model stage comes with its page";
  EXPECT_EQ(UI_SettingsPanelUI::instance(), nullptr);

  for (const Page& page : kPages) {
    SCOPED_TRACE(page.name);
    engine::SceneObject* object = tabs->pages.at(static_cast<std::size_t>(page.tab)).get();
    tabs->ShowUI(page.tab);
    Frames(1);
    engine::Component* built = page.instance();
    ASSERT_TRUE(built);
    // The page component must sit on the same object the tab group already held, so switching tabs
    // keeps working on that reference after the build.
    EXPECT_EQ(built->gameObject(), object) << "built into the tab's page object, which it shows";
    EXPECT_TRUE(object->activeInHierarchy());
    // The child count after the first build is the baseline: building a second time into the same
    // object would raise it, even if the instance pointer stayed the same.
    const std::size_t children = object->childCount();
    EXPECT_GT(children, 0u);
    // Away and back: the same page, not a second copy.
    tabs->ShowUI(UIType::GameLevel);
    Frames(1);
    EXPECT_FALSE(object->activeInHierarchy());
    tabs->ShowUI(page.tab);
    Frames(1);
    EXPECT_EQ(page.instance(), built);
    EXPECT_EQ(object->childCount(), children);
  }
  // The store's tab is showing by now, so the arsenal page is hidden; passing true makes the
  // search count hidden pages too, and a duplicate could not go unnoticed.
  EXPECT_EQ(world->FindAll<UI_ArsenalManagerUI>(true).size(), 1u);
  EXPECT_TRUE(world->FindObject("ArsenalStage"));

  engine::SceneObject* gear = world->FindObject("MenuCanvas/TopBar/SettingsButton");
  ASSERT_TRUE(gear);
  gear->GetComponent<GUI_Button>()->OnClick();
  // No frame runs between the click and this read, so the panel has to be built within the click
  // itself.
  UI_SettingsPanelUI* panel = UI_SettingsPanelUI::instance();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->shown());
  panel->closeButton->OnClick();
  EXPECT_FALSE(panel->shown());
  gear->GetComponent<GUI_Button>()->OnClick();
  // Closing only hides the panel. The second click must bring back the same object, which the
  // pointer comparison and the count below confirm.
  EXPECT_EQ(UI_SettingsPanelUI::instance(), panel);
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(world->FindAll<UI_SettingsPanelUI>(true).size(), 1u);
}

}  // namespace
}  // namespace game::testing
