/*
 * Lets a button on the same object open the settings panel. Start hooks Open to the button's
 * click, and Open activates the panel's slot when no panel is registered yet, then shows the
 * registered one.
 */
#include "game/ui/settings/ui_settings_open_button.h"

#include "engine/core/log.h"
#include "game/ui/settings/ui_settings_panel_ui.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

void UI_SettingsOpenButton::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("panel", panel);
}

void UI_SettingsOpenButton::Start() {
  GUI_Button* button = object().GetComponent<GUI_Button>();
  if (!button) {
    engine::log::Warning("UI_SettingsOpenButton: no GUI_Button on {0}", object().name());
    return;
  }
  button->SetNewListener([this](engine::SceneObject*) { Open(); });
}

void UI_SettingsOpenButton::Open() {
  // Built on first opening: the panel registers and hides itself as it is created.
  if (engine::SceneObject* slot = panel.get(); slot && !UI_SettingsPanelUI::instance()) slot->SetActive(true);
  // The instance is looked up afresh, since activating the slot above may have just registered it.
  if (UI_SettingsPanelUI* shown = UI_SettingsPanelUI::instance()) shown->Show();
  else engine::log::Warning("UI_SettingsOpenButton: no settings panel in the scene");
}

}  // namespace game
