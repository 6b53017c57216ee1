/*
 * Turns a press of the back key into the same handler calls the on-screen buttons make, testing
 * for an open pause screen first and only then whether a new pause may start. OnEnable saves and
 * clears the bridge's isUpdateToQuit, and OnDisable restores it.
 */
#include "game/ui/screens/ui_pause_key.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/bridge/ads_mgr.h"
#include "game/core/game_controller.h"
#include "game/ui/screens/ui_game_ui.h"
#include "game/ui/screens/ui_pause_ui.h"

namespace game {
namespace {

bool CanOpenPause() {
  const GameController* controller = GameController::instance();
  if (!controller || controller->gameStatus != GameController::GameStatus::Gaming) return false;
  const UI_GameUI* display = UI_GameUI::instance();
  if (!display || !display->gameObject()->activeInHierarchy()) return false;
  const GUI_Button* button = display->pauseButton.get();
  // The key calls the handler directly and not through the button, so the button's visibility and
  // event state have to be tested here.
  return button && button->gameObject()->activeInHierarchy() && button->buttonEventState == CallState::RuntimeOnly;
}

}  // namespace

void UI_PauseKey::OnEnable() {
  if (AdsMgr* bridge = AdsMgr::ins.get()) {
    bridgeQuitBefore_ = bridge->isUpdateToQuit;
    bridge->isUpdateToQuit = false;
    heldBridgeQuit_ = true;
  }
}

void UI_PauseKey::OnDisable() {
  // If OnEnable found no bridge, nothing was saved, and the default true must not be written into
  // a bridge that appeared later.
  if (!heldBridgeQuit_) return;
  heldBridgeQuit_ = false;
  if (AdsMgr* bridge = AdsMgr::ins.get()) bridge->isUpdateToQuit = bridgeQuitBefore_;
}

void UI_PauseKey::Update() {
  if (!world()->input().keyPressed(engine::Key::Back)) return;
  UI_PauseUI* pause = UI_PauseUI::instance();
  if (!pause) return;
  if (pause->isPaused()) {
    pause->restartButton_OnClick(nullptr);
  } else if (CanOpenPause()) {
    UI_GameUI::instance()->pauseButton_OnClick(nullptr);
  }
}

}  // namespace game
