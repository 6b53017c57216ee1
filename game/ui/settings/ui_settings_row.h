// UI_SettingsRow: the base of one row of the settings panel — a control bound to one of the
// player's settings (PlayerSettings). Refresh shows the stored value without storing it again;
// the panel calls it on every row each time it opens. A row stores a change the moment the
// player makes it. To add a row: derive, bind the control in OnCreate, show the value in
// Refresh, register the type, and put the row in the panel's list in SettingsPanel.json.
#pragma once

#include "engine/scene/component.h"

namespace game {

class UI_SettingsRow : public engine::Component {
 public:
  virtual void Refresh() = 0;

 protected:
  UI_SettingsRow() = default;
};

}  // namespace game
