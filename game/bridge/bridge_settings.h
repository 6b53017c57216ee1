// Deployment settings of the host bridge: the banner's open id and the crash reporter's app id.
//
// Where they come from, first found wins, per setting:
//   1. the environment: LONGSHOT_BANNER_OPEN_ID, LONGSHOT_CRASH_APP_ID;
//   2. the settings file <data folder>/bridge_settings.json, an object with the text fields
//      "bannerOpenId" and "crashAppId" (either may be missing);
//   3. the defaults below.
// The banner's open id must be five decimal digits; any other value is refused with a warning
// and the next source is used. Values are never logged: warnings name the setting and its
// source, not its value. Unknown keys in the file are warned about; an unreadable or malformed
// file is warned about and ignored.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct BridgeSettings {
  static constexpr std::string_view kDefaultBannerOpenId = "10000";
  static constexpr std::string_view kDefaultCrashAppId = "longshot-desktop";
  static constexpr std::string_view kFileName = "bridge_settings.json";
  static constexpr std::string_view kBannerOpenIdVariable = "LONGSHOT_BANNER_OPEN_ID";
  static constexpr std::string_view kCrashAppIdVariable = "LONGSHOT_CRASH_APP_ID";

  std::string bannerOpenId{kDefaultBannerOpenId};
  std::string crashAppId{kDefaultCrashAppId};

  // Reads the environment through `getenv` (tests pass their own).
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;
  static BridgeSettings Load(const std::filesystem::path& dataFolder, const Environment& environment = {});

  static bool IsValidOpenId(std::string_view text);
};

}  // namespace game
