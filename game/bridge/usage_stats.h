// Usage statistics ("the usage-statistics SDK") and the pause relay that feeds it.
//
// UsageStats::Record appends "<local time>\t<event>" (time as YYYY-MM-DD hh:mm:ss) to
// <folder>/usage.log. The relay records "pause" when the app goes to the background, "resume"
// when it comes back and "quit" when it quits, into the world's data folder
// (persistentDataPath), stamped by the world's date-time source.
// PauseRelay: placed in the start scene; keeps its object across scene loads when created.
// Without a data folder nothing is written (one warning per relay). Main thread.
#pragma once

#include "engine/scene/component.h"

#include <chrono>
#include <filesystem>
#include <string_view>

namespace game {

class UsageStats {
 public:
  static constexpr std::string_view kFileName = "usage.log";
  // False (logged) when the file cannot be written.
  static bool Record(const std::filesystem::path& folder, std::string_view event,
                     std::chrono::system_clock::time_point when);
};

class PauseRelay : public engine::Component {
  LONGSHOT_COMPONENT(PauseRelay)

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Record(std::string_view event);
  bool warned_ = false;
};

}  // namespace game
