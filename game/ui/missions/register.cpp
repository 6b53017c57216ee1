/*
 * Adds the daily mission component types to the component registry, so that scenes and templates
 * using them can be loaded once this has run.
 */
#include "game/ui/missions/register.h"

#include "engine/scene/scene_loader.h"
#include "game/ui/missions/ui_daily_mission_row.h"
#include "game/ui/missions/ui_daily_missions_panel.h"
#include "game/ui/missions/ui_daily_missions_ui.h"

namespace game {

void RegisterMissionsComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<UI_DailyMissionRow>();
  ComponentRegistry::Register<UI_DailyMissionsUI>();
  ComponentRegistry::Register<UI_DailyMissionsPanel>();
}

}  // namespace game
