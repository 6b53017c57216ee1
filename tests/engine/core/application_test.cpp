/*
 * Checks how a locale string becomes a SystemLanguage, that enum values keep their names and
 * numbers, and how Application records settings and requests. The environment cases run under a
 * fixture that clears the locale variables first, so the machine's own settings can't leak in. The
 * Application cases share one pattern: setters change what the getters report, while the Take
 * calls hand over the pending requests and leave none behind.
 */
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(SystemLanguage, FromLocale) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // The rows cover both separators, mixed case, and the suffixes after '.' and '@', which don't
  // affect the result. For Chinese, the region or script picks the variant: CN, SG and Hans give
  // Simplified, while TW, HK and Hant give Traditional. A bare "zh" stays the general Chinese. A
  // language with no row of its own, such as "nl_NL", falls back to English, as does an empty
  // string.
  const Case cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"zh.UTF-8", SystemLanguage::Chinese},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en_GB@euro", SystemLanguage::English},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"fr_FR.UTF-8", SystemLanguage::French},
      {"de_DE@euro", SystemLanguage::German},
      {"es_ES", SystemLanguage::Spanish},
      {"it_IT", SystemLanguage::Italian},
      {"pt_BR", SystemLanguage::Portuguese},
      {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"ar_EG", SystemLanguage::Arabic},
      {"ZH_cn", SystemLanguage::ChineseSimplified},
      {"nl_NL", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"", SystemLanguage::English},
      {"zhx_CN", SystemLanguage::English},  // not Chinese: the language part must be exactly "zh"
  };
  for (const Case& c : cases)
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected)
        << "'" << c.locale << "' gave " << EnumToName(SystemLanguageFromLocale(c.locale));
}

TEST(SystemLanguage, NamesAndNumbers) {
  EXPECT_EQ(EnumToName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(EnumFromName<SystemLanguage>("ChineseTraditional"), SystemLanguage::ChineseTraditional);
  // A name that matches no enumerator yields an empty optional, not a default value.
  EXPECT_EQ(EnumFromName<SystemLanguage>("Klingon"), std::nullopt);
  // The language table and its messages carry these numbers.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(EnumToName(InternetReachability::ReachableViaCarrierDataNetwork), "ReachableViaCarrierDataNetwork");
  EXPECT_EQ(EnumToName(RuntimePlatform::IPhonePlayer), "IPhonePlayer");
}

// Sets locale variables for one test and restores them.
class LocaleEnvironment : public ::testing::Test {
 protected:
  // The index into this array also indexes saved_ and had_, so the three must keep the same length
  // and order.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      // Remembers whether the variable existed at all, because an empty value and an unset one
      // must be restored differently.
      had_[i] = value != nullptr;
      // The text is copied before unsetenv, since the pointer from getenv may not stay valid once
      // the environment changes.
      if (value) saved_[i] = value;
      unsetenv(kNames[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      if (had_[i])
        setenv(kNames[i], saved_[i].c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }

 private:
  std::string saved_[3];
  bool had_[3] = {};
};

TEST_F(LocaleEnvironment, DefaultLanguageComesFromTheEnvironment) {
  // SetUp has unset the three variables, so this is the fallback with no locale at all. Each
  // Application below is a fresh one, built after the environment changed.
  EXPECT_EQ(Application().systemLanguage(), SystemLanguage::English);
  setenv("LANG", "zh_TW.UTF-8", 1);
  EXPECT_EQ(Application().systemLanguage(), SystemLanguage::ChineseTraditional);
  setenv("LC_ALL", "ja_JP.UTF-8", 1);  // LC_ALL overrides LANG
  EXPECT_EQ(Application().systemLanguage(), SystemLanguage::Japanese);
  setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(Application().systemLanguage(), SystemLanguage::ChineseTraditional);
}

TEST(Application, Defaults) {
  Application app;
  EXPECT_EQ(app.screenWidth(), 1080);
  EXPECT_EQ(app.screenHeight(), 1920);
  EXPECT_FALSE(app.fullScreen());
  EXPECT_EQ(app.targetFrameRate(), 60);
  EXPECT_FALSE(app.neverSleep());
  EXPECT_EQ(app.internetReachability(), InternetReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(app.platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(app.quitRequested());
  EXPECT_TRUE(app.TakeScreenshotRequests().empty());
  EXPECT_FALSE(app.TakeResolutionRequest().has_value());
}

// A bad side rejects the whole pair: after (0, 500) the height is still 1280, not 500. The two
// refused calls log one warning apiece, which gives the count of 2.
TEST(Application, ScreenSizeRejectsNonPositiveSides) {
  LogCapture capture;
  Application app;
  app.SetScreenSize(720, 1280);
  app.SetScreenSize(0, 500);
  app.SetScreenSize(500, -1);
  EXPECT_EQ(app.screenWidth(), 720);
  EXPECT_EQ(app.screenHeight(), 1280);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

TEST(Application, ResolutionRequestSetsSizeAndIsTakenOnce) {
  Application app;
  // A size different from the one requested next, so the checks below prove that SetResolution
  // itself replaced it.
  app.SetScreenSize(1440, 2560);
  app.SetResolution(1080, 1920, true);
  EXPECT_EQ(app.screenWidth(), 1080);
  EXPECT_EQ(app.screenHeight(), 1920);
  EXPECT_TRUE(app.fullScreen());
  EXPECT_EQ(app.TakeResolutionRequest(), (Application::ResolutionRequest{1080, 1920, true}));
  EXPECT_FALSE(app.TakeResolutionRequest().has_value());
}

TEST(Application, ScreenshotRequestsAreLoggedQueuedAndTaken) {
  LogCapture capture;
  Application app;
  app.RequestScreenshot("Text", 3);
  app.RequestScreenshot("second.png");
  // A factor of 0 is still queued, but comes back as 1, as checked on requests[2] below.
  app.RequestScreenshot("tiny", 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "screenshot requested: Text x3"));
  EXPECT_TRUE(capture.Contains("screenshot requested: second.png x1"));
  // Taking moves the whole queue out in request order, so the second take at the end finds it
  // empty.
  const auto requests = app.TakeScreenshotRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0], (Application::ScreenshotRequest{"Text", 3}));
  EXPECT_EQ(requests[1], (Application::ScreenshotRequest{"second.png", 1}));
  EXPECT_EQ(requests[2].superSize, 1);
  EXPECT_TRUE(app.TakeScreenshotRequests().empty());
}

TEST(Application, QuitAndFactsAreRecorded) {
  Application app;
  app.Quit();
  app.SetInternetReachability(InternetReachability::NotReachable);
  app.SetPersistentDataPath("/tmp/longshot");
  app.SetDpi(420.0f);
  EXPECT_TRUE(app.quitRequested());
  EXPECT_EQ(app.internetReachability(), InternetReachability::NotReachable);
  EXPECT_EQ(app.persistentDataPath(), std::filesystem::path("/tmp/longshot"));
  EXPECT_EQ(app.dpi(), 420.0f);
}

}  // namespace
}  // namespace engine
