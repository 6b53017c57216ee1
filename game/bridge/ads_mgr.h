// AdsMgr: the advert and channel bridge to the host application (engine/host/host.h).
//
// Lifetime: placed in the start scene. The first one created becomes `ins`, renames its object
// "SDKManager" (the host addresses every callback to that name) and keeps it across scene loads;
// a later copy destroys its object at the end of the frame and does nothing meanwhile. `ins`
// reads empty before the start scene is built and once the bridge is destroyed: callers test it
// (AdManager does) rather than assume it.
// Start-up: on its first frame (unless a demo build) it leaves editor mode, takes the current host
// as its activity, asks for the channel and, for "xiaomi", sets up the advert placements.
// Requests: fire-and-forget host calls by method name; each operation says when it is skipped
// (demo build, editor mode, no host). Waiting actions are kept per placement in four tables and
// run when the host's callback for that placement arrives (messages onAdReady, onAdShow,
// onAdClick, onAdClose, onAdFailed, onAdComplete, each with a CallBackJson payload). Payloads are
// outside input: one that does not parse is logged and ignored.
// The rewarded video blocks new requests until it completes or a 10-second game-clock cooldown
// ends. Main thread only. The banner's open id comes from BridgeSettings and is never logged.
#pragma once

#include "engine/host/host.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/bridge/ads_type.h"
#include "game/bridge/callback_json.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Analytics event kinds; none are defined, so no event is ever sent.
enum class AnalyticsEventType : std::int32_t {};

class AdsMgr : public engine::Component {
  LONGSHOT_COMPONENT(AdsMgr)

 public:
  using Action = std::function<void()>;

  static constexpr float kRewardCooldownSeconds = 10.0f;
  static constexpr std::string_view kObjectName = "SDKManager";
  static constexpr std::string_view kNoAdvertToast = "暂无广告资源";

  static inline engine::Ref<AdsMgr> ins;

  bool isDemoAPK = false;
  bool isEditor = true;
  engine::Host* ac = nullptr;  // the host's player class; on this engine the host itself
  engine::Host* ao = nullptr;  // the host activity: target of every call; null without a host
  std::string channel;
  bool isRequestAble = true;
  bool isRunning = false;
  bool isUpdateToQuit = true;
  bool isQuitByPlatform = true;
  std::map<std::int32_t, Action> onAdCompleteDic;
  std::map<std::int32_t, Action> onAdFailedDic;
  std::map<std::int32_t, Action> onAdShowDic;
  std::map<std::int32_t, Action> onAdCloseDic;

  std::int32_t m_BannerAdParam1 = 1200;
  std::int32_t m_BannerAdParam2 = 1300;
  std::int32_t m_InterstitialAdParam = 16;
  std::int32_t m_InterstitialAdParam2 = 17;
  std::int32_t m_InterstitialAdParam3 = 18;
  std::int32_t m_FullScreenAdParam = 1001;
  std::int32_t m_PatchAdParam1 = 10001;
  std::int32_t m_PatchAdParam2 = 10002;
  std::int32_t m_PatchAdParam3 = 10003;
  std::int32_t m_PatchAdParam4 = 10004;
  std::int32_t m_PatchAdParam5 = 10005;
  std::int32_t m_PatchAdParam6 = 10006;
  std::int32_t m_PatchAdParam7 = 10007;
  std::int32_t m_PatchAdParam8 = 10008;
  std::int32_t m_PatchAdParam9 = 10009;
  std::int32_t m_PatchAdParam10 = 100010;
  std::int32_t m_RewardVideoAdParam = 101;
  std::int32_t m_FloatIconAdParam = 1400;

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageBinder& m) override;

  // ---- set-up
  void InitAds();
  void InitializeAds(std::string_view Method, std::string adId, std::string openId, std::int32_t param,
                     std::int32_t limit);
  void InitializeAds(std::string_view Method, std::vector<std::string> adIds, std::string openId,
                     std::int32_t param, std::int32_t limit);
  std::string GetChannel();

  // ---- requests
  void RequestAds(AdsType Type, std::int32_t param);
  void RequestRewardVideoAd(Action onCompleteCallBack);
  void RequestNativeInterstitialAd(Action onCloseCallBack = {});
  void RequestNativeInterstitialAd2(Action onCloseCallBack = {});
  void RequestNativeInterstitialAd3(Action onCloseCallBack = {});
  void RequestWaterFallPatchAd(std::int32_t param, Action onCloseCallBack = {});
  void ClosePatchAd(std::int32_t param);
  void ShowBanner(std::int32_t param);
  void CloseBanner(std::int32_t param);
  void ShowFloatIcon();
  void CloseFloatIcon();
  void ShowToast(std::string_view str);
  void ShowPrivacyDialog(std::int32_t type);
  void Quit();
  void RealName();
  void Jump(std::int32_t type);
  std::string getWaterFallSetting(std::int32_t param1, std::int32_t param2);
  void ReportAnalyticsEvent(AnalyticsEventType type, std::string_view desc);
  void ReportAnalyticsEvent(AnalyticsEventType type);

  // ---- helpers
  // Runs `action` after `time` seconds of the game clock.
  void CorAction(Action action, float time);
  // Empties the whole key-value store.
  void Clear();

  // ---- host callbacks (messages to "SDKManager")
  void onAdReady(std::string_view payload);
  void onAdShow(std::string_view payload);
  void onAdClick(std::string_view payload);
  void onAdClose(std::string_view payload);
  void onAdFailed(std::string_view payload);
  void onAdComplete(std::string_view payload);

 protected:
  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool IsTheBridge() const { return ins.get() == this; }
  void CallHost(std::string_view method, std::initializer_list<engine::HostValue> args);
  void RequestInterstitial(int which, std::int32_t placement, Action onCloseCallBack);
  void RefreshBanner(bool hide, std::int32_t param);
  void QuitApplication();
  std::optional<CallBackJson> ReadCallback(std::string_view name, std::string_view payload);
  engine::Routine Cooldown();
  engine::Routine DelayedAction(Action action, float time);

  std::string bannerOpenId_;
  engine::RoutineHandle cooldown_;
};

}  // namespace game
