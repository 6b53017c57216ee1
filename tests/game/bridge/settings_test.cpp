/*
 * Checks that BridgeSettings::Load settles each setting separately, taking the environment first,
 * then the JSON file in the data folder, then the default. A value it refuses must cause a warning
 * that does not quote the value. The environment comes in as a lookup function, so nothing here
 * changes the real one.
 */
#include "game/bridge/bridge_settings.h"

#include "bridge_test_support.h"

#include <fstream>
#include <map>

namespace game {
namespace {

using engine::LogLevel;
using testing::TempFolder;

struct SettingsCase {
  std::string name;
  std::map<std::string, std::string> environment;
  // With nullopt no file is written at all, which is a quiet case, unlike a file that is there but
  // malformed.
  std::optional<std::string> file;  // contents of bridge_settings.json
  std::string bannerOpenId;
  std::string crashAppId;
  bool warns;
};

TEST(BridgeSettings, EnvironmentThenFileThenDefaults) {
  // Falling back works per key: with 1234 refused from the environment, the file's 22222 is used
  // and a warning remains. An app id set to empty text counts as a bad value, not as unset, so it
  // warns. Key names are case-sensitive, which makes "bannerOpenID" an unknown key that leaves the
  // default 10000 in place.
  const SettingsCase cases[] = {
      {"defaults", {}, std::nullopt, "10000", "longshot-desktop", false},
      {"environment", {{"LONGSHOT_BANNER_OPEN_ID", "11111"}, {"LONGSHOT_CRASH_APP_ID", "env-app"}},
       R"({"bannerOpenId":"22222","crashAppId":"file-app"})", "11111", "env-app", false},
      {"file", {}, R"({"bannerOpenId":"22222","crashAppId":"file-app"})", "22222", "file-app", false},
      {"file, one key", {}, R"({"crashAppId":"file-app"})", "10000", "file-app", false},
      {"bad environment open id falls to the file", {{"LONGSHOT_BANNER_OPEN_ID", "1234"}},
       R"({"bannerOpenId":"22222"})", "22222", "longshot-desktop", true},
      {"bad open ids everywhere", {{"LONGSHOT_BANNER_OPEN_ID", "12a45"}}, R"({"bannerOpenId":"123456"})", "10000",
       "longshot-desktop", true},
      {"open id not text", {}, R"({"bannerOpenId":12345})", "10000", "longshot-desktop", true},
      {"empty app id", {{"LONGSHOT_CRASH_APP_ID", ""}}, std::nullopt, "10000", "longshot-desktop", true},
      {"malformed file", {}, R"({"bannerOpenId":)", "10000", "longshot-desktop", true},
      {"not an object", {}, R"(["22222"])", "10000", "longshot-desktop", true},
      {"unknown key", {}, R"({"bannerOpenID":"22222"})", "10000", "longshot-desktop", true},
  };
  for (const SettingsCase& c : cases) {
    // A new folder and log capture for each row keep one row's file and warnings out of the next.
    TempFolder folder;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    if (c.file) std::ofstream(folder.path() / BridgeSettings::kFileName) << *c.file;
    engine::LogCapture log;
    auto env = [&](std::string_view name) -> std::optional<std::string> {
      auto it = c.environment.find(std::string(name));
      if (it == c.environment.end()) return std::nullopt;
      return it->second;
    };
    const BridgeSettings settings = BridgeSettings::Load(folder.path(), env);
    EXPECT_EQ(settings.bannerOpenId, c.bannerOpenId) << c.name;
    EXPECT_EQ(settings.crashAppId, c.crashAppId) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns) << c.name;
    // Every row is searched for all of these values, whether they were accepted or refused.
    for (const char* secret : {"11111", "22222", "12a45", "123456", "env-app", "file-app"})
      EXPECT_FALSE(log.Contains(secret)) << c.name << ": a setting's value was logged";
  }
}

TEST(BridgeSettings, WithoutADataFolderReadsOnlyTheEnvironment) {
  auto env = [](std::string_view name) -> std::optional<std::string> {
    if (name == "LONGSHOT_CRASH_APP_ID") return "from-env";
    return std::nullopt;
  };
  // The empty path stands for having no data folder; the open id, absent from the lookup too, ends
  // at its default.
  const BridgeSettings settings = BridgeSettings::Load({}, env);
  EXPECT_EQ(settings.crashAppId, "from-env");
  EXPECT_EQ(settings.bannerOpenId, BridgeSettings::kDefaultBannerOpenId);
}

}  // namespace
}  // namespace game
