/*
 * Enters the item icon, the page, the loadout and the stage in the engine's component registry,
 * one call per type, so a further arsenal component needs its own line.
 */
#include "game/ui/arsenal/register.h"

#include "engine/scene/scene_loader.h"
#include "game/ui/arsenal/ui_arsenal_item_ui.h"
#include "game/ui/arsenal/ui_arsenal_loadout.h"
#include "game/ui/arsenal/ui_arsenal_manager_ui.h"
#include "game/ui/arsenal/ui_arsenal_stage.h"

namespace game {

void RegisterArsenalComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<UI_Arsenal_ItemUI>();
  ComponentRegistry::Register<UI_ArsenalManagerUI>();
  ComponentRegistry::Register<UI_ArsenalLoadout>();
  ComponentRegistry::Register<UI_ArsenalStage>();
}

}  // namespace game
