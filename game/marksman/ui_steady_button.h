// UI_SteadyButton: an on-screen button held with a second finger to hold the breath while the
// first finger aims.
//
// held() is true while any extra touch of the input (a finger other than the pointer) lies in
// the button's rectangle and the button is shown. The pointer itself never counts: the aiming
// finger drifting over the button neither holds the breath nor touches the shot. The button's
// graphics take no raycasts, so it never counts as UI under the pointer (a press there still
// raises the gun, and aiming is never cancelled by it). Main thread only.
#pragma once

#include "engine/scene/component.h"

namespace game {

class UI_SteadyButton : public engine::Component {
  LONGSHOT_COMPONENT(UI_SteadyButton)

 public:
  bool held() const;
};

}  // namespace game
