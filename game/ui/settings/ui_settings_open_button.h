// UI_SettingsOpenButton: put beside a GUI_Button (the top bar's gear) to make it open the
// settings panel. Wired when the scene starts; a click without a panel in the scene is logged.
#pragma once

#include "engine/scene/component.h"

namespace game {

class UI_SettingsOpenButton : public engine::Component {
  LONGSHOT_COMPONENT(UI_SettingsOpenButton)

 protected:
  void Start() override;
};

}  // namespace game
