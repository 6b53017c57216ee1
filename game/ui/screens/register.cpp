/*
 * Hands the screen component types to the engine's component registry, so that a scene loaded
 * afterwards can find them there. The function is a flat run of Register calls without state or
 * conditions, and it creates no component itself.
 */
#include "game/ui/screens/register.h"

#include "engine/scene/scene_loader.h"
#include "game/ui/screens/ui_canvas_expand.h"
#include "game/ui/screens/ui_game_booster_ui.h"
#include "game/ui/screens/ui_game_ui.h"
#include "game/ui/screens/ui_gaming_ui_manager.h"
#include "game/ui/screens/ui_level_complete_ui.h"
#include "game/ui/screens/ui_level_lose_ui.h"
#include "game/ui/screens/ui_pause_key.h"
#include "game/ui/screens/ui_pause_ui.h"
#include "game/ui/screens/ui_red_dot_ui.h"
#include "game/ui/screens/ui_show_game_info.h"
#include "game/ui/screens/ui_show_video_bouns_info.h"

namespace game {

void RegisterScreensComponents() {
  using engine::ComponentRegistry;
  // The type is the whole argument of each call, so a class needs both its header above and a line
  // here.
  ComponentRegistry::Register<UI_GameUI>();
  ComponentRegistry::Register<UI_GameUI_GameBoosterUI>();
  ComponentRegistry::Register<UI_ShowGameInfo>();
  ComponentRegistry::Register<UI_ShowVideoBounsInfo>();
  ComponentRegistry::Register<UI_GamingUIManager>();
  ComponentRegistry::Register<UI_LevelCompleteUI>();
  ComponentRegistry::Register<UI_LevelLoseUI>();
  ComponentRegistry::Register<UI_PauseUI>();
  ComponentRegistry::Register<UI_RedDotUI>();
  ComponentRegistry::Register<UI_PauseKey>();
  ComponentRegistry::Register<UI_CanvasExpand>();
}

}  // namespace game
