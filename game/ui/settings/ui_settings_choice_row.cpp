/*
 * Ties a group of buttons to one stored setting by their position. Clicks go through Choose, which
 * stores and then marks; Refresh marks whatever is stored, so both routes recolour through Mark.
 */
#include "game/ui/settings/ui_settings_choice_row.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace game {

void UI_SettingsChoiceRow::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("setting", setting);
  v.Field("options", options);
  v.Field("selectedColor", selectedColor);
  v.Field("normalColor", normalColor);
}

void UI_SettingsChoiceRow::OnCreate() {
  // A mismatch is only logged. With 3 choices, a fourth button still gets a listener, but it sends
  // index 3, which Choose rejects.
  if (static_cast<int>(options.size()) != PlayerSettings::ChoiceCount(setting))
    engine::log::Warning("UI_SettingsChoiceRow: {0} buttons for {1} choices of {2}", options.size(),
                         PlayerSettings::ChoiceCount(setting), engine::EnumToName(setting));
  for (std::size_t i = 0; i < options.size(); ++i)
    if (GUI_Button* option = options[i].get())
      option->SetNewListener([this, i](engine::SceneObject*) { Choose(static_cast<int>(i)); });
  Refresh();
}

void UI_SettingsChoiceRow::Refresh() { Mark(PlayerSettings::Get(setting)); }

void UI_SettingsChoiceRow::Choose(int index) {
  if (index < 0 || index >= PlayerSettings::ChoiceCount(setting)) return;
  PlayerSettings::Set(setting, index);
  Mark(index);
}

void UI_SettingsChoiceRow::Mark(int index) {
  shown_ = index;
  for (std::size_t i = 0; i < options.size(); ++i) {
    GUI_Button* option = options[i].get();
    auto* image = option ? option->gameObject()->GetComponent<engine::Image>() : nullptr;
    // Every option is recoloured, so the previous choice need not be known; an index without a
    // button leaves none marked.
    if (image) image->SetColor(static_cast<int>(i) == index ? selectedColor : normalColor);
  }
}

}  // namespace game
