// The real menu scene "Level" reached from the start scene (see MenuTest), with the battle page
// shown through the tab bar and a few readers of its state. Frames are 1/64 s, exact in binary,
// so the game clock's readings add up without rounding.
#pragma once

#include "engine/scene/world.h"
#include "game/ui/battle/ui_battle_ui.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "tests/game/menu/menu_fixture.h"

#include <gtest/gtest.h>

namespace game::testing {

class BattlePageTest : public MenuTest {
 protected:
  using Status = UI_BattleUI::BattleStatus;

  // Start scene → menu → battle tab; false when any step fails.
  bool OpenBattlePage() {
    if (!StartGame()) return false;
    auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
    if (!tabs) return false;
    tabs->ShowUI(UIType::Battle);
    Step();
    page = UI_BattleUI::instance();
    return page && page->gameObject()->activeInHierarchy();
  }
  void PressBattle() { page->battleButton->OnClick(); }
  void PressCancel() { page->cancelConnectButton->OnClick(); }

  bool PanelShown() const { return page->matchUI && page->matchUI->gameObject()->activeInHierarchy(); }
  bool SearchingShown() const { return page->matchUI->matchingUI && page->matchUI->matchingUI->activeInHierarchy(); }
  const std::string& OpponentName() const { return page->matchUI->oPlayerName->text(); }

  UI_BattleUI* page = nullptr;
};

}  // namespace game::testing
