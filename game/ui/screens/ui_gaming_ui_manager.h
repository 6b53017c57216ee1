// UI_GamingUIManager: switches from the in-game display to the end screen when a game ends.
//
// Start subscribes to the game controller's status event. LevelLose hides the display and shows
// the lose screen at once; LevelComplete hides the display 0.4 s later and shows the complete
// screen 0.6 s after that (game-clock seconds, so the last hit can still be seen). Other
// statuses change nothing.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/game_controller.h"

namespace game {

class UI_GamingUIManager : public engine::Component {
  LONGSHOT_COMPONENT(UI_GamingUIManager)

 public:
  static constexpr float kHideDisplayDelay = 0.4f;
  static constexpr float kShowCompleteDelay = 0.6f;

  void OnGameStatusChange(GameController::GameStatus status);

 protected:
  void Start() override;

 private:
  engine::Routine ShowCompleteScreen();
};

}  // namespace game
