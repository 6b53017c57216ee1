// UI_PauseKey: the back key (Escape on a desktop) during a game — it opens the pause screen, and
// closes it again when it is open.
//
// Opening goes through the in-game display's pause button, so it does nothing when that button
// is hidden (battle) or the display is gone (the game has ended), or while the game is not
// running. While this component is enabled the advert bridge's quit-on-back is held off (the key
// means pause here, not quit); the bridge's setting is put back when it is disabled or destroyed.
#pragma once

#include "engine/scene/component.h"

namespace game {

class UI_PauseKey : public engine::Component {
  LONGSHOT_COMPONENT(UI_PauseKey)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool heldBridgeQuit_ = false;
  bool bridgeQuitBefore_ = true;
};

}  // namespace game
