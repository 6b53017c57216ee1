/*
 * Binds a slider that counts steps to a setting stored as a real value. StepOf and ValueOf convert
 * between the two, so OnSlid can store a value and Refresh can place the handle.
 */
#include "game/ui/settings/ui_settings_slider_row.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

// A range of 0.5 to 2.0 in steps of 0.1 gives 15 steps, and value 1.0 sits at step 5. Without a
// step the slider runs from 0 to 1 as a fraction of the range.
float StepCount(const PlayerSettings::Range& range) {
  return range.step > 0 ? std::round((range.max - range.min) / range.step) : 1.0f;
}

float StepOf(const PlayerSettings::Range& range, float value) {
  if (range.step > 0) return std::round((value - range.min) / range.step);
  // An empty range yields 0 instead of a division by zero.
  return range.max > range.min ? (value - range.min) / (range.max - range.min) : 0.0f;
}

float ValueOf(const PlayerSettings::Range& range, float steps) {
  if (range.step > 0) return range.min + steps * range.step;
  return range.min + steps * (range.max - range.min);
}

}  // namespace

void UI_SettingsSliderRow::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("setting", setting);
  v.Field("slider", slider);
  v.Field("valueText", valueText);
}

void UI_SettingsSliderRow::OnCreate() {
  if (engine::Slider* control = slider.get()) {
    const PlayerSettings::Range range = PlayerSettings::RangeOf(setting);
    control->SetWholeNumbers(range.step > 0);
    control->SetRange(0, StepCount(range));
    // Connected after the range is set, so the setup itself cannot store a value through OnSlid.
    control->onValueChanged.Connect(this, &UI_SettingsSliderRow::OnSlid);
  }
  Refresh();
}

void UI_SettingsSliderRow::Refresh() {
  const float value = PlayerSettings::Get(setting);
  if (engine::Slider* control = slider.get())
    control->SetValueWithoutNotify(StepOf(PlayerSettings::RangeOf(setting), value));
  ShowValue(value);
}

void UI_SettingsSliderRow::OnSlid(float steps) {
  PlayerSettings::Set(setting, ValueOf(PlayerSettings::RangeOf(setting), steps));
  // Read back so the label shows what the store holds.
  ShowValue(PlayerSettings::Get(setting));
}

void UI_SettingsSliderRow::ShowValue(float value) {
  if (engine::Text* label = valueText.get()) label->SetText(fmt::format("{:.1f}×", value));
}

}  // namespace game
