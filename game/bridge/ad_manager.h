// AdManager: the game-facing facade for the common advert cases, over the bridge AdsMgr::ins.
//
// Lifetime: a SingletonComponent created on first use of Instance() (an object named
// "AdManager"); its own creation handler keeps its object across scene loads. Every operation
// acts on AdsMgr::ins; with no bridge it logs an error and does nothing. The timed-advert flag
// (countTime, curTime, maxTime) is only set and reset, and ShowReward's actions are only stored.
#pragma once

#include "engine/scene/component.h"
#include "game/foundation/singleton.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class AdsMgr;

class AdManager : public SingletonComponent<AdManager> {
  LONGSHOT_COMPONENT(AdManager)

 public:
  std::function<void(std::string)> rewardDoneCallBack;
  std::function<void()> rewardCancelCallBack;
  std::string adsKey = "ads";
  bool countTime = false;
  float curTime = 0;
  float maxTime = 60;

  void Fields(engine::FieldVisitor& v) override;

  void ShowInterstitialMain();
  void ShowInterstitialLevel(bool isFull);
  void ShowInterstitialOther();
  void ShowBanner();
  void CloseBanner();
  void TimeAD(bool open);
  bool IsReadyReward(bool isTip);
  void ShowReward(std::function<void(std::string)> doneCallBack, std::function<void()> cancelCallBack);

 protected:
  void OnCreate() override;

 private:
  static AdsMgr* Bridge(std::string_view operation);
};

}  // namespace game
