/*
 * Makes the store page and its offer item known to the component registry that scene loading
 * relies on.
 */
#include "game/ui/store/register.h"

#include "engine/scene/scene_loader.h"
#include "game/ui/store/ui_store_item_ui.h"
#include "game/ui/store/ui_store_manager_ui.h"

namespace game {

void RegisterStoreComponents() {
  engine::ComponentRegistry::Register<UI_Store_ItemUI>();
  engine::ComponentRegistry::Register<UI_StoreManagerUI>();
}

}  // namespace game
