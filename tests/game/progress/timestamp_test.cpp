/*
 * Checks the text form of a time: local date and time followed by the offset from UTC. Formatting
 * depends on the process-wide time zone, so tests set one through a guard that puts the old zone
 * back at the end of its scope. Parsing must rely on the written offset alone, return the same
 * instant in whichever zone it runs, and yield nothing for malformed text.
 */
#include "game/progress/timestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace game {
namespace {

using namespace std::chrono;
using TimePoint = system_clock::time_point;

// Built from days and hours since 1970 in UTC, so the zone a test sets has no effect on the
// expected values.
TimePoint Utc(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

// Runs a test body in a given time zone and restores the previous one.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library take up the changed variable.
    tzset();
  }
  ~ZoneGuard() {
    // An unset variable must be unset again: an empty one is not the same and would select UTC.
    if (previous_) setenv("TZ", previous_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // A copy would restore the zone a second time, possibly after another guard has set its own.
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

 private:
  std::optional<std::string> previous_;
};

TEST(TimeStamp, WritesLocalTimeWithItsOffset) {
  struct Case {
    const char* zone;
    TimePoint time;
    const char* text;
  };
  // Zone strings count the offset westward, so CET-1 is written as +01:00 and EST5 as -05:00. At
  // +1, 23:30 UTC becomes 00:30 on the next date.
  const Case cases[] = {
      {"UTC0", Utc(2024, 3, 5, 14, 3, 7), "2024-03-05 14:03:07+00:00"},
      // Berlin in winter (+1) and in summer (+2).
      {"CET-1CEST,M3.5.0,M10.5.0/3", Utc(2024, 1, 15, 23, 30, 0), "2024-01-16 00:30:00+01:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", Utc(2024, 7, 1, 12, 0, 59), "2024-07-01 14:00:59+02:00"},
      {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 12, 31, 23, 59, 59), "2024-12-31 18:59:59-05:00"},
      {"IST-5:30", Utc(2023, 6, 1, 0, 0, 0), "2023-06-01 05:30:00+05:30"},
  };
  for (const Case& c : cases) {
    ZoneGuard zone(c.zone);
    EXPECT_EQ(FormatTimeStamp(c.time), c.text) << c.zone;
  }
}

// In the Berlin zone, 00:30 and 01:30 UTC on 27 October 2024 both read 02:30. Only the offsets,
// +02:00 and +01:00, keep them apart.
TEST(TimeStamp, ReadsBackToTheSecondInEveryZoneAndAcrossDaylightSaving) {
  const char* zones[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "IST-5:30"};
  // The Berlin autumn hour 02:00-03:00 happens twice; both instants must come back distinct.
  const TimePoint times[] = {
      Utc(2024, 10, 27, 0, 30, 0),  Utc(2024, 10, 27, 1, 30, 0), Utc(2024, 3, 31, 0, 59, 59),
      Utc(2024, 3, 31, 1, 0, 0),    Utc(2024, 11, 3, 5, 30, 0),  Utc(2024, 11, 3, 6, 30, 0),
      Utc(2000, 2, 29, 12, 0, 0),   Utc(1970, 1, 1, 0, 0, 0),    Utc(2100, 1, 1, 0, 0, 0),
  };
  for (const char* zoneName : zones) {
    ZoneGuard zone(zoneName);
    for (const TimePoint& t : times) {
      const std::string text = FormatTimeStamp(t);
      const auto back = ParseTimeStamp(text);
      // Stops the test before an empty result is dereferenced below.
      ASSERT_TRUE(back.has_value()) << zoneName << " " << text;
      EXPECT_EQ(*back, t) << zoneName << " " << text;
    }
  }
}

TEST(TimeStamp, DropsTheFractionOfASecondTowardThePast) {
  ZoneGuard zone("UTC0");
  const TimePoint whole = Utc(2024, 5, 1, 8, 0, 0);
  EXPECT_EQ(ParseTimeStamp(FormatTimeStamp(whole + milliseconds(999))), whole);
  // Before 1970 the count is negative; the fraction still goes toward the past.
  const TimePoint old = Utc(1969, 12, 31, 23, 59, 58);
  // This is -1.5 s from 1970. Cutting toward zero would give -1 s, or 23:59:59; rounding down
  // gives the expected -2 s.
  EXPECT_EQ(ParseTimeStamp(FormatTimeStamp(old + milliseconds(500))), old);
}

TEST(TimeStamp, ReadingDoesNotDependOnTheCurrentZone) {
  const TimePoint expected = Utc(2024, 7, 1, 12, 0, 59);
  // A zone whose offset matches none of the texts, so using it by mistake would show.
  ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(ParseTimeStamp("2024-07-01 14:00:59+02:00"), expected);
  EXPECT_EQ(ParseTimeStamp("2024-07-01 12:00:59+00:00"), expected);
  EXPECT_EQ(ParseTimeStamp("2024-07-01 06:30:59-05:30"), expected);
  // Offsets may carry seconds: 12:53:27 less 00:52:28 is 12:00:59.
  EXPECT_EQ(ParseTimeStamp("2024-07-01 12:53:27+00:52:28"), expected);
}

TEST(TimeStamp, RejectsAnythingButTheExactForm) {
  // Several entries, such as the one-digit month with an extra final digit, have the full 25
  // characters, so a length check alone would let them through.
  const char* texts[] = {
      "",
      "2024-03-05 14:03:07",          // no offset
      "2024-03-05T14:03:07+00:00",    // other separator
      " 2024-03-05 14:03:07+00:00",   // surrounding blanks
      "2024-03-05 14:03:07+00:00 ",
      "2024-3-05 14:03:07+00:000",    // one-digit month
      "2024-00-05 14:03:07+00:00",    // month 0
      "2024-13-05 14:03:07+00:00",
      "2024-02-30 14:03:07+00:00",    // no such day
      "2023-02-29 14:03:07+00:00",    // not a leap year
      "2024-03-00 14:03:07+00:00",
      "2024-03-05 24:00:00+00:00",
      "2024-03-05 14:60:07+00:00",
      "2024-03-05 14:03:60+00:00",    // no leap seconds
      "2024-03-05 14:03:07+24:00",    // offset of a day
      "2024-03-05 14:03:07+01:60",
      "2024-03-05 14:03:07 00:00",    // no sign
      "2024-03-05 14:03:07+00:00:",
      "2024-03-05 14:03:07+00:00:6x",
      "+024-03-05 14:03:07+00:00",
      "3/5/2024 2:03:07 PM",
      "9999-12-31 23:59:59+00:00",    // beyond what the system clock holds
      "0001-01-01 00:00:00+00:00",
  };
  // The quotes make the empty text and surrounding blanks visible in a failure message.
  for (const char* text : texts) EXPECT_FALSE(ParseTimeStamp(text).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace game
