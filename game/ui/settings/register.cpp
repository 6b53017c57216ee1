/*
 * Makes the settings components known to the engine's registry by type, one call for each. A new
 * kind of settings row needs its own line here before scenes that use it are loaded.
 */
#include "game/ui/settings/register.h"

#include "engine/scene/scene_loader.h"
#include "game/ui/settings/ui_settings_choice_row.h"
#include "game/ui/settings/ui_settings_open_button.h"
#include "game/ui/settings/ui_settings_panel_ui.h"
#include "game/ui/settings/ui_settings_slider_row.h"
#include "game/ui/settings/ui_settings_switch_row.h"

namespace game {

void RegisterSettingsComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<UI_SettingsPanelUI>();
  ComponentRegistry::Register<UI_SettingsSwitchRow>();
  ComponentRegistry::Register<UI_SettingsChoiceRow>();
  ComponentRegistry::Register<UI_SettingsSliderRow>();
  ComponentRegistry::Register<UI_SettingsOpenButton>();
}

}  // namespace game
