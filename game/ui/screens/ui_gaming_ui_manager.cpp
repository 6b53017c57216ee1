/*
 * Reacts to the game's end states: a loss swaps the screens inside the event call, while a win
 * starts a routine that spreads the same kind of swap over time.
 */
#include "game/ui/screens/ui_gaming_ui_manager.h"

#include "engine/core/log.h"
#include "game/ui/screens/ui_game_ui.h"
#include "game/ui/screens/ui_level_complete_ui.h"
#include "game/ui/screens/ui_level_lose_ui.h"

namespace game {
namespace {

void HideDisplay() {
  if (UI_GameUI* display = UI_GameUI::instance()) display->Hide();
}

}  // namespace

void UI_GamingUIManager::Start() {
  if (GameController* controller = GameController::instance())
    controller->onGameStatusChange.Connect(this, &UI_GamingUIManager::OnGameStatusChange);
  else
    engine::log::Warning("UI_GamingUIManager: no game controller in the scene");
}

void UI_GamingUIManager::OnGameStatusChange(GameController::GameStatus status) {
  switch (status) {
    case GameController::GameStatus::LevelLose:
      HideDisplay();
      if (UI_LevelLoseUI* lose = UI_LevelLoseUI::instance()) lose->Show();
      break;
    case GameController::GameStatus::LevelComplete:
      StartRoutine(ShowCompleteScreen(), "ShowCompleteScreen");
      break;
    case GameController::GameStatus::Wait:
    case GameController::GameStatus::Gaming:
      break;
  }
}

// The screens are looked up after the waits, not held across them, so a missing one is skipped.
// The display goes at 0.4 s and the complete screen comes at 0.4 + 0.6 = 1.0 s.
engine::Routine UI_GamingUIManager::ShowCompleteScreen() {
  co_await engine::WaitSeconds{kHideDisplayDelay};
  HideDisplay();
  co_await engine::WaitSeconds{kShowCompleteDelay};
  if (UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance()) complete->Show();
}

}  // namespace game
