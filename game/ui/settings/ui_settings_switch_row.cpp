/*
 * Ties an on/off toggle to one stored switch setting. OnSwitched carries the player's change to
 * the store, and Refresh carries the stored value back to the toggle.
 */
#include "game/ui/settings/ui_settings_switch_row.h"

#include "game/audio/vok_audio_manager.h"

namespace game {

void UI_SettingsSwitchRow::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("setting", setting);
  v.Field("toggle", toggle);
  v.Field("clickSound", clickSound);
}

void UI_SettingsSwitchRow::OnCreate() {
  if (engine::Toggle* control = toggle.get()) control->onValueChanged.Connect(this, &UI_SettingsSwitchRow::OnSwitched);
  // Shows the stored value from creation, before the panel's first refresh.
  Refresh();
}

void UI_SettingsSwitchRow::Refresh() {
  if (engine::Toggle* control = toggle.get()) control->SetIsOn(PlayerSettings::Get(setting), false);
}

void UI_SettingsSwitchRow::OnSwitched(bool on) {
  PlayerSettings::Set(setting, on);
  if (clickSound) Vok_AudioManager::Play(clickSound, false, true);
}

}  // namespace game
