// Stored timestamps of the day clock: a local date and time as text that reads back to the same
// second.
//
// Form: "YYYY-MM-DD HH:MM:SS+HH:MM" — the local wall-clock time followed by its offset from UTC
// (seconds appear in the offset only for historical zones, "+HH:MM:SS"). The offset makes the
// text exact across daylight-saving changes and a change of the device's time zone.
// FormatTimeStamp drops any fraction of a second (toward the past). ParseTimeStamp accepts exactly
// that form and nothing else: no surrounding blanks, two-digit fields, a valid calendar date,
// hours 0-23, minutes and seconds 0-59, an offset below 24 hours, and an instant the system clock
// can hold; anything else yields nullopt. Pure functions apart from the local time zone.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

std::string FormatTimeStamp(std::chrono::system_clock::time_point time);
std::optional<std::chrono::system_clock::time_point> ParseTimeStamp(std::string_view text);

}  // namespace game
