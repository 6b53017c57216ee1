/*
 * Runs the bridge against a simulated host that answers advert calls after a set delay, in world
 * time rather than real time. Play() sets up the host, the bridge and the first frame; a test then
 * makes requests, moves time on with RunSeconds() and reads the outcome from its counters, the
 * bridge's flags and the captured log. The DesktopHost tests instead go through the process-wide
 * current host and the real environment, and set the host back to null when done.
 */
#include "game/bridge/simulated_host.h"

#include "bridge_test_support.h"
#include "engine/host/host_callbacks.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace game {
namespace {

using engine::LogLevel;
using Mode = SimulatedHost::Mode;

// A bridge on a simulated host, driven frame by frame.
class SimulatedPlay : public ::testing::Test {
 protected:
  // The host has to be current before the step, because the bridge asks for its channel in its
  // first frame.
  void Play(Mode mode, std::string channel = "desktop") {
    host = std::make_unique<SimulatedHost>(SimulatedHost::Options{mode, std::move(channel), kDelay});
    scoped = std::make_unique<engine::ScopedHost>(host.get());
    bridge = world.CreateObject("Bridge")->AddComponent<AdsMgr>();
    world.Step(kFrame);
  }
  void RunSeconds(float seconds) {
    // The small margin absorbs rounding in the repeated additions. For 0.4 s it gives 8 frames of
    // 0.05 s; without it a sum just under 0.4 could add a ninth.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
  }
  // Uninstalls the host while both it and the world still exist.
  void TearDown() override { scoped.reset(); }

  static constexpr float kFrame = 0.05f;
  static constexpr float kDelay = 0.5f;
  // Declared first, so it is destroyed last and captures what the world and the host log
  // throughout their lives.
  engine::LogCapture log;
  engine::World world;
  std::unique_ptr<SimulatedHost> host;
  std::unique_ptr<engine::ScopedHost> scoped;
  AdsMgr* bridge = nullptr;
};

TEST_F(SimulatedPlay, FillShowsCompletesAndClosesTheRewardedVideo) {
  Play(Mode::Fill);
  int rewards = 0;
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  EXPECT_TRUE(log.Contains(LogLevel::Info, "simulated host: showWaterFallRewardAd(101)"));
  // Counted from the request: nothing is shown at 0.4 s, the advert is up by 0.6 s, one delay of
  // 0.5 s having passed, and the reward and the close have come by 1.1 s, after a second delay.
  RunSeconds(kDelay - 0.1f);
  EXPECT_FALSE(log.Contains("QZorvel_onAdShow:"));
  RunSeconds(0.2f);
  EXPECT_TRUE(log.Contains("QZorvel_onAdShow:{\"msg\":\"\",\"param\":\"101\",\"type\":\"RewardVideo\"}"));
  EXPECT_EQ(rewards, 0) << "shown, not yet completed";
  RunSeconds(kDelay);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(bridge->isRequestAble);
  EXPECT_TRUE(log.Contains("QZorvel_onAdClose:"));
  RunSeconds(2);
  EXPECT_EQ(rewards, 1) << "one completion per request";
  EXPECT_EQ(engine::PendingHostCallbacks(world), 0u);
}

TEST_F(SimulatedPlay, FillClosesInterstitialsAndClosesBannersOnlyWhenAsked) {
  Play(Mode::Fill);
  int closed = 0;
  bridge->RequestNativeInterstitialAd2([&] { ++closed; });
  // One delay until the advert shows, another until it closes, and a margin of two frames.
  RunSeconds(2 * kDelay + 0.1f);
  EXPECT_EQ(closed, 1);
  // Drops the interstitial's own show and close lines, which would otherwise satisfy or spoil the
  // banner checks below.
  log.Clear();
  bridge->ShowBanner(1200);
  RunSeconds(3);
  EXPECT_TRUE(log.Contains("QZorvel_onAdShow:"));
  EXPECT_FALSE(log.Contains("QZorvel_onAdClose:")) << "a banner stays up";
  bridge->CloseBanner(1200);
  // The second call comes in the same frame, before the first has been answered, and still must
  // not add a close callback.
  bridge->CloseBanner(1200);
  RunSeconds(kDelay + 0.1f);
  std::size_t closes = 0;
  for (const auto& e : log.Entries()) closes += e.text.starts_with("QZorvel_onAdClose:");
  EXPECT_EQ(closes, 1u) << "closing what is not up answers nothing";
  EXPECT_EQ(closed, 1);
}

TEST_F(SimulatedPlay, FailReportsEveryAdvertAsFailed) {
  Play(Mode::Fail);
  int rewards = 0, closed = 0;
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  bridge->RequestNativeInterstitialAd([&] { ++closed; });
  // A failure takes a single delay, as there is no show to wait for first.
  RunSeconds(kDelay + 0.1f);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closed, 1) << "an interstitial's close action also runs on failure";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "simulated host: showToast(\"暂无广告资源\")"));
  EXPECT_TRUE(log.Contains("no fill (simulated)"));
  EXPECT_FALSE(bridge->isRequestAble);
  // The failure leaves requests blocked at 0.6 s; the cooldown has to run out within these further
  // 10 s.
  RunSeconds(10);
  EXPECT_TRUE(bridge->isRequestAble) << "the cooldown frees requests";
}

TEST_F(SimulatedPlay, NoneNeverAnswers) {
  Play(Mode::None);
  int rewards = 0, closed = 0;
  bridge->RequestRewardVideoAd([&] { ++rewards; });
  bridge->RequestNativeInterstitialAd([&] { ++closed; });
  bridge->ShowBanner(1200);
  RunSeconds(5);
  EXPECT_EQ(rewards + closed, 0);
  // The prefix alone is searched for, so a show, a close or a failure callback would each be
  // caught.
  EXPECT_FALSE(log.Contains("QZorvel_"));
  EXPECT_TRUE(log.Contains("simulated host: showWaterFallInterstitialAd(16)")) << "calls are still logged";
  EXPECT_FALSE(bridge->isRequestAble);
}

TEST_F(SimulatedPlay, AnswersTheChannelAndHidesTheOpenId) {
  ::setenv("LONGSHOT_BANNER_OPEN_ID", "24680", 1);
  // The open id is needed only during Play(), since the banner is set up with it in the first
  // frame. It is unset again before the checks so that later tests do not inherit it.
  Play(Mode::Fill, "xiaomi");
  ::unsetenv("LONGSHOT_BANNER_OPEN_ID");
  EXPECT_EQ(bridge->channel, "xiaomi");
  EXPECT_TRUE(log.Contains("simulated host: getChannel()"));
  EXPECT_TRUE(log.Contains("simulated host: initWaterFallBannerAd(\"Banner1\", <hidden>, 1200, -1)"));
  EXPECT_FALSE(log.Contains("24680"));
}

TEST_F(SimulatedPlay, DefaultChannelIsNotXiaomi) {
  Play(Mode::Fill);
  EXPECT_EQ(SimulatedHost::Options{}.channel, "desktop");
  EXPECT_EQ(bridge->channel, "desktop");
  // The banner setup seen on the "xiaomi" channel must not happen on the default one.
  EXPECT_FALSE(log.Contains("initWaterFall"));
}

TEST_F(SimulatedPlay, QuittingThroughTheHostEndsTheApp) {
  Play(Mode::Fill);
  bridge->Quit();
  EXPECT_TRUE(log.Contains("simulated host: onQuitGame()"));
  EXPECT_TRUE(world.application().quitRequested());
}

TEST(DesktopHost, InstallsForEachModeAndRefusesOthers) {
  engine::LogCapture log;
  struct Case {
    std::string mode;
    bool ok;
    Mode expected;
  };
  // An empty mode means fill, and matching is case-sensitive, so "FILL" is refused.
  const Case cases[] = {{"", true, Mode::Fill},   {"fill", true, Mode::Fill}, {"fail", true, Mode::Fail},
                        {"none", true, Mode::None}, {"FILL", false, {}},        {"full", false, {}}};
  for (const Case& c : cases) {
    // Without this, a refused mode would find the host left by the row before and the null check
    // would fail.
    engine::SetCurrentHost(nullptr);
    EXPECT_EQ(InstallDesktopHost(c.mode), c.ok) << c.mode;
    auto* installed = dynamic_cast<SimulatedHost*>(engine::CurrentHost());
    if (!c.ok) {
      EXPECT_EQ(installed, nullptr) << c.mode;
      continue;
    }
    ASSERT_NE(installed, nullptr) << c.mode;
    EXPECT_EQ(installed->options().mode, c.expected) << c.mode;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "--ads full"));
  engine::SetCurrentHost(nullptr);
}

TEST(DesktopHost, TakesChannelAndDelayFromTheEnvironment) {
  ::setenv("LONGSHOT_HOST_CHANNEL", "xiaomi", 1);
  ::setenv("LONGSHOT_ADS_DELAY", "0.25", 1);
  ASSERT_TRUE(InstallDesktopHost("fill"));
  auto* installed = dynamic_cast<SimulatedHost*>(engine::CurrentHost());
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(installed->options().channel, "xiaomi");
  EXPECT_FLOAT_EQ(installed->options().delaySeconds, 0.25f);
  // A negative number, a word, a trailing unit and "nan" are all refused. The last needs its own
  // care, because the standard float parsers accept it as a number.
  for (const char* bad : {"-1", "soon", "1s", "nan"}) {
    ::setenv("LONGSHOT_ADS_DELAY", bad, 1);
    EXPECT_FALSE(InstallDesktopHost("fill")) << bad;
  }
  ::unsetenv("LONGSHOT_HOST_CHANNEL");
  ::unsetenv("LONGSHOT_ADS_DELAY");
  engine::SetCurrentHost(nullptr);
}

TEST(DesktopHost, OptionDescribesTheModes) {
  const engine::ExtraOption option = DesktopHostOption();
  EXPECT_EQ(option.name, "ads");
  EXPECT_EQ(option.valueHint, "fill|fail|none");
  EXPECT_FALSE(option.help.empty());
}

}  // namespace
}  // namespace game
