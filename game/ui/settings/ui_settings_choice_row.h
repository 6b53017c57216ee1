// UI_SettingsChoiceRow: a settings row offering one of a few options (the language: follow the
// device, English, Chinese), one button per option in `options`, option i being the setting's
// value i. A click stores the choice at once (a language applies at once) and marks that option:
// its image takes selectedColor, the others normalColor. Refresh marks the stored choice.
#pragma once

#include "engine/scene/ref.h"
#include "game/settings/player_settings.h"
#include "game/ui/settings/ui_settings_row.h"
#include "game/ui/widgets/gui_button.h"

#include <vector>

namespace game {

class UI_SettingsChoiceRow : public UI_SettingsRow {
  LONGSHOT_COMPONENT(UI_SettingsChoiceRow)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Refresh() override;
  void Choose(int index);
  // The option shown as chosen.
  int shownChoice() const { return shown_; }

  ChoiceSetting setting = ChoiceSetting::Language;
  std::vector<engine::Ref<GUI_Button>> options;
  engine::Color selectedColor{1.0f, 0.78f, 0.2f, 1.0f};
  engine::Color normalColor{0.24f, 0.36f, 0.6f, 1.0f};

 protected:
  void OnCreate() override;

 private:
  void Mark(int index);

  int shown_ = -1;
};

}  // namespace game
