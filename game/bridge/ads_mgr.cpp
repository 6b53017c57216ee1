/*
 * Sends advert and platform requests to the host application and runs the game's stored actions
 * when the host answers. A request files its action under a placement number and then calls the
 * host by method name; the answer arrives as a bound message whose JSON payload names the
 * placement, which leads back to the action. One instance holds the role of bridge: OnCreate
 * claims it, and Start then fetches the host, the channel and the advert set-up in that order. The
 * demo and editor flags cut requests short, in several cases by running the action at once.
 */
#include "game/bridge/ads_mgr.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/bridge/bridge_settings.h"
#include "game/foundation/local_save.h"

#include <string>

namespace game {
namespace {

// Gives log lines the words "True" and "False" in place of 1 and 0.
std::string_view BoolWord(bool value) { return value ? "True" : "False"; }

// Long payloads are cut in the log; the host's are short.
constexpr std::size_t kLoggedPayload = 2048;
// A payload of 3000 bytes is logged as its first 2048 followed by "...(3000 bytes)". This affects
// only the log; the handlers parse the full text.
std::string Shown(std::string_view payload) {
  if (payload.size() <= kLoggedPayload) return std::string(payload);
  return std::string(payload.substr(0, kLoggedPayload)) + "...(" + std::to_string(payload.size()) + " bytes)";
}

// Runs the kept action of `placement`, if any, on a copy: the action may replace its own entry.
void RunKept(const std::map<std::int32_t, AdsMgr::Action>& table, std::int32_t placement) {
  // A placement with no entry, or with an empty action, is passed over silently. The entry stays
  // in the table, so a later message for the same placement runs it again.
  if (auto it = table.find(placement); it != table.end() && it->second) {
    AdsMgr::Action action = it->second;
    action();
  }
}

const std::map<AnalyticsEventType, std::string>& EventTable() {
  static const std::map<AnalyticsEventType, std::string> table;
  return table;
}

}  // namespace

void AdsMgr::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("isDemoAPK", isDemoAPK);
  v.Field("isEditor", isEditor);
  v.Field("isUpdateToQuit", isUpdateToQuit);
  v.Field("isQuitByPlatform", isQuitByPlatform);
  v.Field("m_BannerAdParam1", m_BannerAdParam1);
  v.Field("m_BannerAdParam2", m_BannerAdParam2);
  v.Field("m_InterstitialAdParam", m_InterstitialAdParam);
  v.Field("m_InterstitialAdParam2", m_InterstitialAdParam2);
  v.Field("m_InterstitialAdParam3", m_InterstitialAdParam3);
  v.Field("m_FullScreenAdParam", m_FullScreenAdParam);
  v.Field("m_PatchAdParam1", m_PatchAdParam1);
  v.Field("m_PatchAdParam2", m_PatchAdParam2);
  v.Field("m_PatchAdParam3", m_PatchAdParam3);
  v.Field("m_PatchAdParam4", m_PatchAdParam4);
  v.Field("m_PatchAdParam5", m_PatchAdParam5);
  v.Field("m_PatchAdParam6", m_PatchAdParam6);
  v.Field("m_PatchAdParam7", m_PatchAdParam7);
  v.Field("m_PatchAdParam8", m_PatchAdParam8);
  v.Field("m_PatchAdParam9", m_PatchAdParam9);
  v.Field("m_PatchAdParam10", m_PatchAdParam10);
  v.Field("m_RewardVideoAdParam", m_RewardVideoAdParam);
  v.Field("m_FloatIconAdParam", m_FloatIconAdParam);
}

// The strings are the message names under which the handlers are reached. Renaming a method is
// harmless, but changing a string cuts that callback off.
void AdsMgr::Messages(engine::MessageBinder& m) {
  m.Bind("onAdReady", &AdsMgr::onAdReady);
  m.Bind("onAdShow", &AdsMgr::onAdShow);
  m.Bind("onAdClick", &AdsMgr::onAdClick);
  m.Bind("onAdClose", &AdsMgr::onAdClose);
  m.Bind("onAdFailed", &AdsMgr::onAdFailed);
  m.Bind("onAdComplete", &AdsMgr::onAdComplete);
}

// ---- lifecycle ------------------------------------------------------------------------------

void AdsMgr::OnCreate() {
  // A later instance, for example from a scene loaded again, removes its own object and returns
  // before it can touch ins, so the first bridge keeps its stored actions.
  if (ins && !IsTheBridge()) {
    world()->Destroy(gameObject());
    return;
  }
  ins = this;
  gameObject()->SetName(std::string(kObjectName));
  world()->MarkPersistent(gameObject());
}

void AdsMgr::Start() {
  // In demo mode the host is never fetched here, and the editor flag keeps the value it had.
  if (!IsTheBridge() || isDemoAPK) return;
  // Cleared before InitAds, which returns at once while the flag is set.
  isEditor = false;
  // Must be read before InitAds, which hands it to the host with the banner set-up.
  bannerOpenId_ = BridgeSettings::Load(world()->application().persistentDataPath()).bannerOpenId;
  ac = engine::CurrentHost();
  ao = ac;
  if (!ao) engine::log::Warning("AdsMgr: no host application; host calls are skipped");
  // GetChannel asks through ao, so the host has to be set first. InitAds then depends on the
  // channel; without a host it is empty and no advert is set up.
  channel = GetChannel();
  InitAds();
}

void AdsMgr::Update() {
  if (!IsTheBridge() || isDemoAPK) return;
  if (isUpdateToQuit && world()->input().keyPressed(engine::Key::Back)) Quit();
}

void AdsMgr::OnDisable() {
  // Routines stop with their component: end a cut-short cooldown as if it had run out, or no
  // rewarded video could be requested again.
  if (isRunning) {
    StopRoutine(cooldown_);
    isRunning = false;
    isRequestAble = true;
  }
}

// ---- host calls -----------------------------------------------------------------------------

void AdsMgr::CallHost(std::string_view method, std::initializer_list<engine::HostValue> args) {
  // Drops the call silently in demo mode or without a host. The editor flag is not tested here, so
  // a caller that must stay quiet in the editor tests it itself.
  if (isDemoAPK || !ao) return;
  ao->Call(method, args);
}

void AdsMgr::InitAds() {
  // Only the "xiaomi" channel gets this set-up; with any other channel no initialising call is
  // made.
  if (isEditor || channel != "xiaomi") return;
  InitializeAds("initWaterFallBannerAd", "Banner1", bannerOpenId_, m_BannerAdParam1, -1);
  // Each call ties an advert name to the placement number that later requests and callbacks use.
  // The two patch placements share the name "Patch1" and are told apart only by that number.
  InitializeAds("initWaterFallPatchAd", "Patch1", "", m_PatchAdParam1, -1);
  InitializeAds("initWaterFallPatchAd", "Patch1", "", m_PatchAdParam2, -1);
  InitializeAds("initWaterFallRewardAd", "RewardVideo1", "", m_RewardVideoAdParam, -1);
  InitializeAds("initWaterFallFloatIconAd", "Float", "", m_FloatIconAdParam, -1);
  InitializeAds("initWaterFallInterstitialAd", "Insert1", "", m_InterstitialAdParam, -1);
  InitializeAds("initWaterFallInterstitialAd", "Insert2", "", m_InterstitialAdParam2, -1);
  engine::log::Info("初始化广告");
}

// The host receives name, open id, placement and limit in this order. The open id is wrapped as
// Secret and not as Text; keep that when changing the arguments.
void AdsMgr::InitializeAds(std::string_view Method, std::string adId, std::string openId, std::int32_t param,
                           std::int32_t limit) {
  CallHost(Method, {engine::HostValue::Text(std::move(adId)), engine::HostValue::Secret(std::move(openId)),
                    engine::HostValue::Int(param), engine::HostValue::Int(limit)});
}

// Same call for several advert names under one placement: only the first argument differs, a list
// in place of a single text.
void AdsMgr::InitializeAds(std::string_view Method, std::vector<std::string> adIds, std::string openId,
                           std::int32_t param, std::int32_t limit) {
  CallHost(Method, {engine::HostValue::TextList(std::move(adIds)), engine::HostValue::Secret(std::move(openId)),
                    engine::HostValue::Int(param), engine::HostValue::Int(limit)});
}

// Empty text stands for "no channel known", both in demo mode and when there is no host to ask.
std::string AdsMgr::GetChannel() {
  if (isDemoAPK || !ao) return {};
  return ao->CallText("getChannel", {});
}

void AdsMgr::RequestAds(AdsType Type, std::int32_t param) {
  std::string_view name = engine::EnumToName(Type);
  // Logged ahead of the checks, so a request that is then dropped still leaves a trace. A type
  // without an enum name is shown as its number.
  engine::log::Error("OnAdRequest------Type: {0} Param: {1}",
                     name.empty() ? std::to_string(static_cast<std::int32_t>(Type)) : std::string(name), param);
  if (isDemoAPK || isEditor || !ao) return;
  std::string_view method = HostMethodOf(Type);
  // A type that has no host method is ignored after the log line.
  if (method.empty()) return;
  // The splash advert is the one request sent without a placement number.
  if (Type == AdsType::ShowSplashAd) ao->Call(method, {});
  else ao->Call(method, {engine::HostValue::Int(param)});
}

// ---- rewarded video -------------------------------------------------------------------------

engine::Routine AdsMgr::Cooldown() {
  isRunning = true;
  co_await engine::WaitSeconds{kRewardCooldownSeconds};
  // Requests open again after the wait even if the host never reported back, so one lost video
  // cannot block the rest for good.
  isRequestAble = true;
  isRunning = false;
}

void AdsMgr::RequestRewardVideoAd(Action onCompleteCallBack) {
  // Demo mode grants the reward at once, without an advert and without starting a cooldown.
  if (isDemoAPK) {
    if (onCompleteCallBack) onCompleteCallBack();
    return;
  }
  // A request made while another is pending is dropped: its action is neither stored nor called,
  // so the caller hears nothing.
  if (!isRequestAble) return;
  isRequestAble = false;
  // A cooldown that is still running is left to finish, not restarted, so at most one runs at a
  // time.
  if (!isRunning) cooldown_ = StartRoutine(Cooldown(), "Cooldown");
  // The stored action can outlive this component, so it holds a Ref and tests it before touching
  // the flag.
  engine::Ref<AdsMgr> self(this);
  Action completion = [self, done = std::move(onCompleteCallBack)] {
    // The reward runs before the flag is raised. A new request made from inside the reward is
    // therefore dropped, unless the cooldown has already reopened requests.
    if (done) done();
    if (self) self->isRequestAble = true;
  };
  engine::log::Info("QZ+观看激励视频");
  if (isEditor) {
    completion();
    engine::log::Info("QZ+激励视频关闭");
    return;
  }
  // Stored before the host is called, so that an answer arriving during the call already finds it.
  // An older action for this placement is replaced.
  onAdCompleteDic[m_RewardVideoAdParam] = std::move(completion);
  RequestAds(AdsType::ShowWaterFallReward, m_RewardVideoAdParam);
}

// ---- interstitials, patches, banners, icon --------------------------------------------------

void AdsMgr::RequestInterstitial(int which, std::int32_t placement, Action onCloseCallBack) {
  // Demo and editor runs show nothing and call the close action straight away, so game flow that
  // waits for the close carries on.
  if (isDemoAPK) {
    if (onCloseCallBack) onCloseCallBack();
    return;
  }
  if (which == 2) engine::log::Info("2222222222222222");
  engine::log::Info("显示插屏{0}", which);
  if (isEditor) {
    if (onCloseCallBack) onCloseCallBack();
    return;
  }
  // The same action is filed under failure and close, so the caller continues whichever the host
  // reports. The copy has to come before the move on the next line, which leaves the parameter
  // without its action.
  onAdFailedDic[placement] = onCloseCallBack;
  onAdCloseDic[placement] = std::move(onCloseCallBack);
  RequestAds(AdsType::ShowWaterFallInterstitialAd, placement);
}

// The three variants differ in placement; the leading number serves only the log.
void AdsMgr::RequestNativeInterstitialAd(Action onCloseCallBack) {
  RequestInterstitial(1, m_InterstitialAdParam, std::move(onCloseCallBack));
}
void AdsMgr::RequestNativeInterstitialAd2(Action onCloseCallBack) {
  RequestInterstitial(2, m_InterstitialAdParam2, std::move(onCloseCallBack));
}
void AdsMgr::RequestNativeInterstitialAd3(Action onCloseCallBack) {
  RequestInterstitial(3, m_InterstitialAdParam3, std::move(onCloseCallBack));
}

// The caller picks the patch placement, and that number is also the key under which its close
// action waits.
void AdsMgr::RequestWaterFallPatchAd(std::int32_t param, Action onCloseCallBack) {
  engine::log::Info("显示贴片{0}", param);
  if (isEditor) {
    if (onCloseCallBack) onCloseCallBack();
    engine::log::Info("关闭贴片{0}", param);
    return;
  }
  // Only the close is listened for here; unlike an interstitial, a failed patch does not run the
  // action.
  onAdCloseDic[param] = std::move(onCloseCallBack);
  RequestAds(AdsType::ShowWaterFallPatch, param);
}

// Asks the host to close the patch but does not run the stored action itself; that happens when
// the host's onAdClose message arrives.
void AdsMgr::ClosePatchAd(std::int32_t param) {
  engine::log::Info("关闭贴片{0}", param);
  RequestAds(AdsType::CloseWaterFallPatch, param);
}

// One path for both directions: hide = true sends the close request, false the show request, each
// for the given placement.
void AdsMgr::RefreshBanner(bool hide, std::int32_t param) {
  if (isDemoAPK) return;
  engine::log::Info("{0}刷新banner{1}", BoolWord(hide), param);
  if (!hide) {
    RequestAds(AdsType::ShowWaterFallBanner, param);
    return;
  }
  RequestAds(AdsType::CloseWaterFallBanner, param);
  engine::log::Info("关闭banner{0}", param);
}

void AdsMgr::ShowBanner(std::int32_t param) { RefreshBanner(false, param); }
void AdsMgr::CloseBanner(std::int32_t param) { RefreshBanner(true, param); }

void AdsMgr::ShowFloatIcon() {
  if (isDemoAPK) return;
  engine::log::Info("打开悬浮icon");
  // The icon's placement comes from the component's field, not from the caller, so showing and
  // closing always address the same one.
  RequestAds(AdsType::ShowWaterFallFloatIconAd, m_FloatIconAdParam);
}

void AdsMgr::CloseFloatIcon() {
  if (isDemoAPK) return;
  engine::log::Info("关闭悬浮icon");
  RequestAds(AdsType::CloseWaterFallFloatIconAd, m_FloatIconAdParam);
}

// ---- toasts, dialogs, quitting, other host calls --------------------------------------------

void AdsMgr::ShowToast(std::string_view str) {
  if (isDemoAPK) return;
  engine::log::Info("ShowToast{0}", str);
  CallHost("showToast", {engine::HostValue::Text(std::string(str))});
}

// The type is passed to the host unchanged; here it only selects the log text, 0 for the privacy
// agreement and any other value for the age notice.
void AdsMgr::ShowPrivacyDialog(std::int32_t type) {
  if (isDemoAPK) return;
  if (type == 0) engine::log::Info("展示隐私协议{0}", type);
  else engine::log::Info("展示适龄提示{0}", type);
  // The editor test is needed at this point because CallHost does not make it.
  if (!isEditor) CallHost("showPrivacyDialog", {engine::HostValue::Int(type)});
}

void AdsMgr::QuitApplication() {
  // Falls back to the current world when the component belongs to none; with neither, nothing
  // happens.
  if (engine::World* w = world() ? world() : engine::World::Current()) w->application().Quit();
}

void AdsMgr::Quit() {
  // Demo mode leaves directly and does not consult isQuitByPlatform.
  if (isDemoAPK) {
    QuitApplication();
    return;
  }
  if (isEditor) engine::log::Error("onQuitGame===>>>{0}", BoolWord(isQuitByPlatform));
  // Without a host to ask, the app quits itself rather than ignoring the request.
  if (isQuitByPlatform && ao) ao->Call("onQuitGame", {});
  else QuitApplication();
}

void AdsMgr::RealName() {
  // Asks for the current host directly instead of using ao, so this call works before Start has
  // run and ignores the demo flag.
  if (engine::Host* activity = engine::CurrentHost()) activity->Call("verified", {});
}

void AdsMgr::Jump(std::int32_t type) { CallHost("jump", {engine::HostValue::Int(type)}); }

std::string AdsMgr::getWaterFallSetting(std::int32_t param1, std::int32_t param2) {
  // Empty text means that no host was asked, so callers need to handle it like a missing setting.
  if (isDemoAPK || !ao) return {};
  return ao->CallText("getWaterFallSetting", {engine::HostValue::Int(param1), engine::HostValue::Int(param2)});
}

void AdsMgr::ReportAnalyticsEvent(AnalyticsEventType type, std::string_view desc) {
  auto it = EventTable().find(type);
  if (it == EventTable().end()) return;
  CallHost("tdEvent", {engine::HostValue::Text(it->second), engine::HostValue::Text(std::string(desc))});
}

void AdsMgr::ReportAnalyticsEvent(AnalyticsEventType type) { ReportAnalyticsEvent(type, "1:1"); }

engine::Routine AdsMgr::DelayedAction(Action action, float time) {
  co_await engine::WaitSeconds{time};
  if (action) action();
}

// The wait runs as a routine of this component, so an action still pending when the routine is
// stopped is lost.
void AdsMgr::CorAction(Action action, float time) { StartRoutine(DelayedAction(std::move(action), time), "CorAction"); }

// Wipes the whole local save, not just advert data: the player's stored gold, read under
// "PlayerGold" elsewhere, goes with it.
void AdsMgr::Clear() { LocalSave::DeleteAll(); }

// ---- host callbacks -------------------------------------------------------------------------
// Actions are copied (or taken) out of their table before they run: an action may request the
// next advert and so replace its own entry.

std::optional<CallBackJson> AdsMgr::ReadCallback(std::string_view name, std::string_view payload) {
  std::string reason;
  // A payload that cannot be parsed yields an empty result and a warning with the reason. Handlers
  // then return before they touch any table.
  std::optional<CallBackJson> parsed = ParseCallBackJson(payload, reason);
  if (!parsed) engine::log::Warning("QZorvel_{0}: payload ignored: {1}", name, reason);
  return parsed;
}

void AdsMgr::onAdReady(std::string_view payload) { engine::log::Info("QZorvel_onAdReady:{0}", Shown(payload)); }

// The show action is not removed after it runs, so it answers each further show message for its
// placement.
void AdsMgr::onAdShow(std::string_view payload) {
  engine::log::Info("QZorvel_onAdShow:{0}", Shown(payload));
  std::optional<CallBackJson> data = ReadCallback("onAdShow", payload);
  if (!data) return;
  RunKept(onAdShowDic, data->placement);
}

void AdsMgr::onAdClick(std::string_view payload) { engine::log::Info("QZorvel_onAdClick:{0}", Shown(payload)); }

void AdsMgr::onAdClose(std::string_view payload) {
  engine::log::Info("QZorvel_onAdClose:{0}", Shown(payload));
  std::optional<CallBackJson> data = ReadCallback("onAdClose", payload);
  if (!data) return;
  auto it = onAdCloseDic.find(data->placement);
  // A second close message for the same advert ends here, since the first one erased the entry.
  if (it == onAdCloseDic.end() || !it->second) return;
  // One-shot: cleared before it runs, so a close action that asks for the next advert keeps the
  // action that request stores.
  Action action = std::move(it->second);
  // Erased after the move, because the iterator is needed to reach the action, and before the
  // call, which may insert under the same key.
  onAdCloseDic.erase(it);
  action();
}

void AdsMgr::onAdFailed(std::string_view payload) {
  engine::log::Info("QZorvel_onAdFailed:{0}", Shown(payload));
  std::optional<CallBackJson> data = ReadCallback("onAdFailed", payload);
  if (!data) return;
  // The player is told only when the rewarded video fails. Its completion action is not run, so no
  // reward is given, and requests open again once the cooldown ends.
  if (data->placement == m_RewardVideoAdParam) ShowToast(kNoAdvertToast);
  RunKept(onAdFailedDic, data->placement);
}

void AdsMgr::onAdComplete(std::string_view payload) {
  engine::log::Info("QZorvel_onAdComplete:{0}", Shown(payload));
  std::optional<CallBackJson> data = ReadCallback("onAdComplete", payload);
  if (!data) return;
  engine::log::Info("QZ :{0}", data->type);
  engine::log::Info("QZ :{0}", data->param);
  engine::log::Info("QZ :{0}", data->msg);
  engine::log::Error("===>>>{0}", data->placement);
  // For a rewarded video this finds the completion stored by RequestRewardVideoAd, which grants
  // the reward and then allows the next request. A placement without an entry is ignored.
  auto it = onAdCompleteDic.find(data->placement);
  if (it == onAdCompleteDic.end()) return;
  engine::log::Error("===>>>1");
  Action action = it->second;
  engine::log::Error("===>>>2");
  if (action) action();
  engine::log::Error("===>>>3");
}

}  // namespace game
