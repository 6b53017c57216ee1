// UI_DailyMissionsPanel: names the parts of the daily missions' panel (its own template, built
// the first time the panel opens): the close button and the three mission rows. Plain data; the
// missions button (UI_DailyMissionsUI) takes them once the panel is built. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/ui/missions/ui_daily_mission_row.h"
#include "game/ui/widgets/gui_button.h"

#include <vector>

namespace game {

class UI_DailyMissionsPanel : public engine::Component {
  LONGSHOT_COMPONENT(UI_DailyMissionsPanel)

 public:
  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v.Field("closeButton", closeButton);
    v.Field("rows", rows);
  }

  engine::Ref<GUI_Button> closeButton;
  std::vector<engine::Ref<UI_DailyMissionRow>> rows;
};

}  // namespace game
