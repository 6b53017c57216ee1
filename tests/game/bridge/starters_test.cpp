#include "game/bridge/ad_manager.h"
#include "game/bridge/crash_reporter.h"
#include "game/bridge/register.h"
#include "game/bridge/usage_stats.h"

#include "bridge_test_support.h"
#include "engine/scene/scene_loader.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Outside any namespace and never inlined, so that the crash report's stack trace names it.
// The volatile store after the call keeps the optimiser from turning it into a tail call.
volatile int g_afterCrash = 0;
extern "C" __attribute__((noinline)) void LongshotBridgeTestCrashHere(int signo) {
  if (signo == SIGABRT) std::abort();
  std::raise(signo);
  g_afterCrash = 1;
}

namespace game {
namespace {

using engine::HostCall;
using engine::HostValue;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::BridgeTest;
using testing::TempFolder;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::filesystem::path> Reports(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(CrashReporter::kReportPrefix)) out.push_back(entry.path());
  return out;
}

// ---- AdManager ------------------------------------------------------------------------------

TEST_F(BridgeTest, AdManagerIsPersistentAndForwardsToTheBridge) {
  Begin();
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->gameObject()->name(), "AdManager");
  EXPECT_TRUE(ads->gameObject()->persistent());
  EXPECT_EQ(AdManager::Instance(), ads);

  ads->ShowInterstitialMain();
  ads->ShowInterstitialLevel(true);
  ads->ShowInterstitialOther();
  ads->ShowBanner();
  ads->CloseBanner();
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"showWaterFallInterstitialAd", {HostValue::Int(17)}},
                                        HostCall{"showWaterFallInterstitialAd", {HostValue::Int(17)}},
                                        HostCall{"showWaterFallInterstitialAd", {HostValue::Int(17)}},
                                        HostCall{"showWaterFallBannerAd", {HostValue::Int(1200)}},
                                        HostCall{"showWaterFallFloatIconAd", {HostValue::Int(1400)}},
                                        HostCall{"closeWaterFallBannerAd", {HostValue::Int(1200)}},
                                        HostCall{"closeWaterFallFloatIconAd", {HostValue::Int(1400)}}));
  for (const char* line : {"ShowInterstitialMain", "ShowInterstitialLevel", "ShowInterstitialOther", "ShowBanner"})
    EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
  EXPECT_EQ(bridge->onAdCloseDic.count(17), 1u);
}

TEST_F(BridgeTest, AdManagerTimedFlagAndRewardHooksAreOnlyKept) {
  AdManager* ads = AdManager::Instance();
  EXPECT_EQ(ads->adsKey, "ads");
  EXPECT_FLOAT_EQ(ads->maxTime, 60);
  ads->curTime = 12;
  ads->TimeAD(true);
  EXPECT_TRUE(ads->countTime);
  EXPECT_FLOAT_EQ(ads->curTime, 0);
  ads->TimeAD(false);
  EXPECT_FALSE(ads->countTime);
  EXPECT_FALSE(ads->IsReadyReward(true));
  int calls = 0;
  ads->ShowReward([&](std::string) { ++calls; }, [&] { ++calls; });
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ShowReward"));
  EXPECT_TRUE(ads->rewardDoneCallBack && ads->rewardCancelCallBack);
  EXPECT_EQ(calls, 0);
}

TEST(AdManagerAlone, WithoutABridgeLogsAndDoesNothing) {
  engine::World world;
  engine::LogCapture log;
  AdManager::Instance()->ShowBanner();
  AdManager::Instance()->ShowInterstitialMain();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AdManager.ShowBanner: no AdsMgr"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AdManager.ShowInterstitialMain: no AdsMgr"));
}

TEST(BridgeRegistration, SceneDataNamesEveryBridgeComponent) {
  RegisterBridgeComponents();
  for (const char* name : {"AdsMgr", "AdManager", "PauseRelay", "CrashReporterStarter"})
    EXPECT_TRUE(engine::ComponentRegistry::Known(name)) << name;
  engine::World world;
  ASSERT_TRUE(world.LoadSceneFromJson("Start", R"({ "objects": [ { "name": "Ads", "components": [
      { "type": "AdsMgr", "fields": { "isDemoAPK": true, "m_PatchAdParam10": 100010, "m_RewardVideoAdParam": 202 } } ] } ] })",
                                      "Start.json"));
  AdsMgr* bridge = AdsMgr::ins.get();
  ASSERT_NE(bridge, nullptr);
  EXPECT_TRUE(bridge->isDemoAPK);
  EXPECT_EQ(bridge->m_RewardVideoAdParam, 202);
  EXPECT_EQ(bridge->gameObject()->name(), "SDKManager");
}

// ---- pause relay ----------------------------------------------------------------------------

TEST(PauseRelay, RecordsPauseResumeAndQuitInTheUsageFile) {
  TempFolder folder;
  engine::World world;
  engine::ManualDateTime now(engine::FromLocal({2024, 3, 9, 14, 5, 30}));
  world.SetDateTimeSource(&now);
  world.application().SetPersistentDataPath(folder.path());
  PauseRelay* relay = world.CreateObject("Relay")->AddComponent<PauseRelay>();
  EXPECT_TRUE(relay->gameObject()->persistent());
  world.SendApplicationPause(true);
  now.Advance(std::chrono::seconds(90));
  world.SendApplicationPause(false);
  world.SendApplicationQuit();
  std::istringstream lines(ReadFile(folder.path() / UsageStats::kFileName));
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  EXPECT_THAT(got, ElementsAre("2024-03-09 14:05:30\tpause", "2024-03-09 14:07:00\tresume",
                               "2024-03-09 14:07:00\tquit"));
}

TEST(PauseRelay, WithoutADataFolderWarnsOnce) {
  engine::World world;
  engine::LogCapture log;
  world.CreateObject("Relay")->AddComponent<PauseRelay>();
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// ---- crash reporter -------------------------------------------------------------------------

TEST(CrashReporter, AppendsErrorLinesToTheReportFileWhileStarted) {
  TempFolder folder;
  ASSERT_TRUE(CrashReporter::Start("app-id-1", folder.path()));
  EXPECT_FALSE(CrashReporter::Start("app-id-2", folder.path())) << "started once";
  engine::log::Error("first error {0}", 1);
  engine::log::Warning("a warning");
  engine::log::Info("an ordinary line");
  engine::log::Error("second error");
  CrashReporter::Stop();
  engine::log::Error("after stop");
  const std::string text = ReadFile(folder.path() / CrashReporter::kErrorLogName);
  std::istringstream lines(text);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line.substr(line.find(' ', 11) + 1));
  EXPECT_THAT(got, ElementsAre("first error 1", "second error"));
  EXPECT_EQ(text.find("app-id"), std::string::npos);
  EXPECT_FALSE(CrashReporter::started());
}

TEST(CrashReporter, RefusesToStartWithoutAFolder) {
  engine::LogCapture log;
  EXPECT_FALSE(CrashReporter::Start("id", {}));
  EXPECT_FALSE(CrashReporter::started());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no data folder"));
}

TEST(CrashReporter, StarterStartsItOnceAndRemovesItself) {
  TempFolder folder;
  engine::World world;
  world.application().SetPersistentDataPath(folder.path());
  engine::SceneObject* holder = world.CreateObject("Start");
  holder->AddComponent<CrashReporterStarter>();
  EXPECT_TRUE(CrashReporter::started());
  EXPECT_EQ(CrashReporter::folder(), folder.path());
  holder->AddComponent<CrashReporterStarter>();  // a second starter leaves it as it is
  world.Step(0.1f);
  EXPECT_EQ(holder->GetComponent<CrashReporterStarter>(), nullptr);
  CrashReporter::Stop();
}

TEST(CrashReporter, WritesAReportWithAStackTraceWhenTheProcessCrashes) {
  struct Case {
    int signo;
    const char* name;
  };
  for (const Case c : {Case{SIGSEGV, "SIGSEGV"}, Case{SIGABRT, "SIGABRT"}, Case{SIGFPE, "SIGFPE"}}) {
    TempFolder folder;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!CrashReporter::Start("crash-test", folder.path())) _exit(3);
      LongshotBridgeTestCrashHere(c.signo);
      _exit(4);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.name << ": exit status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signo) << "the signal still ends the process";
    const auto reports = Reports(folder.path());
    ASSERT_EQ(reports.size(), 1u) << c.name;
    const std::string report = ReadFile(reports[0]);
    EXPECT_THAT(report, HasSubstr(std::string("(") + c.name + ")"));
    EXPECT_THAT(report, HasSubstr("Stack trace"));
    EXPECT_THAT(report, HasSubstr("LongshotBridgeTestCrashHere"));
    EXPECT_EQ(report.find("crash-test"), std::string::npos) << "the app id is not written";
  }
}

}  // namespace
}  // namespace game
