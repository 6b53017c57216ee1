/*
 * Covers what runs beside the bridge: the advert front end, the registration of components for
 * scene data, the usage file and the crash reporter. The crash tests need a process that dies, so
 * CrashChild() forks, starts the reporter in the child and crashes there, while WaitWithin()
 * limits how long the parent waits. The parent then judges the wait status and the report that the
 * child left in their common temporary folder. The reporter is process-wide state, so a test that
 * starts it in the test process itself also stops it.
 */
#include "game/bridge/ad_manager.h"
#include "game/bridge/crash_reporter.h"
#include "game/bridge/dw_library.h"
#include "game/bridge/register.h"
#include "game/bridge/usage_stats.h"

#include "bridge_test_support.h"
#include "engine/scene/scene_loader.h"

#include <gmock/gmock.h>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

// Outside any namespace and never inlined, so that the crash report's stack trace names it.
// The volatile store after the call keeps the optimiser from turning it into a tail call.
volatile int g_afterCrash = 0;
// SIGABRT comes from a real std::abort(); the others are raised, which needs no faulting
// instruction. C linkage keeps the symbol unmangled for the search in the report.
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

// A file that cannot be opened reads as empty text, so the content checks of the caller fail
// instead of this function.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The prefix keeps other files in the folder, such as the error log, out of the count. Directory
// order is unspecified, so callers first assert that there is exactly one report before using the
// first.
std::vector<std::filesystem::path> Reports(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(CrashReporter::kReportPrefix)) out.push_back(entry.path());
  return out;
}

// ---- AdManager ------------------------------------------------------------------------------

TEST_F(BridgeTest, AdManagerIsPersistentAndForwardsToTheBridge) {
  // Begin() also clears the recorded calls, so the list below holds just what AdManager caused.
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
  // All three interstitial methods lead to advert 17, and the banner methods each make two host
  // calls, 1200 and then 1400. ElementsAre compares the whole list in order, so an extra or
  // swapped call fails too.
  EXPECT_THAT(host.calls(), ElementsAre(HostCall{"showWaterFallInterstitialAd", {HostValue::Int(17)}},
                                        HostCall{"showWaterFallInterstitialAd", {HostValue::Int(17)}},
                                        HostCall{"showWaterFallInterstitialAd", {HostValue::Int(17)}},
                                        HostCall{"showWaterFallBannerAd", {HostValue::Int(1200)}},
                                        HostCall{"showWaterFallFloatIconAd", {HostValue::Int(1400)}},
                                        HostCall{"closeWaterFallBannerAd", {HostValue::Int(1200)}},
                                        HostCall{"closeWaterFallFloatIconAd", {HostValue::Int(1400)}}));
  for (const char* line : {"ShowInterstitialMain", "ShowInterstitialLevel", "ShowInterstitialOther", "ShowBanner"})
    EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
  // Three requests under the same key leave a single entry.
  EXPECT_EQ(bridge->onAdCloseDic.count(17), 1u);
}

TEST_F(BridgeTest, AdManagerTimedFlagAndRewardHooksAreOnlyKept) {
  AdManager* ads = AdManager::Instance();
  EXPECT_EQ(ads->adsKey, "ads");
  EXPECT_FLOAT_EQ(ads->maxTime, 60);
  // Any value but 0 will do; it makes the reset by TimeAD(true) visible.
  ads->curTime = 12;
  ads->TimeAD(true);
  EXPECT_TRUE(ads->countTime);
  EXPECT_FLOAT_EQ(ads->curTime, 0);
  ads->TimeAD(false);
  EXPECT_FALSE(ads->countTime);
  EXPECT_FALSE(ads->IsReadyReward(true));
  int calls = 0;
  // Both hooks share one counter, which must stay at 0: they are stored and not run.
  ads->ShowReward([&](std::string) { ++calls; }, [&] { ++calls; });
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ShowReward"));
  EXPECT_TRUE(ads->rewardDoneCallBack && ads->rewardCancelCallBack);
  EXPECT_EQ(calls, 0);
}

TEST(AdManagerAlone, WithoutABridgeLogsAndDoesNothing) {
  engine::World world;
  engine::LogCapture log;
  // No object was created for it here; Instance() supplies the manager by itself, so only the
  // bridge is absent.
  AdManager::Instance()->ShowBanner();
  AdManager::Instance()->ShowInterstitialMain();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AdManager.ShowBanner: no AdsMgr"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AdManager.ShowInterstitialMain: no AdsMgr"));
}

TEST(BridgeRegistration, SceneDataNamesEveryBridgeComponent) {
  // The scene loader finds component types by name, so this has to come before the scene is
  // loaded.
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
  // The scene calls the object "Ads", but the bridge renames it, because host callbacks are sent
  // to an object called "SDKManager".
  EXPECT_EQ(bridge->gameObject()->name(), "SDKManager");
}

// ---- pause relay ----------------------------------------------------------------------------

TEST(PauseRelay, RecordsPauseResumeAndQuitInTheUsageFile) {
  TempFolder folder;
  engine::World world;
  // The clock is set from local time and the file is written in local time, so the expected lines
  // hold in any time zone. The 90 s step takes 14:05:30 to 14:07:00, which resume and quit then
  // share.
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
  // Two events could not be recorded, but only the first may warn.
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
  // Cuts off the time stamp. Index 11 lies just past a ten-character date and its space, so the
  // search finds the space after the time, and the message starts one further on. If there is no
  // such space, npos + 1 wraps to 0 and the whole line is kept, which fails the comparison.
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
  // Checked before any frame has run: adding the component is enough to start the reporter.
  EXPECT_TRUE(CrashReporter::started());
  EXPECT_EQ(CrashReporter::folder(), folder.path());
  holder->AddComponent<CrashReporterStarter>();  // a second starter leaves it as it is
  // The starters are gone after a frame; both were on this object, so finding none covers the
  // second as well.
  world.Step(0.1f);
  EXPECT_EQ(holder->GetComponent<CrashReporterStarter>(), nullptr);
  // Leaving the reporter started would make Start() return false in later tests.
  CrashReporter::Stop();
}

// Waits for a child at most `ms`; a child still running then is killed and reported as hung.
std::optional<int> WaitWithin(pid_t child, int ms) {
  // A pidfd becomes readable when its process ends, which gives poll() a timed wait that waitpid()
  // does not offer. If no descriptor is available, the plain waitpid() below waits for as long as
  // the child runs.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (pidfd >= 0) {
    pollfd ready{pidfd, POLLIN, 0};
    const int n = poll(&ready, 1, ms);
    close(pidfd);
    // Zero from poll() means the time ran out. SIGKILL cannot be caught, so it ends even a child
    // stuck inside its signal handler, and the waitpid() after it keeps a zombie from staying
    // behind.
    if (n == 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return std::nullopt;
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  // This is the raw wait status, not an exit code; callers decode it with WIFSIGNALED and
  // WTERMSIG.
  return status;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Being volatile, it has to be read on every call, so the compiler cannot assume that the
// recursion never ends.
volatile bool g_keepRecursing = true;
__attribute__((noinline)) int OverflowTheStack(int depth) {
  // The volatile array is read again after the recursive call, so each level must keep its own
  // frame and the call cannot become a jump. With at least 512 bytes a level, an 8 MiB stack is
  // used up within 16384 calls.
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  return (g_keepRecursing ? OverflowTheStack(depth + 1) : 0) + frame[0];
}

void FreeTwice() {
  // The pointer itself is volatile, so each free() loads it anew and the compiler cannot tell that
  // both get the same block. The C library notices the second free and aborts.
  char* volatile block = static_cast<char*>(std::malloc(64));
  std::free(block);
  std::free(block);
}

// Crashes inside the allocator while it holds its lock: a chunk too large for the per-thread
// cache is freed, its list pointers overwritten, and the next allocation walks into them. With
// a second thread started once, the allocator locks, so a handler that allocates waits forever.
void CrashInsideTheAllocator() {
  std::thread([] {}).join();
  // Through volatile function pointers: an optimiser may otherwise drop the unused allocations
  // and the write into freed memory, and nothing would crash.
  static void* (*volatile allocate)(std::size_t) = std::malloc;
  static void (*volatile release)(void*) = std::free;
  static void* (*volatile fill)(void*, int, std::size_t) = std::memset;
  void* freed = allocate(4000);
  // Keeps the freed chunk from merging with the unused end of the heap, where it would not go on a
  // free list.
  void* guard = allocate(4000);
  release(freed);
  // In a 64-bit glibc the first 16 bytes of a freed chunk are its two list pointers.
  fill(freed, 0x41, 16);
  // The request is larger than the freed chunk, so the allocator cannot simply hand that one back
  // and has to go through the list with the broken pointers.
  void* next = allocate(5000);
  (void)guard;
  (void)next;
}

// Runs `crash` in a child process with the reporter started; its exit status, or nullopt when it
// still ran after `ms`.
std::optional<int> CrashChild(const TempFolder& folder, const std::function<void()>& crash, int ms,
                              std::chrono::milliseconds traceLimit = std::chrono::milliseconds(1200)) {
  // Empties the output buffers before the fork, so the child holds no copy of pending text that it
  // could print a second time.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    CrashReporter::SetReadableTraceTimeLimit(traceLimit);
    // The two exit codes tell failures apart in the raw status that the tests print: 768 (3 * 256)
    // means the reporter did not start, 1024 (4 * 256) that the crash function returned. _exit()
    // also skips the exit handlers that the child inherited from the test program.
    if (!CrashReporter::Start("crash-test", folder.path())) _exit(3);
    crash();
    _exit(4);  // not reached
  }
  return WaitWithin(child, ms);
}

// Knows just the signals these tests use; for another the "?" would make the report check fail.
const char* SignalText(int signo) {
  switch (signo) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
  }
  return "?";
}

TEST(CrashReporter, EveryCrashEndsTheProcessWithinTwoSecondsWithAReport) {
  struct Case {
    const char* name;
    std::function<void()> crash;
    // Corrupted heap lists may end either way: the allocator notices and aborts, or it follows a
    // bad pointer and faults.
    std::vector<int> signals;  // the ones the crash may end with
    bool heap;                 // heap corruption, which the address sanitiser reports itself
  };
  // The stack overflow also tests where the handler runs: the normal stack has no room left, so a
  // report can only come from a handler on an alternate signal stack.
  const Case cases[] = {
      // The address comes through a volatile so the optimiser cannot see (and refuse) the bad write.
      {"segfault", [] { volatile std::uintptr_t address = 16; *reinterpret_cast<volatile int*>(address) = 1; }, {SIGSEGV}, false},
      {"stack overflow", [] { OverflowTheStack(0); }, {SIGSEGV}, false},
      {"double free", [] { FreeTwice(); }, {SIGABRT}, true},
      {"crash inside the allocator", [] { CrashInsideTheAllocator(); }, {SIGSEGV, SIGABRT}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // The default limit for the readable trace is 1200 ms, which leaves 800 ms for the rest of the
    // report and for ending the process.
    const std::optional<int> status = CrashChild(folder, c.crash, 2000);
    ASSERT_TRUE(status.has_value()) << "the crashed process still ran after 2 s";
    if (kAddressSanitizer && c.heap) continue;  // the sanitiser reported it and ended the process
    // Writing the report must not turn the crash into an ordinary exit; the parent has to see
    // death by the original signal.
    ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << *status;
    const int signo = WTERMSIG(*status);
    EXPECT_THAT(c.signals, ::testing::Contains(signo)) << "the signal still ends the process";
    const auto reports = Reports(folder.path());
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = ReadFile(reports[0]);
    EXPECT_THAT(report, HasSubstr("signal: " + std::to_string(signo) + " (" + SignalText(signo) + ")"));
    EXPECT_THAT(report, ::testing::ContainsRegex(
                            "time: 20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9] UTC"));
    // At least one address must follow the heading, so a heading with an empty stack does not
    // pass.
    EXPECT_THAT(report, ::testing::ContainsRegex("raw stack[^\n]*\n  0x[0-9a-f]+\n"));
    EXPECT_EQ(report.find("crash-test"), std::string::npos) << "the app id is not written";
  }
}

// Given the time, the readable stack trace names the function that crashed.
TEST(CrashReporter, TheReadableStackTraceNamesTheCrashingFunction) {
  for (int signo : {SIGSEGV, SIGABRT, SIGFPE}) {
    SCOPED_TRACE(SignalText(signo));
    TempFolder folder;
    // Allows 20 s for the readable trace in place of 1.2 s, and 30 s in all, so that slow symbol
    // reading does not cut off the name being looked for.
    const std::optional<int> status =
        CrashChild(folder, [signo] { LongshotBridgeTestCrashHere(signo); }, 30'000, std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << *status;
    EXPECT_EQ(WTERMSIG(*status), signo) << "the signal still ends the process";
    const auto reports = Reports(folder.path());
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = ReadFile(reports[0]);
    EXPECT_THAT(report, HasSubstr(std::string("(") + SignalText(signo) + ")"));
    EXPECT_THAT(report, HasSubstr("Stack trace"));
    EXPECT_THAT(report, HasSubstr("LongshotBridgeTestCrashHere"));
  }
}

// Where libdw cannot be opened, the report still holds the raw stack and the memory map, and
// says in one line what the readable trace needs, instead of the copy stopping mid-report.
TEST(CrashReporter, WithoutLibdwTheReportSaysWhatTheReadableTraceNeeds) {
  TempFolder folder;
  const std::optional<int> status = CrashChild(
      folder,
      [] {
        // Runs in the child, so the parent and later tests keep the real library name. It comes
        // after Start(), so the test relies on the library being opened no earlier than the crash.
        DwLibrary::UseSonameForTests("liblongshot-no-such-dw.so.1");
        LongshotBridgeTestCrashHere(SIGSEGV);
      },
      30'000, std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value());
  ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << *status;
  EXPECT_EQ(WTERMSIG(*status), SIGSEGV);
  const auto reports = Reports(folder.path());
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = ReadFile(reports[0]);
  EXPECT_THAT(report, ::testing::ContainsRegex("raw stack[^\n]*\n  0x[0-9a-f]+\n"));
  EXPECT_THAT(report, HasSubstr("memory map:"));
  // [^\n]* holds the match to one line, and the closing $ requires that nothing follows it in the
  // report.
  EXPECT_THAT(report, ::testing::ContainsRegex(
                          "\n\\(no readable stack trace: it needs libdw, [^\n]*liblongshot-no-such-dw\\.so\\.1[^\n]*\\)\n$"))
      << "one line, at the end, naming what could not be opened";
  EXPECT_EQ(report.find("Stack trace"), std::string::npos);
  EXPECT_EQ(report.find("time allowed"), std::string::npos) << "the copy ended by itself";
}

}  // namespace
}  // namespace game
