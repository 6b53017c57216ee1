// UI_MainTopUI: the menu's top bar — the player's gold, the quit button and the host's privacy
// (type 0) and age-rating (type 1) dialogs.
//
// Start wires the buttons to the advert bridge (nothing happens without one); every frame the
// gold read-out shows the profile's gold in decimal. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

class UI_MainTopUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_MainTopUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> goldText;
  engine::Ref<GUI_Button> battleButton;  // the quit button
  engine::Ref<GUI_Button> priBtn;
  engine::Ref<GUI_Button> ageBtn;

 protected:
  void Start() override;
  void Update() override;

 private:
  int shownGold_ = -1;
};

}  // namespace game
