// UI_SettingsPanelUI: the menu's settings panel, above the pages — a list of rows (music, sound,
// language, aim sensitivity; see UI_SettingsRow) and a close button. Single instance.
//
// Created: registers, wires the close button, hides. Show makes it visible and refreshes every
// row below it from the store; Hide (the close button, or the back key) hides it. Rows store
// their own changes the moment they are made, so closing saves nothing more. While the panel is
// shown the advert bridge's quit-on-back is held off (the key closes the panel, not the game);
// the key is read in LateUpdate, after the bridge's Update of that frame, and the bridge's
// setting comes back when the panel is hidden. Main thread only.
#pragma once

#include "engine/scene/ref.h"
#include "game/foundation/singleton.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

class UI_SettingsPanelUI : public Vok_ComponentSingletonObject<UI_SettingsPanelUI> {
  LONGSHOT_COMPONENT(UI_SettingsPanelUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  using Vok_ComponentSingletonObject::Hide;
  void Show() override;
  bool shown() const { return gameObject()->activeInHierarchy(); }

  engine::Ref<GUI_Button> closeButton;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool heldBridgeQuit_ = false;
  bool bridgeQuitBefore_ = true;
};

}  // namespace game
