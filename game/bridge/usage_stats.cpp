/*
 * Turns application callbacks into lines of a log file. The relay maps a callback to an event
 * name, takes folder and time from its world, and passes them to the static writer, which opens
 * the file anew per call.
 */
#include "game/bridge/usage_stats.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/bridge/local_stamp.h"

#include <fstream>

namespace game {

bool UsageStats::Record(const std::filesystem::path& folder, std::string_view event,
                        std::chrono::system_clock::time_point when) {
  std::error_code ec;
  // The error code keeps a failure here from throwing; a folder that could not be made shows up
  // when the open below fails.
  std::filesystem::create_directories(folder, ec);
  // Binary mode keeps the line end a single '\n' on every platform.
  std::ofstream out(folder / kFileName, std::ios::app | std::ios::binary);
  if (!out) {
    engine::log::Warning("usage stats: cannot write {0}", (folder / kFileName).string());
    return false;
  }
  out << LocalStamp(when) << '\t' << event << '\n';
  return static_cast<bool>(out);
}

void PauseRelay::OnCreate() { world()->MarkPersistent(gameObject()); }

void PauseRelay::OnApplicationPause(bool paused) { Record(paused ? "pause" : "resume"); }

void PauseRelay::OnApplicationQuit() { Record("quit"); }

void PauseRelay::Record(std::string_view event) {
  engine::World* w = world();
  const std::filesystem::path folder = w ? w->application().persistentDataPath() : std::filesystem::path();
  if (folder.empty()) {
    if (!warned_) engine::log::Warning("usage stats: no data folder; {0} not recorded", event);
    warned_ = true;
    return;
  }
  UsageStats::Record(folder, event, w->dateTime().Now());
}

}  // namespace game
