/*
 * Runs the settings panel's visible life. Enabling the panel takes over quit-on-back from the
 * advert bridge, disabling gives it back, and Show has each row reload its stored value.
 */
#include "game/ui/settings/ui_settings_panel_ui.h"

#include "engine/scene/world.h"
#include "game/bridge/ads_mgr.h"
#include "game/ui/settings/ui_settings_row.h"

namespace game {

void UI_SettingsPanelUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("closeButton", closeButton);
}

void UI_SettingsPanelUI::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  if (GUI_Button* close = closeButton.get()) close->SetNewListener([this](engine::SceneObject*) { Hide(); });
  // Hiding comes last, once the panel is registered and its close button wired.
  gameObject()->SetActive(false);
}

void UI_SettingsPanelUI::OnEnable() {
  if (AdsMgr* bridge = AdsMgr::ins.get()) {
    bridgeQuitBefore_ = bridge->isUpdateToQuit;
    bridge->isUpdateToQuit = false;
    heldBridgeQuit_ = true;
  }
}

void UI_SettingsPanelUI::OnDisable() {
  // If no bridge was found on enabling, nothing was saved, and bridgeQuitBefore_ must not
  // overwrite the bridge's own setting.
  if (!heldBridgeQuit_) return;
  heldBridgeQuit_ = false;
  if (AdsMgr* bridge = AdsMgr::ins.get()) bridge->isUpdateToQuit = bridgeQuitBefore_;
}

void UI_SettingsPanelUI::LateUpdate() {
  if (world()->input().keyPressed(engine::Key::Back)) Hide();
}

void UI_SettingsPanelUI::Show() {
  Vok_ComponentSingletonObject::Show();
  UI_SettingsPanelUI* registered = instance();
  // Rows are taken from the registered instance; without one there is nothing to refresh.
  if (!registered) return;
  for (UI_SettingsRow* row : registered->gameObject()->GetComponentsInChildren<UI_SettingsRow>()) row->Refresh();
}

}  // namespace game
