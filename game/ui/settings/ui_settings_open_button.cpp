#include "game/ui/settings/ui_settings_open_button.h"

#include "engine/core/log.h"
#include "game/ui/settings/ui_settings_panel_ui.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

void UI_SettingsOpenButton::Start() {
  GUI_Button* button = object().GetComponent<GUI_Button>();
  if (!button) {
    engine::log::Warning("UI_SettingsOpenButton: no GUI_Button on {0}", object().name());
    return;
  }
  button->SetNewListener([](engine::SceneObject*) {
    if (UI_SettingsPanelUI* panel = UI_SettingsPanelUI::instance()) panel->Show();
    else engine::log::Warning("UI_SettingsOpenButton: no settings panel in the scene");
  });
}

}  // namespace game
