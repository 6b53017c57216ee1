/*
 * Checks the advert bridge from its creation to quitting by reading back what it sends to a
 * recording host and what it writes to the log. A test usually calls Begin, which takes the bridge
 * past its first frame, out of editor mode and with an empty call record, then makes requests and
 * plays the host's part through Callback. The placement number ties the two halves together: a
 * request files its action under that number, and the payload of a later callback names it. Tests
 * that skip Begin look at the time before the first frame, when editor mode still holds, or at
 * that frame itself.
 */
#include "game/bridge/ads_mgr.h"

#include "bridge_test_support.h"
#include "engine/store/key_value_store.h"
#include "game/foundation/local_save.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace game {
namespace {

using engine::HostCall;
using engine::HostValue;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::BridgeTest;
using testing::Payload;

// ---- creation and start-up ------------------------------------------------------------------

TEST_F(BridgeTest, FirstBridgeIsRenamedAndKeptAcrossSceneLoads) {
  // No frame has run yet, so the name and the persistence must already be set when the component
  // is added, not in its first frame.
  EXPECT_EQ(AdsMgr::ins.get(), bridge);
  EXPECT_EQ(bridge->gameObject()->name(), "SDKManager");
  EXPECT_TRUE(bridge->gameObject()->persistent());
  // The loaded scene is empty, so finding the object afterwards shows that it was carried over
  // rather than created again by the scene.
  ASSERT_TRUE(world.LoadSceneFromJson("Level", R"({ "objects": [] })", "Level.json"));
  EXPECT_EQ(AdsMgr::ins.get(), bridge);
  EXPECT_EQ(world.FindObject("SDKManager"), bridge->gameObject());
}

TEST_F(BridgeTest, ALaterCopyDestroysItselfAndNeverTalksToTheHost) {
  // The handle is an engine reference because the object is gone after the step; it then tests
  // false, where a plain pointer would dangle.
  engine::Ref<engine::SceneObject> second = world.CreateObject("Copy");
  second->AddComponent<AdsMgr>();
  EXPECT_EQ(AdsMgr::ins.get(), bridge);
  EXPECT_EQ(second->name(), "Copy") << "only the bridge takes the callback name";
  // The answer has to be in place before the step, since the bridge asks for its channel during
  // its first frame.
  host.SetAnswer("getChannel", "xiaomi");
  world.Step(kFrame);
  EXPECT_FALSE(second) << "destroyed at the end of its first frame";
  // Both components live through this frame, so a count of one for each call means the copy
  // started nothing of its own. Two would mean that the placements are set up twice.
  EXPECT_EQ(host.Count("getChannel"), 1u);
  EXPECT_EQ(host.Count("initWaterFallBannerAd"), 1u);
}

TEST_F(BridgeTest, XiaomiChannelSetsUpSevenPlacementsInOrder) {
  host.SetAnswer("getChannel", "xiaomi");
  world.Step(kFrame);
  EXPECT_FALSE(bridge->isEditor);
  EXPECT_EQ(bridge->channel, "xiaomi");
  // Builds one expected set-up call: ad id, open id, placement number and a closing -1. The open
  // id is wrapped as a secret value and not as plain text, and the comparison covers that
  // difference. The final false marks a call whose answer is not read, unlike getChannel, which
  // carries true.
  auto setUp = [](std::string method, std::string adId, std::string openId, int param) {
    return HostCall{std::move(method),
                    {HostValue::Text(std::move(adId)), HostValue::Secret(std::move(openId)), HostValue::Int(param),
                     HostValue::Int(-1)},
                    false};
  };
  // The whole record is compared in order, so an extra, missing or swapped set-up call fails.
  // Patch1 is expected twice on purpose: one ad id serves placements 10001 and 10002.
  EXPECT_THAT(host.calls(),
              ElementsAre(HostCall{"getChannel", {}, true},
                          setUp("initWaterFallBannerAd", "Banner1", "10000", 1200),
                          setUp("initWaterFallPatchAd", "Patch1", "", 10001),
                          setUp("initWaterFallPatchAd", "Patch1", "", 10002),
                          setUp("initWaterFallRewardAd", "RewardVideo1", "", 101),
                          setUp("initWaterFallFloatIconAd", "Float", "", 1400),
                          setUp("initWaterFallInterstitialAd", "Insert1", "", 16),
                          setUp("initWaterFallInterstitialAd", "Insert2", "", 17)));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "初始化广告"));
}

TEST(BridgeChannel, OtherChannelsSetUpNothingButRequestsStillGoOut) {
  engine::LogCapture log;
  // The channel has to match exactly: a capital X or a trailing space already counts as another
  // channel and gets no set-up.
  for (const char* channel : {"", "Xiaomi", "xiaomi ", "huawei", "desktop"}) {
    // Host and world are new for each channel, so calls do not add up between rounds. The host is
    // declared before the world and is therefore destroyed after it.
    engine::RecordingHost fresh;
    engine::ScopedHost scoped(&fresh);
    engine::World w;
    fresh.SetAnswer("getChannel", channel);
    AdsMgr* b = w.CreateObject("Bridge")->AddComponent<AdsMgr>();
    w.Step(0.1f);
    EXPECT_THAT(fresh.Methods(), ElementsAre("getChannel")) << '"' << channel << '"';
    // The channel decides about the set-up alone. A request made afterwards still reaches the
    // host, as the second entry in the record.
    b->RequestNativeInterstitialAd();
    EXPECT_THAT(fresh.Methods(), ElementsAre("getChannel", "showWaterFallInterstitialAd")) << '"' << channel << '"';
  }
  EXPECT_FALSE(log.Contains("初始化广告"));
}

TEST_F(BridgeTest, TheOpenIdComesFromTheSettingsAndIsNeverLogged) {
  ::setenv("LONGSHOT_BANNER_OPEN_ID", "54321", 1);
  // The variable is set before the step because the banner is set up in the first frame. It is
  // removed straight after the step, ahead of the assertion that can leave the test early, so that
  // the value does not leak into later tests in the same process.
  host.SetAnswer("getChannel", "xiaomi");
  world.Step(kFrame);
  ::unsetenv("LONGSHOT_BANNER_OPEN_ID");
  // Stops the test here if the banner was not set up, since the next line indexes the first call.
  ASSERT_EQ(host.CallsTo("initWaterFallBannerAd").size(), 1u);
  // Argument 1 is the open id, after the ad id at 0. It must arrive as a secret value; the same
  // digits sent as plain text would not compare equal.
  EXPECT_EQ(host.CallsTo("initWaterFallBannerAd")[0].args[1], HostValue::Secret("54321"));
  EXPECT_FALSE(log.Contains("54321"));
}

// ---- requests -------------------------------------------------------------------------------

TEST_F(BridgeTest, RequestAdsCallsEachTypesHostMethodWithThePlacement) {
  Begin();
  struct Case {
    AdsType type;
    std::string method;
  };
  // The pairs are spelled out because no single rule turns an enum name into its method:
  // ShowReward becomes showRewardVideo, ShowFullScreenVideo becomes showFullVideo, and
  // ShowWaterFallBanner gains a final Ad. A changed string here means a different method called on
  // the host.
  const Case cases[] = {
      {AdsType::ShowBanner, "showBanner"},
      {AdsType::CloseBanner, "closeBanner"},
      {AdsType::ShowNativeBanner, "showNativeBanner"},
      {AdsType::CloseNativeBanner, "closeNativeBanner"},
      {AdsType::ShowInterstitialAd, "showInterstitialAd"},
      {AdsType::ShowReward, "showRewardVideo"},
      {AdsType::ShowFullScreenVideo, "showFullVideo"},
      {AdsType::ShowNativeInterstitialAd, "showNativeInterstitialAd"},
      {AdsType::ShowMultipleNativeInterstitialAd, "showMultipleNativeInterstitialAd"},
      {AdsType::ShowNativePatch, "showNativePatch"},
      {AdsType::CloseNativePatch, "closeNativePatch"},
      {AdsType::ShowWaterFallBanner, "showWaterFallBannerAd"},
      {AdsType::CloseWaterFallBanner, "closeWaterFallBannerAd"},
      {AdsType::ShowWaterFallInterstitialAd, "showWaterFallInterstitialAd"},
      {AdsType::ShowWaterFallReward, "showWaterFallRewardAd"},
      {AdsType::ShowWaterFallPatch, "showWaterFallPatchAd"},
      {AdsType::CloseWaterFallPatch, "closeWaterFallPatchAd"},
      {AdsType::ShowWaterFallFloatIconAd, "showWaterFallFloatIconAd"},
      {AdsType::CloseWaterFallFloatIconAd, "closeWaterFallFloatIconAd"},
  };
  for (const Case& c : cases) {
    // Emptied in each round so that the match below sees this one call. The log may keep growing,
    // because the expected line contains the type's name.
    host.Clear();
    bridge->RequestAds(c.type, 77);
    EXPECT_THAT(host.calls(), ElementsAre(HostCall{c.method, {HostValue::Int(77)}, false})) << c.method;
    // Ordinary requests are logged at error level, so tests that count error lines have to include
    // one for each request.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "OnAdRequest------Type: " + std::string(engine::EnumToName(c.type)) + " Param: 77"));
  }
  host.Clear();
  bridge->RequestAds(AdsType::ShowSplashAd, 5);
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"showSplashAd", {}, false})) << "the splash takes no argument";
  host.Clear();
  bridge->RequestAds(AdsType::Null, 5);
  // 99 lies outside the enum. Like Null it is logged but not sent, and the log shows the bare
  // number where there is no name to print.
  bridge->RequestAds(static_cast<AdsType>(99), 6);
  EXPECT_THAT(host.calls(), IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OnAdRequest------Type: Null Param: 5"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OnAdRequest------Type: 99 Param: 6"));
}

TEST_F(BridgeTest, BannersIconsPatchesToastsAndDialogsLogAndCallTheHost) {
  Begin();
  bridge->ShowBanner(1200);
  bridge->CloseBanner(1200);
  bridge->ShowFloatIcon();
  bridge->CloseFloatIcon();
  // No close action is passed here, so the action is optional; the number alone is enough to show
  // a patch.
  bridge->RequestWaterFallPatchAd(10001);
  bridge->ClosePatchAd(10001);
  bridge->ShowToast("hello");
  bridge->ShowPrivacyDialog(0);
  bridge->ShowPrivacyDialog(1);
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"showWaterFallBannerAd", {HostValue::Int(1200)}},
                                        HostCall{"closeWaterFallBannerAd", {HostValue::Int(1200)}},
                                        HostCall{"showWaterFallFloatIconAd", {HostValue::Int(1400)}},
                                        HostCall{"closeWaterFallFloatIconAd", {HostValue::Int(1400)}},
                                        HostCall{"showWaterFallPatchAd", {HostValue::Int(10001)}},
                                        HostCall{"closeWaterFallPatchAd", {HostValue::Int(10001)}},
                                        HostCall{"showToast", {HostValue::Text("hello")}},
                                        HostCall{"showPrivacyDialog", {HostValue::Int(0)}},
                                        HostCall{"showPrivacyDialog", {HostValue::Int(1)}}));
  // Both dialog calls go to the same host method, and the argument also picks the log text: 0 is
  // logged as the privacy agreement, 1 as the age notice.
  for (const char* line : {"False刷新banner1200", "True刷新banner1200", "关闭banner1200", "打开悬浮icon", "关闭悬浮icon",
                           "显示贴片10001", "关闭贴片10001", "ShowToasthello", "展示隐私协议0", "展示适龄提示1"})
    EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
}

TEST_F(BridgeTest, OtherHostCallsPassTheirArguments) {
  Begin();
  host.SetAnswer("getWaterFallSetting", "cfg");
  bridge->Jump(3);
  EXPECT_EQ(bridge->getWaterFallSetting(1, 2), "cfg");
  bridge->RealName();
  // This form takes several ad ids and passes them on as one text list, where the start-up calls
  // pass a single text.
  bridge->InitializeAds("initWaterFallInterstitialAd", std::vector<std::string>{"A", "B"}, "", 16, -1);
  bridge->ReportAnalyticsEvent(static_cast<AnalyticsEventType>(1), "x");
  bridge->ReportAnalyticsEvent(static_cast<AnalyticsEventType>(0));
  EXPECT_THAT(host.calls(),
              ElementsAre(HostCall{"jump", {HostValue::Int(3)}},
                          HostCall{"getWaterFallSetting", {HostValue::Int(1), HostValue::Int(2)}, true},
                          HostCall{"verified", {}},
                          HostCall{"initWaterFallInterstitialAd",
                                   {HostValue::TextList({"A", "B"}), HostValue::Secret(""), HostValue::Int(16),
                                    HostValue::Int(-1)}}))
      << "no analytics event is defined, so none is sent";
}

// ---- callbacks ------------------------------------------------------------------------------

TEST_F(BridgeTest, RewardedVideoCompletesThroughTheHostCallback) {
  // Needed before the request: in editor mode the reward would be granted at once and no host call
  // made.
  Begin();
  int rewards = 0;
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"showWaterFallRewardAd", {HostValue::Int(101)}}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "QZ+观看激励视频"));
  EXPECT_FALSE(bridge->isRequestAble);
  // No show action is filed under 101, so this callback leaves a log line and changes nothing
  // else.
  Callback("onAdShow", Payload("101"));
  Callback("onAdComplete", Payload("101", "RewardVideo", "ok"));
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(bridge->isRequestAble) << "a completion allows the next request at once";
  // Completion does not remove the action, unlike closing. Whoever passes a reward action must
  // expect it to run again if the host reports the same completion twice.
  Callback("onAdComplete", Payload("101"));
  EXPECT_EQ(rewards, 2) << "the entry stays: a repeated completion rewards again";

  for (const char* line : {"QZorvel_onAdShow:", "QZorvel_onAdComplete:{\"type\":\"RewardVideo\",\"param\":\"101\"",
                           "QZ :RewardVideo", "QZ :101", "QZ :ok"})
    EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
  // One error line for the request and four for each of the two completions make 1 + 2 * 4 = 9.
  // The exact count also shows that the show callback writes none.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u /*request*/ + 2u * 4u /*===>>>101, 1, 2, 3 twice*/);
  for (const char* line : {"===>>>101", "===>>>1", "===>>>2", "===>>>3"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
}

TEST_F(BridgeTest, CompletionOfAnUnknownPlacementOnlyLogs) {
  Begin();
  // The number is logged before the action is looked up, so 55 appears; the numbered steps 1 to 3
  // follow when an action is found.
  Callback("onAdComplete", Payload("55"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "===>>>55"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "===>>>1"));
}

TEST_F(BridgeTest, FailedRewardShowsTheToastAndGrantsNothing) {
  Begin();
  int rewards = 0;
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  // Drops the request itself from the record, leaving the toast as the single call to match.
  host.Clear();
  Callback("onAdFailed", Payload("101"));
  EXPECT_EQ(rewards, 0);
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"showToast", {HostValue::Text("暂无广告资源")}}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "QZorvel_onAdFailed:"));
  // A failure does not lift the block as a completion does, so the player cannot ask again right
  // away.
  EXPECT_FALSE(bridge->isRequestAble) << "blocked until the cooldown ends";
}

TEST_F(BridgeTest, RewardCooldownRunsOnTheGameClock) {
  Begin();
  int rewards = 0;
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  EXPECT_TRUE(bridge->isRunning);
  RunSeconds(3);
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  // The ignored request must not restart the wait either. Counted from 3 s, a wait of more than
  // 9.5 s would still be running at 11 s, and the check below would fail.
  EXPECT_EQ(host.Count("showWaterFallRewardAd"), 1u) << "the second request, 3 s later, is ignored";
  RunSeconds(6.5f);
  EXPECT_FALSE(bridge->isRequestAble) << "9.5 s after the first";
  RunSeconds(1.5f);
  EXPECT_TRUE(bridge->isRequestAble);
  EXPECT_FALSE(bridge->isRunning);
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  EXPECT_EQ(host.Count("showWaterFallRewardAd"), 2u) << "a third request 11 s after the first is sent";
  // The end of the cooldown only permits new requests; it does not count as a completed video.
  EXPECT_EQ(rewards, 0);
}

TEST_F(BridgeTest, CooldownWaitsOnScaledTime) {
  Begin();
  bridge->RequestRewardVideoAd([] {});
  // At half speed 12 s of running give 6 s of game time, and 9 s more bring it to 10.5 s. A
  // cooldown on real time would already be over at the first check.
  world.clock().SetTimeScale(0.5f);
  RunSeconds(12);
  EXPECT_FALSE(bridge->isRequestAble) << "6 game seconds have passed";
  RunSeconds(9);
  EXPECT_TRUE(bridge->isRequestAble);
}

TEST_F(BridgeTest, InterstitialCloseRunsOnceAndFailureKeepsItsEntry) {
  Begin();
  int closed1 = 0, closed2 = 0;
  bridge->RequestNativeInterstitialAd([&] { ++closed1; });
  // The single action passed here is filed for both closing and failing, which is why closed2
  // moves on either callback below.
  bridge->RequestNativeInterstitialAd2([&] { ++closed2; });
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"showWaterFallInterstitialAd", {HostValue::Int(16)}},
                                        HostCall{"showWaterFallInterstitialAd", {HostValue::Int(17)}}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "显示插屏1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "2222222222222222"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "显示插屏2"));
  host.Clear();

  // The failure runs the action and leaves both entries in place, so the host may report it again,
  // and a close can still follow.
  Callback("onAdFailed", Payload("17", "Interstitial"));
  EXPECT_EQ(closed2, 1);
  EXPECT_THAT(host.calls(), IsEmpty()) << "no toast outside the rewarded video";
  Callback("onAdFailed", Payload("17", "Interstitial"));
  EXPECT_EQ(closed2, 2) << "failure actions stay";

  Callback("onAdClose", Payload("16", "Interstitial"));
  Callback("onAdClose", Payload("16", "Interstitial"));
  EXPECT_EQ(closed1, 1) << "close actions are one-shot";
  Callback("onAdClose", Payload("17", "Interstitial"));
  Callback("onAdClose", Payload("17", "Interstitial"));
  // Two failures and the first close make 3. The second close finds no entry, because closing
  // removes it.
  EXPECT_EQ(closed2, 3);
  EXPECT_EQ(closed1, 1);
}

TEST_F(BridgeTest, ACloseActionThatAsksForTheNextAdvertKeepsTheNewAction) {
  Begin();
  int first = 0, second = 0;
  // The action files a new one under the same placement, 18, while it is still running. The bridge
  // therefore has to take the old entry out before it runs the action; removing it afterwards
  // would throw away the new one, and second would stay 0.
  bridge->RequestNativeInterstitialAd3([&] {
    ++first;
    bridge->RequestNativeInterstitialAd3([&] { ++second; });
  });
  // The first close runs the outer action, which sends the second request; the next close runs the
  // inner one. Each counter ends at 1.
  Callback("onAdClose", Payload("18"));
  Callback("onAdClose", Payload("18"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(host.Count("showWaterFallInterstitialAd"), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "显示插屏3"));
}

TEST_F(BridgeTest, ShowAndClickAndReadyCallbacks) {
  Begin();
  int shown = 0;
  // The show action is put into the table directly. It is not used up by a callback, so two shows
  // of 1200 count twice, while 1300 has no entry and does nothing.
  bridge->onAdShowDic[1200] = [&] { ++shown; };
  Callback("onAdShow", Payload("1200", "Banner"));
  Callback("onAdShow", Payload("1200", "Banner"));
  Callback("onAdShow", Payload("1300", "Banner"));
  EXPECT_EQ(shown, 2);
  Callback("onAdClick", Payload("1200"));
  Callback("onAdReady", Payload("1200"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "QZorvel_onAdClick:"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "QZorvel_onAdReady:"));
  EXPECT_EQ(shown, 2);
}

TEST_F(BridgeTest, PatchCloseActionRunsWhenTheHostClosesIt) {
  Begin();
  int closed = 0;
  // The host receives 100010 for this member, and the close payload must name the same number to
  // find the action.
  bridge->RequestWaterFallPatchAd(bridge->m_PatchAdParam10, [&] { ++closed; });
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"showWaterFallPatchAd", {HostValue::Int(100010)}}));
  Callback("onAdClose", Payload("100010", "Patch"));
  Callback("onAdClose", Payload("100010", "Patch"));
  EXPECT_EQ(closed, 1);
}

TEST_F(BridgeTest, BadPayloadsAreLoggedAndIgnored) {
  Begin();
  int ran = 0;
  auto count = [&] { ++ran; };
  bridge->RequestRewardVideoAd(count);
  // With the request above, placement 101 now has an action in all four tables, so a payload
  // wrongly read as 101 would be counted whichever callback it came through.
  bridge->onAdShowDic[101] = count;
  bridge->onAdFailedDic[101] = count;
  bridge->onAdCloseDic[101] = count;
  host.Clear();
  // Several of these come close to a valid 101: the bare number, a number where a string is
  // required, a letter O for the zero, a decimal part, and a missing type. 4294967397 is 2^32 +
  // 101, which would turn into 101 if it were cut to 32 bits.
  const std::string payloads[] = {
      "",
      "101",
      "{not json",
      R"(["101"])",
      R"({"type":"a","msg":""})",
      R"({"type":"a","param":101,"msg":""})",
      R"({"type":"a","param":"1O1","msg":""})",
      R"({"type":"a","param":"101.0","msg":""})",
      R"({"type":"a","param":"4294967397","msg":""})",
      R"({"param":"101","msg":""})",
      std::string(kMaxCallbackPayload + 10, '{'),
  };
  for (const char* method : {"onAdShow", "onAdClose", "onAdFailed", "onAdComplete"}) {
    for (const std::string& payload : payloads) {
      // Cleared for each payload, so the warning found below belongs to this one and not to an
      // earlier round.
      log.Clear();
      Callback(method, payload);
      EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("QZorvel_") + method + ": payload ignored"))
          << method << " " << payload.substr(0, 60);
      // The arrow lines come from completion handling, so their absence shows that the payload was
      // dropped before any lookup.
      EXPECT_FALSE(log.Contains(LogLevel::Error, "===>>>"));
    }
  }
  EXPECT_EQ(ran, 0);
  EXPECT_THAT(host.calls(), IsEmpty()) << "not even the no-advert toast";
  Callback("onAdComplete", Payload("101"));
  EXPECT_EQ(ran, 1) << "the bridge still works";
}

TEST_F(BridgeTest, LongPayloadsAreCutInTheLog) {
  Begin();
  const std::string payload(5000, 'x');
  Callback("onAdClick", payload);
  ASSERT_FALSE(log.Entries().empty());
  // The text is cut well below the 5000 characters received, and the full length is stated
  // instead, so a large payload can still be recognised.
  EXPECT_LT(log.Entries().front().text.size(), 2200u);
  EXPECT_TRUE(log.Contains("(5000 bytes)"));
}

// ---- modes ----------------------------------------------------------------------------------

TEST_F(BridgeTest, EditorModeRunsWaitingActionsAtOnceAndSendsNoAdverts) {
  // No frame yet: the bridge is still in editor mode and has no activity.
  ASSERT_TRUE(bridge->isEditor);
  int rewards = 0, closes = 0;
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  // The action runs inside the request, with no callback needed, so a caller must be ready for it
  // to run before the request returns.
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(bridge->isRequestAble);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "QZ+激励视频关闭"));
  bridge->RequestNativeInterstitialAd([&] { ++closes; });
  bridge->RequestNativeInterstitialAd2([&] { ++closes; });
  // Passes no action, which must be accepted here too; the 3 closes below come from the two
  // interstitials before it and the patch after it.
  bridge->RequestNativeInterstitialAd3();
  bridge->RequestWaterFallPatchAd(10003, [&] { ++closes; });
  EXPECT_EQ(closes, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "显示插屏1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "关闭贴片10003"));
  bridge->ShowPrivacyDialog(0);
  bridge->ShowBanner(1200);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "展示隐私协议0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OnAdRequest------Type: ShowWaterFallBanner Param: 1200"));
  // Actions that ran at once must not also be filed, or a later callback would run them a second
  // time.
  EXPECT_TRUE(bridge->onAdCloseDic.empty());
  EXPECT_TRUE(bridge->onAdCompleteDic.empty());
  EXPECT_THAT(host.calls(), IsEmpty());
}

TEST_F(BridgeTest, EditorModeQuitLogsAndQuitsWithoutAHostToAsk) {
  bridge->Quit();
  // Without a host to decide, the bridge ends the application itself. This line is logged on that
  // path and does not appear when the host is asked.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "onQuitGame===>>>True"));
  EXPECT_TRUE(world.application().quitRequested());
  EXPECT_THAT(host.calls(), IsEmpty());
}

TEST_F(BridgeTest, DemoBuildSkipsTheHostAndRewardsAtOnce) {
  // Has to be set before the first step, because that frame is where the bridge would otherwise
  // leave editor mode and ask for the channel.
  bridge->isDemoAPK = true;
  host.SetAnswer("getChannel", "xiaomi");
  world.Step(kFrame);
  EXPECT_TRUE(bridge->isEditor) << "a demo build never leaves editor mode";
  EXPECT_EQ(bridge->GetChannel(), "");
  int rewards = 0, closes = 0;
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  EXPECT_EQ(rewards, 2) << "no cooldown in a demo build";
  bridge->RequestNativeInterstitialAd2([&] { ++closes; });
  EXPECT_EQ(closes, 1);
  // A demo build skips this log line, although plain editor mode writes it while also running the
  // action at once.
  EXPECT_FALSE(log.Contains("显示插屏"));
  // Start from an empty log, so that the check after the five calls covers those calls alone.
  log.Clear();
  bridge->ShowToast("hi");
  bridge->ShowBanner(1200);
  bridge->CloseBanner(1200);
  bridge->ShowFloatIcon();
  bridge->ShowPrivacyDialog(1);
  EXPECT_THAT(log.Entries(), IsEmpty()) << "ShowToast and the others do nothing";
  bridge->Jump(1);
  EXPECT_EQ(bridge->getWaterFallSetting(1, 2), "");
  world.input().QueueKeyDown(engine::Key::Back);
  world.Step(kFrame);
  EXPECT_FALSE(world.application().quitRequested()) << "the back key is not watched in a demo build";
  EXPECT_THAT(host.calls(), IsEmpty());
  bridge->Quit();
  EXPECT_TRUE(world.application().quitRequested());
  bridge->RealName();
  EXPECT_THAT(host.Methods(), ElementsAre("verified")) << "only the verification reaches the host";
}

TEST_F(BridgeTest, QuitHandsOverToTheHostUnlessTold) {
  Begin();
  bridge->Quit();
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"onQuitGame", {}}));
  EXPECT_FALSE(world.application().quitRequested()) << "the host decides";
  EXPECT_FALSE(log.Contains("onQuitGame===>>>"));
  // Turns off the hand-over: the same call now ends the application directly, and the host's count
  // stays at 1.
  bridge->isQuitByPlatform = false;
  bridge->Quit();
  EXPECT_TRUE(world.application().quitRequested());
  EXPECT_EQ(host.Count("onQuitGame"), 1u);
}

TEST_F(BridgeTest, BackKeyAsksToQuitWhenWatched) {
  Begin();
  bridge->isUpdateToQuit = false;
  world.input().QueueKeyDown(engine::Key::Back);
  world.Step(kFrame);
  EXPECT_EQ(host.Count("onQuitGame"), 0u);
  // The key has to be released before it can count as a new press; the down event queued below
  // would otherwise find it still held.
  world.input().QueueKeyUp(engine::Key::Back);
  world.Step(kFrame);
  bridge->isUpdateToQuit = true;
  world.input().QueueKeyDown(engine::Key::Back);
  world.Step(kFrame);
  // A second frame with the key still down must not ask again, so the press itself triggers the
  // request, not the held state.
  world.Step(kFrame);
  EXPECT_EQ(host.Count("onQuitGame"), 1u) << "once per press";
}

TEST(BridgeWithoutHost, RequestsAreSkippedAndQuitStillQuits) {
  engine::World world;
  engine::LogCapture log;
  AdsMgr* bridge = world.CreateObject("Bridge")->AddComponent<AdsMgr>();
  world.Step(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no host application"));
  // The first frame ends editor mode even with no host present. Actions are therefore filed and
  // left waiting, not run at once.
  EXPECT_FALSE(bridge->isEditor);
  EXPECT_EQ(bridge->channel, "");
  int closes = 0;
  bridge->RequestNativeInterstitialAd([&] { ++closes; });
  bridge->ShowToast("x");
  EXPECT_EQ(closes, 0) << "waits for a callback that no host will send";
  // Quitting is not handed over when there is nobody to take it, so the application still closes.
  bridge->Quit();
  EXPECT_TRUE(world.application().quitRequested());
}

// ---- helpers --------------------------------------------------------------------------------

TEST_F(BridgeTest, CorActionRunsAfterItsDelay) {
  Begin();
  int ran = 0;
  bridge->CorAction([&] { ++ran; }, 1.0f);
  // The two runs stop on either side of the 1 s delay, at 0.9 s and 1.1 s.
  RunSeconds(0.9f);
  EXPECT_EQ(ran, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(ran, 1);
}

TEST_F(BridgeTest, ClearEmptiesTheStore) {
  auto store = engine::KeyValueStore::OpenInMemory();
  // The world gets its own in-memory store, so clearing it touches no saved data outside this
  // test.
  world.SetStore(store.get());
  // One number and one text are saved, to show that clearing is not tied to a kind of value or to
  // a particular key.
  LocalSave::SetInt("PlayerGold", 5);
  LocalSave::SetString("levelID", "x");
  bridge->Clear();
  EXPECT_FALSE(LocalSave::HasKey("PlayerGold"));
  EXPECT_FALSE(LocalSave::HasKey("levelID"));
}

}  // namespace
}  // namespace game
