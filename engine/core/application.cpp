/*
 * Derives the initial language and build platform, then keeps screen facts and game requests until
 * a backend collects them. Out-of-range sizes and scales are logged and dropped before any member
 * changes, so the earlier value stands. A resolution request fills a single slot that the newest
 * call overwrites, while screenshots queue in call order; both Take methods hand over what is
 * pending and leave nothing behind.
 */
#include "engine/core/application.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
  std::string result(text);
  // std::tolower is undefined for negative values other than EOF, and plain char may be signed, so
  // each byte goes through unsigned char.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// First non-empty of the variables that decide the message language, in POSIX precedence.
std::string EnvironmentLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the next name gets its turn.
    if (value && *value) return value;
  }
  return {};
}

RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // "ll_CC.codeset@modifier"; Android and browsers write "ll-CC" and scripts like "zh-Hant".
  const std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
  const std::size_t separator = text.find_first_of("_-");
  // With no separator substr runs to the end, so "en" stays whole and the region is empty.
  const std::string language = text.substr(0, separator);
  const std::string region = separator == std::string::npos ? std::string() : text.substr(separator + 1);

  if (language == "zh") {
    // Only the first separator splits, so "zh-Hans-HK" leaves region "hans-hk": the prefix test
    // for "hk" fails and the script decides, giving ChineseSimplified.
    if (region.starts_with("tw") || region.starts_with("hk") || region.starts_with("mo") ||
        region.starts_with("hant"))
      return SystemLanguage::ChineseTraditional;
    if (region.starts_with("cn") || region.starts_with("sg") || region.starts_with("hans"))
      return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  static constexpr std::pair<std::string_view, SystemLanguage> kLanguages[] = {
      {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
      {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},   {"es", SystemLanguage::Spanish},
      {"it", SystemLanguage::Italian},    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
      {"ar", SystemLanguage::Arabic},
  };
  for (const auto& [code, value] : kLanguages)
    if (language == code) return value;
  return SystemLanguage::English;
}

// Both values replace the header's defaults; the environment is read once, here, so later changes
// to it need SetSystemLanguage.
Application::Application()
    : system_language_(SystemLanguageFromLocale(EnvironmentLocale())), platform_(BuildPlatform()) {}

void Application::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Warning("Application: screen size {0}x{1} ignored; both sides must be positive", width, height);
    return;
  }
  screen_width_ = width;
  screen_height_ = height;
}

void Application::SetTextScale(float scale) {
  // NaN compares false with everything, so scale <= 0 alone would let it through.
  if (!std::isfinite(scale) || scale <= 0) {
    log::Warning("Application: text scale {0} ignored; it must be a positive number", scale);
    return;
  }
  text_scale_ = scale;
}

void Application::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) {
    log::Warning("Application: resolution {0}x{1} ignored; both sides must be positive", width, height);
    return;
  }
  resolution_request_ = ResolutionRequest{width, height, fullScreen};
  screen_width_ = width;
  screen_height_ = height;
  full_screen_ = fullScreen;
}

std::optional<Application::ResolutionRequest> Application::TakeResolutionRequest() {
  return std::exchange(resolution_request_, std::nullopt);
}

void Application::RequestScreenshot(std::string fileName, int superSize) {
  if (superSize < 1) superSize = 1;
  // Logged before the push, because the move there leaves fileName unspecified.
  log::Info("screenshot requested: {0} x{1}", fileName, superSize);
  screenshot_requests_.push_back({std::move(fileName), superSize});
}

std::vector<Application::ScreenshotRequest> Application::TakeScreenshotRequests() {
  return std::exchange(screenshot_requests_, {});
}

}  // namespace engine
