/*
 * Runs the lost-level screen on two flags: waitingForVideo_ spans the time from a video request to
 * its outcome, and watchVideo records that the continue has been spent. A tap on the video button
 * sets the first flag and hands callbacks to the advert bridge; they end in OnVideoCompleted or
 * OnVideoFailed, and both clear it. Menu and replay are forwarded to the level-complete screen, so
 * without its instance those two buttons do nothing.
 */
#include "game/ui/screens/ui_level_lose_ui.h"

#include "engine/core/log.h"
#include "game/bridge/ads_mgr.h"
#include "game/core/game_controller.h"
#include "game/foundation/util.h"
#include "game/ui/screens/ui_game_ui.h"
#include "game/ui/screens/ui_level_complete_ui.h"

namespace game {

void UI_LevelLoseUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("mainButton", mainButton);
  v.Field("restartButton", restartButton);
  v.Field("watchVideoButton", watchVideoButton);
  v.Field("watchVideoUI", watchVideoUI);
  v.Field("gameOverUI", gameOverUI);
  v.Field("videoTipsText", videoTipsText);
  v.Field("loseAudio", loseAudio);
  v.Field("watchVideo", watchVideo);
}

void UI_LevelLoseUI::Start() {
  if (GUI_Button* b = mainButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { mainButton_OnClick(sender); });
  if (GUI_Button* b = restartButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { restartButton_OnClick(sender); });
  if (GUI_Button* b = watchVideoButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { watchVideoButton_OnClick(sender); });
  Hide();
}

void UI_LevelLoseUI::Show() {
  gameObject()->SetActive(true);
  // One continue per game: after it, a second loss is final.
  if (engine::SceneObject* offer = watchVideoUI.get()) offer->SetActive(!watchVideo);
  if (engine::SceneObject* over = gameOverUI.get()) over->SetActive(true);
  // The same object is reopened for a later loss, so the tip and the grey look left by an earlier
  // attempt are cleared here.
  ShowVideoTip(false);
  if (GUI_Button* b = watchVideoButton.get()) b->CancelGrayShader();
  Vok_AudioManager::Play(loseAudio);
  if (AdsMgr* bridge = AdsMgr::ins.get()) {
    bridge->RequestWaterFallPatchAd(bridge->m_PatchAdParam1);
    bridge->RequestNativeInterstitialAd();
  }
}

void UI_LevelLoseUI::mainButton_OnClick(engine::SceneObject* sender) {
  if (UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance()) complete->mainButton_OnClick(sender);
}

void UI_LevelLoseUI::restartButton_OnClick(engine::SceneObject* sender) {
  if (UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance()) complete->restartButton_OnClick(sender);
}

void UI_LevelLoseUI::watchVideoButton_OnClick(engine::SceneObject*) {
  // A second tap while a request is outstanding is dropped, so the callbacks are not installed
  // twice for one video.
  if (watchVideo || waitingForVideo_) return;
  AdsMgr* bridge = AdsMgr::ins.get();
  // The bridge ignores a request while another is in flight or cooling down: say so instead.
  if (!bridge || !bridge->isRequestAble) {
    OnVideoFailed();
    return;
  }
  ShowVideoTip(false);
  // Set before the request goes out: a refusal delivered from inside RequestRewardVideoAd would
  // otherwise find the flag false and be ignored.
  waitingForVideo_ = true;
  if (GUI_Button* b = watchVideoButton.get()) b->SetGrayShader();
  // The bridge keeps these callbacks and may run them after this screen is destroyed. Each one
  // tests the weak token before it touches this, and holding the token does not keep the screen
  // alive.
  const std::weak_ptr<const void> alive = LifetimeToken();
  const auto refused = [this, alive] {
    if (!alive.expired() && waitingForVideo_) OnVideoFailed();
  };
  // A video closed before it completed was refused; after a completion the close finds the
  // game already going on and changes nothing.
  bridge->onAdFailedDic[bridge->m_RewardVideoAdParam] = refused;
  bridge->onAdCloseDic[bridge->m_RewardVideoAdParam] = refused;
  bridge->RequestRewardVideoAd([this, alive] {
    if (!alive.expired()) OnVideoCompleted();
  });
}

void UI_LevelLoseUI::OnVideoCompleted() {
  waitingForVideo_ = false;
  GameController* controller = GameController::instance();
  // A late or repeated completion, or one after the game moved on, changes nothing.
  if (watchVideo || !controller || controller->gameStatus != GameController::GameStatus::LevelLose) return;
  // ContinueGame is judged by the status it leaves behind. Only Gaming marks the continue as used,
  // so an attempt that did not resume the game leaves watchVideo false and this screen open.
  controller->ContinueGame();
  if (controller->gameStatus != GameController::GameStatus::Gaming) {
    engine::log::Warning("UI_LevelLoseUI: the game could not continue");
    return;
  }
  watchVideo = true;
  if (UI_GameUI* display = UI_GameUI::instance()) display->Show();
  Hide();
}

// Also called straight from the click when there is no bridge or it cannot take a request. Nothing
// is waiting or grey at that point, so the first two steps change nothing and only the tip
// appears.
void UI_LevelLoseUI::OnVideoFailed() {
  waitingForVideo_ = false;
  if (GUI_Button* b = watchVideoButton.get()) b->CancelGrayShader();
  ShowVideoTip(true);
}

void UI_LevelLoseUI::ContinueGame() { OnVideoCompleted(); }

void UI_LevelLoseUI::ShowVideoTip(bool show) {
  engine::Text* tip = videoTipsText.get();
  if (!tip) return;
  if (show) {
    tip->SetText(std::string(kNoVideoTip));
    Util::SetText(tip, kNoVideoTip);
  }
  tip->gameObject()->SetActive(show);
}

}  // namespace game
