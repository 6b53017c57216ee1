// Wall-clock stamps for the bridge's text logs (usage stats, error log): "2024-05-07 13:04:09",
// local time zone, whole seconds. Pure formatting; the caller picks the clock. Thread-safe.
#pragma once

#include <chrono>
#include <string>

namespace game {

std::string LocalStamp(std::chrono::system_clock::time_point when);

}  // namespace game
