// Device and application facts: screen, frame rate, language, network, platform, paths,
// screenshot and quit requests.
//
// Contract: plain state on the main thread. Backends (SDL, the Android host) and tests set the
// facts; the game reads them and files requests (resolution, screenshot, quit) that a backend
// fulfils at its next opportunity. Sizes are pixels. Nothing here touches the device itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

namespace engine {

// Values follow the platform's numbering, which the language table and its messages carry.
enum class SystemLanguage {
  Arabic = 1,
  Chinese = 6,
  English = 10,
  French = 14,
  German = 15,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Portuguese = 28,
  Russian = 30,
  Spanish = 34,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

enum class InternetReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// "zh_CN.UTF-8" → ChineseSimplified; zh_TW / zh_HK → ChineseTraditional; other zh → Chinese;
// the language part picks the rest; empty, "C", "POSIX" and unlisted languages → English.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

class Application {
 public:
  struct ScreenshotRequest {
    std::string fileName;
    int superSize = 1;
    bool operator==(const ScreenshotRequest&) const = default;
  };
  struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool operator==(const ResolutionRequest&) const = default;
  };

  // Language from LC_ALL, then LC_MESSAGES, then LANG; platform from the build.
  Application();

  int screenWidth() const { return screen_width_; }
  int screenHeight() const { return screen_height_; }
  void SetScreenSize(int width, int height);  // both must be positive; otherwise ignored (logged)

  // Records the request for a backend and takes the size at once, so layout sees it this frame.
  void SetResolution(int width, int height, bool fullScreen);
  std::optional<ResolutionRequest> TakeResolutionRequest();
  bool fullScreen() const { return full_screen_; }

  bool neverSleep() const { return never_sleep_; }
  void SetNeverSleep(bool neverSleep) { never_sleep_ = neverSleep; }

  int targetFrameRate() const { return target_frame_rate_; }
  void SetTargetFrameRate(int framesPerSecond) { target_frame_rate_ = framesPerSecond; }  // <= 0: as fast as allowed

  SystemLanguage systemLanguage() const { return system_language_; }
  void SetSystemLanguage(SystemLanguage language) { system_language_ = language; }

  InternetReachability internetReachability() const { return reachability_; }
  void SetInternetReachability(InternetReachability reachability) { reachability_ = reachability; }

  RuntimePlatform platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

  // The main loop ends after the frame in which Quit was called.
  void Quit() { quit_requested_ = true; }
  bool quitRequested() const { return quit_requested_; }
  // Withdraws the request, for a backend that cannot quit (a web page).
  void CancelQuit() { quit_requested_ = false; }

  const std::filesystem::path& streamingAssetsPath() const { return streaming_assets_path_; }
  void SetStreamingAssetsPath(std::filesystem::path path) { streaming_assets_path_ = std::move(path); }
  const std::filesystem::path& persistentDataPath() const { return persistent_data_path_; }
  void SetPersistentDataPath(std::filesystem::path path) { persistent_data_path_ = std::move(path); }

  // Queued for the renderer, which saves the next frame at superSize × the screen size. Logged
  // as "screenshot requested: <file> x<n>" so headless runs show it. superSize below 1 counts as 1.
  void RequestScreenshot(std::string fileName, int superSize = 1);
  std::vector<ScreenshotRequest> TakeScreenshotRequests();

  float dpi() const { return dpi_; }  // 0 when the device does not say
  void SetDpi(float dpi) { dpi_ = dpi; }

  // The factor on every UI label's font size (a device's or the player's larger text), 1 by
  // default. Texts apply it where they lay out, so a change shows on the next layout.
  float textScale() const { return text_scale_; }
  void SetTextScale(float scale);  // must be finite and positive; otherwise ignored (logged)

 private:
  int screen_width_ = 1080;
  int screen_height_ = 1920;
  bool full_screen_ = false;
  std::optional<ResolutionRequest> resolution_request_;
  bool never_sleep_ = false;
  int target_frame_rate_ = 60;
  SystemLanguage system_language_ = SystemLanguage::English;
  InternetReachability reachability_ = InternetReachability::ReachableViaLocalAreaNetwork;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  bool quit_requested_ = false;
  std::filesystem::path streaming_assets_path_;
  std::filesystem::path persistent_data_path_;
  std::vector<ScreenshotRequest> screenshot_requests_;
  float dpi_ = 0.0f;
  float text_scale_ = 1.0f;
};

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::SystemLanguage, {engine::SystemLanguage::Unknown, "Unknown"},
                    {engine::SystemLanguage::English, "English"}, {engine::SystemLanguage::Chinese, "Chinese"},
                    {engine::SystemLanguage::ChineseSimplified, "ChineseSimplified"},
                    {engine::SystemLanguage::ChineseTraditional, "ChineseTraditional"},
                    {engine::SystemLanguage::Japanese, "Japanese"}, {engine::SystemLanguage::Korean, "Korean"},
                    {engine::SystemLanguage::French, "French"}, {engine::SystemLanguage::German, "German"},
                    {engine::SystemLanguage::Spanish, "Spanish"}, {engine::SystemLanguage::Italian, "Italian"},
                    {engine::SystemLanguage::Portuguese, "Portuguese"},
                    {engine::SystemLanguage::Russian, "Russian"}, {engine::SystemLanguage::Arabic, "Arabic"});

LONGSHOT_ENUM_NAMES(engine::InternetReachability,
                    {engine::InternetReachability::NotReachable, "NotReachable"},
                    {engine::InternetReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
                    {engine::InternetReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"});

LONGSHOT_ENUM_NAMES(engine::RuntimePlatform, {engine::RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
                    {engine::RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
                    {engine::RuntimePlatform::OSXPlayer, "OSXPlayer"},
                    {engine::RuntimePlatform::Android, "Android"},
                    {engine::RuntimePlatform::IPhonePlayer, "IPhonePlayer"});
