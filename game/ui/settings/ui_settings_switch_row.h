// UI_SettingsSwitchRow: a settings row with an on/off switch (an engine Toggle) for one switch
// setting (music, sound, ...). Flipping the switch stores the setting at once, then plays
// clickSound as a sound (so turning sounds on is heard at once, and turning them off is silent);
// Refresh sets the switch from the store without notifying.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "game/settings/player_settings.h"
#include "game/ui/settings/ui_settings_row.h"

#include <memory>

namespace game {

class UI_SettingsSwitchRow : public UI_SettingsRow {
  LONGSHOT_COMPONENT(UI_SettingsSwitchRow)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Refresh() override;

  SwitchSetting setting = SwitchSetting::Music;
  engine::Ref<engine::Toggle> toggle;
  std::shared_ptr<engine::AudioClip> clickSound;

 protected:
  void OnCreate() override;

 private:
  void OnSwitched(bool on);
};

}  // namespace game
