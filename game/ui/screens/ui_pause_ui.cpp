/*
 * Freezes and releases the world clock, with paused_ telling whether timeScaleBeforePause_ holds a
 * scale that still has to be put back. Both buttons leave through Hide, which is the one place
 * that restores it.
 */
#include "game/ui/screens/ui_pause_ui.h"

#include "engine/scene/world.h"
#include "game/bridge/ad_manager.h"
#include "game/bridge/ads_mgr.h"
#include "game/ui/screens/ui_level_complete_ui.h"

namespace game {

void UI_PauseUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("mainButton", mainButton);
  v.Field("restartButton", restartButton);
}

void UI_PauseUI::Start() {
  if (GUI_Button* b = mainButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { mainButton_OnClick(sender); });
  if (GUI_Button* b = restartButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { restartButton_OnClick(sender); });
  // A scene left while paused, or in slow motion, must not start frozen.
  if (engine::World* w = world()) w->clock().SetTimeScale(1.0f);
  // Cleared before Hide, which then only deactivates the screen and closes the patch advert,
  // leaving the scale of 1 set above.
  paused_ = false;
  timeScaleBeforePause_ = 1.0f;
  Hide();
}

void UI_PauseUI::Show() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialLevel(true);
  if (AdsMgr* bridge = AdsMgr::ins.get()) bridge->RequestWaterFallPatchAd(bridge->m_PatchAdParam1);
  gameObject()->SetActive(true);
  engine::World* w = world();
  if (!w) return;
  // A second Show would otherwise save the 0 set by the first. Opened at 0.3 and shown twice, the
  // saved scale stays 0.3.
  if (!paused_) {
    timeScaleBeforePause_ = w->clock().timeScale();
    paused_ = true;
  }
  w->clock().SetTimeScale(0.0f);
}

void UI_PauseUI::Hide() {
  gameObject()->SetActive(false);
  if (AdsMgr* bridge = AdsMgr::ins.get()) bridge->ClosePatchAd(bridge->m_PatchAdParam1);
  if (!paused_) return;
  paused_ = false;
  if (engine::World* w = engine::World::Current()) w->clock().SetTimeScale(timeScaleBeforePause_);
}

void UI_PauseUI::mainButton_OnClick(engine::SceneObject* sender) {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialOther();
  if (UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance()) complete->mainButton_OnClick(sender);
  // The scene load requested above waits for the end of the frame, so the clock is restored before
  // the scene changes.
  Hide();
}

void UI_PauseUI::restartButton_OnClick(engine::SceneObject*) {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialOther();
  Hide();
}

}  // namespace game
