// InitController: the start scene's first-frame set-up of the display and the process-wide
// services, then the move to the menu scene.
//
// Start, in this order: the screen never dims, 60 frames per second, a screen wider than 1080
// pixels is switched to full screen at 1080 wide (height scaled, truncated); the day clock
// (TimeManager) comes up, then the profile (PlayerDataManager, which reads the clock's new-day
// decision); a profile never stored before is written out at once, so the store holds what the
// player sees; then the menu scene "Level" is requested (it replaces this scene at the end of
// the frame; persistent objects stay). Main thread only.
#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace engine {
class Application;
}

namespace game {

class InitController : public engine::Component {
  LONGSHOT_COMPONENT(InitController)

 public:
  static constexpr std::string_view kMenuScene = "Level";
  static constexpr int kMaxScreenWidth = 1080;
  static constexpr int kFrameRate = 60;

  // The display settings of the first step (resolution request included), on their own.
  static void SetUpDisplay(engine::Application& application);

 protected:
  void Start() override;
};

}  // namespace game
