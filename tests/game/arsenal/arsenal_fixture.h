// The real menu scene with the arsenal opened through its tab, headless (see the menu fixture):
// helpers to click the arsenal's controls, set the player's gold and restart the game on the
// same store (a new world, templates read afresh, the hand-over slots empty).
#pragma once

#include "tests/game/menu/menu_fixture.h"

#include "engine/scene/scene_loader.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/arsenal/ui_arsenal_manager_ui.h"
#include "game/ui/menu/ui_button_tab_group.h"

#include <gtest/gtest.h>

namespace game::testing {

class ArsenalTest : public MenuTest {
 protected:
  static constexpr int kArsenalTab = 3;

  // Start-up into the menu, then the arsenal's tab; null (with a failure) when it cannot open.
  UI_ArsenalManagerUI* OpenArsenal() {
    if (!world || world->sceneName() != "Level") {
      if (!StartGame()) {
        ADD_FAILURE() << "the menu never arrived";
        return nullptr;
      }
      Frames(1);  // the tab bar wires its tabs on its first frame
    }
    return ClickTab(kArsenalTab) ? UI_ArsenalManagerUI::instance() : nullptr;
  }
  bool ClickTab(int index, bool thenStep = true) {
    auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
    if (!tabs || index >= static_cast<int>(tabs->buttons.size())) {
      ADD_FAILURE() << "no tab " << index;
      return false;
    }
    tabs->buttons[static_cast<std::size_t>(index)]->button->OnClick();
    if (thenStep) Frames(1);
    return true;
  }
  // A new process on the same store.
  void Restart() {
    world.reset();
    ResetStatics();
    engine::TemplateLibrary::Clear();
    MakeWorld();
  }

  static void Click(const engine::Ref<GUI_Button>& button) {
    ASSERT_TRUE(button) << "a button the page needs is missing";
    button->OnClick();
  }
  static void ClickIcon(UI_ArsenalManagerUI& arsenal, int position) {
    ASSERT_LT(position, static_cast<int>(arsenal.itemUIList.size()));
    arsenal.itemUIList[static_cast<std::size_t>(position)]->button->OnClick();
  }
  static void SetGold(int gold) { PlayerDataManager::inter()->SetGold(gold); }
  static int Gold() { return PlayerDataManager::inter()->gold(); }
  static std::string Caption(const engine::Ref<GUI_Button>& button) {
    return button && button->buttonText ? button->buttonText->text() : std::string();
  }
  static ShootingItem* Item(const char* templatePath) {
    engine::SceneObject* root = engine::TemplateLibrary::Get(templatePath);
    return root ? root->GetComponent<ShootingItem>() : nullptr;
  }
};

}  // namespace game::testing
