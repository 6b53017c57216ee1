/*
 * Makes the menu's component types known to the engine's component registry, in a single function
 * with one call for each type.
 */
#include "game/ui/menu/register.h"

#include "engine/scene/scene_loader.h"
#include "game/ui/menu/ui_about_ui.h"
#include "game/ui/menu/ui_button_tab.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/menu/ui_game_level_level_icon.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/menu/ui_level_group_nav.h"
#include "game/ui/menu/ui_main_top_ui.h"
#include "game/ui/menu/ui_tips_ui.h"

namespace game {

// Each type is listed by hand; nothing here finds components by itself, so a new menu component
// needs its own line and its header included above.
void RegisterMenuComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<UI_GameLevel_LevelIcon>();
  ComponentRegistry::Register<UI_GameLevelListUI>();
  ComponentRegistry::Register<UI_LevelGroupNav>();
  ComponentRegistry::Register<UI_ButtonTab>();
  ComponentRegistry::Register<UI_ButtonTabGroup>();
  ComponentRegistry::Register<UI_MainTopUI>();
  ComponentRegistry::Register<UI_AboutUI>();
  ComponentRegistry::Register<UI_TipsUI>();
}

}  // namespace game
