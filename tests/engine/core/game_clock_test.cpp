/*
 * Drives GameClock by hand: each BeginFrame is told how long the frame took, and the tests read
 * back scaled time, unscaled time and the frame count. Real time is separate and comes from a
 * replaceable source that BeginFrame does not move. The later tests turn to calendar time,
 * converting instants with ToLocal and FromLocal under a time zone set for the whole process by
 * the LocalTimeZone fixture. Where bad input should be reported, a LogCapture is created before
 * the calls so that it sees their warnings.
 */
#include "engine/core/game_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

TEST(GameClock, StartsAtZeroAndCountsFramesFromOne) {
  // Declared before the clock, which keeps using this pointer, so that it is destroyed after it.
  ManualRealClock real;
  GameClock clock(&real);
  EXPECT_EQ(clock.frameCount(), 0);
  EXPECT_EQ(clock.time(), 0.0f);
  clock.BeginFrame(0.02f);
  EXPECT_EQ(clock.frameCount(), 1);
  clock.BeginFrame(0.02f);
  EXPECT_EQ(clock.frameCount(), 2);
  EXPECT_FLOAT_EQ(clock.time(), 0.04f);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.02f);
}

// Three frames of 0.1 s, of which only the first runs at scale 1: scaled time stays at 0.1 while
// unscaled time reaches 0.3.
TEST(GameClock, TimeScaleZeroPausesScaledTimeOnly) {
  GameClock clock;
  clock.BeginFrame(0.1f);
  clock.SetTimeScale(0.0f);
  clock.BeginFrame(0.1f);
  clock.BeginFrame(0.1f);
  EXPECT_EQ(clock.deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(clock.time(), 0.1f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(clock.unscaledTime(), 0.3f);
}

TEST(GameClock, SlowMotionScalesDelta) {
  GameClock clock;
  clock.SetTimeScale(0.03f);
  clock.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.003f);
  EXPECT_FLOAT_EQ(clock.time(), 0.003f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
}

TEST(GameClock, NegativeOrNonFiniteScaleClampsToZero) {
  LogCapture capture;
  GameClock clock;
  clock.SetTimeScale(-2.0f);
  EXPECT_EQ(clock.timeScale(), 0.0f);
  // Back to a good scale first, so that the zero expected after the NaN cannot be left over from
  // the negative one.
  clock.SetTimeScale(1.0f);
  clock.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(clock.timeScale(), 0.0f);
  // The two bad scales give one warning between them, not one each.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(GameClock, LongStallCountsAsMaximumDelta) {
  GameClock clock;
  EXPECT_FLOAT_EQ(clock.maximumDeltaTime(), 1.0f / 3.0f);
  clock.SetTimeScale(0.5f);
  clock.BeginFrame(5.0f);
  // The cap applies before the scale: 5 s is cut to 1/3 s and then halved to 1/6 s. Scaling first
  // would give 2.5 s, cut to 1/3 s.
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.5f / 3.0f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 5.0f);  // real time is not capped

  clock.SetMaximumDeltaTime(0.1f);
  clock.BeginFrame(0.2f);
  // The same order again: 0.2 s is capped to 0.1 s and halved to 0.05 s, where scaling first would
  // leave 0.1 s.
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);
}

TEST(GameClock, BadFrameTimesAndMaximumsAreRejected) {
  LogCapture capture;
  GameClock clock;
  clock.SetMaximumDeltaTime(0.0f);
  clock.SetMaximumDeltaTime(-1.0f);
  // A rejected maximum leaves the previous one in force, here the default.
  EXPECT_FLOAT_EQ(clock.maximumDeltaTime(), 1.0f / 3.0f);
  clock.BeginFrame(-0.5f);
  clock.BeginFrame(std::numeric_limits<float>::infinity());
  // A frame with a bad length still counts as a frame, though it adds no time.
  EXPECT_EQ(clock.frameCount(), 2);
  EXPECT_EQ(clock.time(), 0.0f);
  EXPECT_EQ(clock.unscaledTime(), 0.0f);
  // One warning for each of the four bad calls: two maximums and two frame lengths.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
}

TEST(GameClock, RealtimeComesFromTheInjectedSource) {
  // The source starts at 100, yet the clock reads 0: it measures from the source's reading when it
  // was constructed.
  ManualRealClock real(100.0);
  GameClock clock(&real);
  EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.0);
  real.Advance(2.5);
  clock.BeginFrame(10.0f);  // frame times do not move the real clock
  EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 2.5);

  // The new source reads -50, far behind the old one. The clock carries over the 2.5 s already
  // elapsed and adds only what the new source advances, so one more second gives 3.5.
  ManualRealClock other(-50.0);
  clock.SetRealClock(&other);
  EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 2.5);  // no jump on a change of source
  other.Advance(1.0);
  EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 3.5);

  // Reset measures real time afresh from the current source, besides clearing the frame count and
  // the frame times.
  clock.Reset();
  EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.0);
  EXPECT_EQ(clock.frameCount(), 0);
  EXPECT_EQ(clock.unscaledTime(), 0.0f);
}

TEST(GameClock, ResetRestoresScaleAndMaximum) {
  GameClock clock;
  clock.SetTimeScale(0.0f);
  clock.SetMaximumDeltaTime(1.0f);
  clock.BeginFrame(0.5f);
  clock.Reset();
  EXPECT_EQ(clock.timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(clock.maximumDeltaTime(), 1.0f / 3.0f);
  EXPECT_EQ(clock.deltaTime(), 0.0f);
}

TEST(GameClock, SteadyClockIsMonotonic) {
  GameClock clock;
  const double a = clock.realtimeSinceStartup();
  const double b = clock.realtimeSinceStartup();
  EXPECT_GE(a, 0.0);
  // Two readings in a row may be equal, so the second only has to be no smaller.
  EXPECT_GE(b, a);
}

TEST(ManualDateTime, SetAndAdvance) {
  ManualDateTime date(system_clock::time_point(seconds(1000)));
  date.Advance(seconds(60));
  EXPECT_EQ(date.Now(), system_clock::time_point(seconds(1060)));
  date.Set(system_clock::time_point(seconds(5)));
  EXPECT_EQ(date.Now(), system_clock::time_point(seconds(5)));
}

// Pins the process time zone for a test and puts the old one back.
class LocalTimeZone : public ::testing::Test {
 protected:
  void UseZone(const char* zone) {
    // Changing TZ alone is not enough: tzset makes the C library read it again. Both act on the
    // whole process, so tests using this fixture must not run at the same time in one process.
    setenv("TZ", zone, 1);
    tzset();
  }
  void SetUp() override {
    // The value is copied because a later setenv may invalidate the pointer from getenv.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    // Tells an unset TZ from one set to empty text, which saved_ alone cannot, so that TearDown
    // knows whether to set or remove it.
    had_ = std::getenv("TZ") != nullptr;
  }
  void TearDown() override {
    if (had_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST_F(LocalTimeZone, ToLocalAppliesTheZone) {
  // 2024-02-29 23:30:15 UTC, a leap day.
  const system_clock::time_point instant(seconds(1709249415));
  UseZone("UTC0");
  // The last field is the day of the year counted from 1: 31 days of January plus 29 make 60.
  EXPECT_EQ(ToLocal(instant), (LocalDateTime{2024, 2, 29, 23, 30, 15, 60}));
  // In a POSIX zone string the offset is what must be added to local time to get UTC, so -8 means
  // eight hours ahead: 23:30 becomes 7:30 on the next day.
  UseZone("CST-8");  // UTC+8, no daylight saving: already 1 March
  EXPECT_EQ(ToLocal(instant), (LocalDateTime{2024, 3, 1, 7, 30, 15, 61}));
}

TEST_F(LocalTimeZone, FromLocalRoundTrips) {
  UseZone("CST-8");
  // The values include the last second of the first UTC day, and the last one is beyond the range
  // of a signed 32-bit second count.
  for (const std::int64_t s : {0LL, 86399LL, 1709249415LL, 1735689599LL, 4102444800LL}) {
    const system_clock::time_point instant{seconds(s)};
    EXPECT_EQ(FromLocal(ToLocal(instant)), instant) << s;
  }
  const LocalDateTime newYear{2025, 1, 1, 0, 0, 0, 1};
  EXPECT_EQ(ToLocal(FromLocal(newYear)), newYear);
}

TEST_F(LocalTimeZone, FractionsOfASecondAreDroppedTowardThePast) {
  UseZone("UTC0");
  // This is 59.999 s after the epoch, which must read as second 59 and not round up to the next
  // minute.
  const system_clock::time_point justBefore =
      system_clock::time_point(seconds(60)) - std::chrono::milliseconds(1);
  EXPECT_EQ(ToLocal(justBefore).second, 59);
  EXPECT_EQ(ToLocal(justBefore).minute, 0);
}

TEST_F(LocalTimeZone, FromLocalRollsOverOutOfRangeFields) {
  UseZone("UTC0");
  // The day of the year is passed as 0 and comes back as 32, so FromLocal works from month and
  // day, and ToLocal computes the field: 31 + 1.
  const LocalDateTime thirtySecondOfJanuary{2023, 1, 32, 0, 0, 0, 0};
  EXPECT_EQ(ToLocal(FromLocal(thirtySecondOfJanuary)), (LocalDateTime{2023, 2, 1, 0, 0, 0, 32}));
}

TEST_F(LocalTimeZone, FromLocalFollowsDaylightSaving) {
  // Standard time is one hour ahead of UTC and summer time two. It runs from the last Sunday of
  // March to the last Sunday of October, since week 5 means the last and day 0 is Sunday.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");  // Central Europe
  const LocalDateTime summerNoon{2024, 7, 1, 12, 0, 0, 0};
  const LocalDateTime winterNoon{2024, 1, 1, 12, 0, 0, 0};
  EXPECT_EQ(FromLocal(summerNoon).time_since_epoch(), seconds(1719828000));  // 10:00 UTC
  EXPECT_EQ(FromLocal(winterNoon).time_since_epoch(), seconds(1704106800));  // 11:00 UTC
}

}  // namespace
}  // namespace engine
