// UI_SettingsSliderRow: a settings row with a slider for one range setting (aim sensitivity),
// moving in the setting's steps, and a read-out of the value ("1.0×"). The slider counts steps
// (whole numbers from 0); each new step is stored at once. Refresh sets the slider from the store
// without notifying.
#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/settings/player_settings.h"
#include "game/ui/settings/ui_settings_row.h"

namespace game {

class UI_SettingsSliderRow : public UI_SettingsRow {
  LONGSHOT_COMPONENT(UI_SettingsSliderRow)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Refresh() override;

  RangeSetting setting = RangeSetting::AimSensitivity;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> valueText;

 protected:
  void OnCreate() override;

 private:
  void OnSlid(float steps);
  void ShowValue(float value);
};

}  // namespace game
