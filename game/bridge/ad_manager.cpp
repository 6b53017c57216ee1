/*
 * Passes the game's advert requests on to the bridge, so callers need neither the placement
 * numbers nor a check for the bridge. Each interstitial and banner method looks the bridge up
 * afresh through one helper and skips its work when that returns null.
 */
#include "game/bridge/ad_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/bridge/ads_mgr.h"

namespace game {

void AdManager::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("adsKey", adsKey);
  v.Field("countTime", countTime);
  v.Field("curTime", curTime);
  v.Field("maxTime", maxTime);
}

void AdManager::OnCreate() { world()->MarkPersistent(gameObject()); }

// The operation name goes only into the error text, to show which call found no bridge. Callers
// must test the result before using it.
AdsMgr* AdManager::Bridge(std::string_view operation) {
  AdsMgr* bridge = AdsMgr::ins.get();
  if (!bridge) engine::log::Error("AdManager.{0}: no AdsMgr in the scenes", operation);
  return bridge;
}

void AdManager::ShowInterstitialMain() {
  engine::log::Info("ShowInterstitialMain");
  if (AdsMgr* bridge = Bridge("ShowInterstitialMain")) bridge->RequestNativeInterstitialAd2();
}

// All three interstitial methods end in the same bridge request, so they differ only in what they
// log.
void AdManager::ShowInterstitialLevel(bool /*isFull: the same interstitial either way*/) {
  engine::log::Info("ShowInterstitialLevel");
  if (AdsMgr* bridge = Bridge("ShowInterstitialLevel")) bridge->RequestNativeInterstitialAd2();
}

void AdManager::ShowInterstitialOther() {
  engine::log::Info("ShowInterstitialOther");
  if (AdsMgr* bridge = Bridge("ShowInterstitialOther")) bridge->RequestNativeInterstitialAd2();
}

void AdManager::ShowBanner() {
  engine::log::Info("ShowBanner");
  if (AdsMgr* bridge = Bridge("ShowBanner")) {
    // The banner and the floating icon are shown as a pair. CloseBanner uses the same placement
    // and closes both, so a change here needs its counterpart there.
    bridge->ShowBanner(bridge->m_BannerAdParam1);
    bridge->ShowFloatIcon();
  }
}

void AdManager::CloseBanner() {
  if (AdsMgr* bridge = Bridge("CloseBanner")) {
    bridge->CloseBanner(bridge->m_BannerAdParam1);
    bridge->CloseFloatIcon();
  }
}

// Switching in either direction sets the elapsed time back to zero.
void AdManager::TimeAD(bool open) {
  countTime = open;
  curTime = 0;
}

bool AdManager::IsReadyReward(bool /*isTip*/) { return false; }

void AdManager::ShowReward(std::function<void(std::string)> doneCallBack, std::function<void()> cancelCallBack) {
  engine::log::Info("ShowReward");
  rewardDoneCallBack = std::move(doneCallBack);
  rewardCancelCallBack = std::move(cancelCallBack);
}

}  // namespace game
