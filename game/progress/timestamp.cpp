/*
 * Turns a system-clock instant into fixed-width text and back. FormatTimeStamp finds the UTC
 * offset by counting the local wall time as if it were UTC and subtracting the true UTC seconds.
 * ParseTimeStamp checks digits and separators first, then ranges, and takes the offset off the
 * wall time again. Only formatting consults the local time zone, so the text reads back to the
 * same instant on a device set to another zone.
 */
#include "game/progress/timestamp.h"

#include "engine/core/game_clock.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

namespace game {

namespace {

using Seconds = std::chrono::seconds;
using TimePoint = std::chrono::system_clock::time_point;

// Days since 1970-01-01, negative before it: 1970-01-02 gives 1, 1969-12-31 gives -1. The
// conversion rejects nothing itself, so ParseTimeStamp validates the date before calling.
std::int64_t DaysFromCivil(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  return days.time_since_epoch().count();
}

// Reads `count` decimal digits at `pos`; false if any is not a digit.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  // The range is checked before any character is read, and out is written only on success. Callers
  // ask for four digits at most, so value cannot overflow.
  if (pos + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

bool Char(std::string_view text, std::size_t pos, char expected) {
  return pos < text.size() && text[pos] == expected;
}

}  // namespace

std::string FormatTimeStamp(TimePoint time) {
  // Rounds down before 1970 as well: half a second before the epoch becomes -1, where a cast would
  // give 0.
  const std::int64_t utc = std::chrono::floor<Seconds>(time.time_since_epoch()).count();
  const engine::LocalDateTime local = engine::ToLocal(time);
  const std::int64_t wall = DaysFromCivil(local.year, local.month, local.day) * 86400 + local.hour * 3600 +
                            local.minute * 60 + local.second;
  // If it is 14:00 locally at 12:00 UTC, this gives 7200, written as +02:00. At 23:00 UTC the
  // local day count is one higher, so the result is still 7200.
  std::int64_t offset = wall - utc;
  engine::LocalDateTime shown = local;
  if (offset <= -86400 || offset >= 86400) {
    // The local calendar could not place this instant; UTC still reads back exactly.
    offset = 0;
    using namespace std::chrono;
    // Division must round down, not toward zero: utc = -1 gives -86400 / 86400 = -1, which is
    // 1969-12-31, and inDay becomes 86399, or 23:59:59.
    const sys_days days{std::chrono::days{utc >= 0 ? utc / 86400 : (utc - 86399) / 86400}};
    const year_month_day ymd{days};
    const std::int64_t inDay = utc - days.time_since_epoch().count() * 86400;
    shown = {static_cast<int>(ymd.year()),
             static_cast<int>(static_cast<unsigned>(ymd.month())),
             static_cast<int>(static_cast<unsigned>(ymd.day())),
             static_cast<int>(inDay / 3600),
             static_cast<int>(inDay / 60 % 60),
             static_cast<int>(inDay % 60),
             1};
  }
  // The sign is split off so that the divisions below work on a positive number: -12600 becomes
  // '-', 3 and 30, written -03:30.
  const char sign = offset < 0 ? '-' : '+';
  const std::int64_t magnitude = offset < 0 ? -offset : offset;
  std::string text = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}{}{:02}:{:02}", shown.year, shown.month,
                                 shown.day, shown.hour, shown.minute, shown.second, sign, magnitude / 3600,
                                 magnitude / 60 % 60);
  // With a four-digit year the text is now 25 or 28 characters long, the two sizes ParseTimeStamp
  // accepts.
  if (magnitude % 60 != 0) text += fmt::format(":{:02}", magnitude % 60);
  return text;
}

std::optional<TimePoint> ParseTimeStamp(std::string_view text) {
  // 0123456789012345678901234
  // YYYY-MM-DD HH:MM:SS+HH:MM[:SS]
  if (text.size() != 25 && text.size() != 28) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int offHours = 0, offMinutes = 0, offSeconds = 0;
  if (!Digits(text, 0, 4, year) || !Char(text, 4, '-') || !Digits(text, 5, 2, month) || !Char(text, 7, '-') ||
      !Digits(text, 8, 2, day) || !Char(text, 10, ' ') || !Digits(text, 11, 2, hour) || !Char(text, 13, ':') ||
      !Digits(text, 14, 2, minute) || !Char(text, 16, ':') || !Digits(text, 17, 2, second))
    return std::nullopt;
  const bool negative = Char(text, 19, '-');
  if (!negative && !Char(text, 19, '+')) return std::nullopt;
  if (!Digits(text, 20, 2, offHours) || !Char(text, 22, ':') || !Digits(text, 23, 2, offMinutes))
    return std::nullopt;
  if (text.size() == 28 && (!Char(text, 25, ':') || !Digits(text, 26, 2, offSeconds))) return std::nullopt;

  if (month < 1 || month > 12 || day < 1) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days past the end of the month: 2023-02-29 fails here, 2024-02-29 passes.
  if (!date.ok()) return std::nullopt;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  if (offHours > 23 || offMinutes > 59 || offSeconds > 59) return std::nullopt;

  std::int64_t offset = offHours * 3600 + offMinutes * 60 + offSeconds;
  if (negative) offset = -offset;
  const std::int64_t wall = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  // 14:00 with +02:00 gives 12:00 UTC; a negative offset moves the result later.
  const std::int64_t utc = wall - offset;

  // The system clock counts in units finer than a second; stay inside what it can hold.
  constexpr std::int64_t kMin = std::chrono::duration_cast<Seconds>(TimePoint::min().time_since_epoch()).count() + 1;
  constexpr std::int64_t kMax = std::chrono::duration_cast<Seconds>(TimePoint::max().time_since_epoch()).count() - 1;
  // Both limits were moved a second inward, so the conversion to clock ticks below cannot
  // overflow.
  if (utc < kMin || utc > kMax) return std::nullopt;
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Seconds(utc)));
}

}  // namespace game
