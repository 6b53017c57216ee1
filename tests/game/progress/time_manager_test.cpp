/*
 * Checks the day clock, which decides at launch whether a full day has passed since the last
 * launch and keeps the start time of the energy timer. Tests write time texts into the store, set
 * the date, run Init and compare the clock's static state and the rewritten texts. Every launch
 * stores its own time, so the next launch is measured from it. The last test covers the conversion
 * to and from file times.
 */
#include "game/progress/time_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/progress/timestamp.h"
#include "progress_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace game::testing;

class TimeManagerTest : public ProgressTest {
 protected:
  // Without a Restart before it, this runs Init again on the same object, so loops can reseed the
  // store and have the state worked out anew.
  void Launch() { TimeManager::inter()->Init(); }
  // The fallback can't be a formatted time, so an absent key is told apart from an empty or valid
  // one.
  std::string Stored(const char* key) { return store->GetString(key, "<absent>"); }
};

TEST_F(TimeManagerTest, InterMakesOnePersistentObjectNamedTimeManger) {
  TimeManager* clock = TimeManager::inter();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->gameObject()->name(), "TimeManger");
  EXPECT_TRUE(clock->gameObject()->persistent());
  EXPECT_EQ(TimeManager::inter(), clock);
  // Loading another scene must leave the persistent object alive; otherwise the pointer held here
  // would dangle.
  EXPECT_TRUE(world().LoadSceneFromJson("Empty", R"({"objects": []})", "empty.json"));
  EXPECT_EQ(TimeManager::inter(), clock);
  EXPECT_EQ(world().FindObject("TimeManger"), clock->gameObject());
}

TEST_F(TimeManagerTest, FirstLaunchIsNoNewDayAndStoresBothTimesAsNow) {
  engine::LogCapture log;
  Launch();
  EXPECT_FALSE(TimeManager::isNewDay());
  const std::string now = FormatTimeStamp(date.Now());
  EXPECT_EQ(Stored(TimeManager::kLastOpenAppTimeKey), now);
  EXPECT_EQ(Stored(TimeManager::kLastGetEnergyTimeKey), now);
  EXPECT_EQ(TimeManager::lastGetEnergyTime, date.Now());
  EXPECT_FALSE(log.Contains("New Day!"));
  // An absent time is normal on a first launch and must not be reported as unreadable.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "unreadable"));
}

TEST_F(TimeManagerTest, NewDayNeedsAFullDaySinceTheLastLaunch) {
  struct Case {
    std::chrono::seconds sinceLastLaunch;
    bool newDay;
  };
  // Exactly 24 h counts and one second less does not. Calendar dates play no part: 23 h 59 min
  // before 09:00 falls on the previous date, yet it is no new day. A launch time in the future
  // counts as no new day either.
  const Case cases[] = {
      {24h, true}, {24h - 1s, false}, {23h + 59min, false}, {72h, true}, {0s, false}, {-5h, false},
  };
  for (const Case& c : cases) {
    store->DeleteAll();
    store->SetString(TimeManager::kLastOpenAppTimeKey, FormatTimeStamp(date.Now() - c.sinceLastLaunch));
    Launch();
    EXPECT_EQ(TimeManager::isNewDay(), c.newDay) << c.sinceLastLaunch.count() << " s";
    // The launch time is rewritten in every case, not only on a new day.
    EXPECT_EQ(Stored(TimeManager::kLastOpenAppTimeKey), FormatTimeStamp(date.Now()));
  }
}

TEST_F(TimeManagerTest, NewDayLineNamesBothTimesAndTheSpan) {
  // 36 h is 1.5 days, the span expected in the log line.
  const TimePoint last = date.Now() - 36h;
  store->SetString(TimeManager::kLastOpenAppTimeKey, FormatTimeStamp(last));
  engine::LogCapture log;
  Launch();
  ASSERT_TRUE(TimeManager::isNewDay());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "New Day!  CurTime:" + FormatTimeStamp(date.Now()) +
                                                        "  LastTime:" + FormatTimeStamp(last) + "   DaySpan:1.5"));
}

TEST_F(TimeManagerTest, ALaunchOverwritesTheLaunchTimeSoTheNextOneTheSameDayIsNoNewDay) {
  store->SetString(TimeManager::kLastOpenAppTimeKey, FormatTimeStamp(date.Now() - 30h));
  Launch();
  EXPECT_TRUE(TimeManager::isNewDay());
  Restart();
  // Had the first launch not replaced the stored time, the span would now be 32 h and count as a
  // new day.
  date.Advance(2h);
  Launch();
  EXPECT_FALSE(TimeManager::isNewDay());
  // Opening every 23 hours never makes a new day.
  for (int i = 0; i < 3; ++i) {
    Restart();
    // Each span is measured from the launch just before it, so three steps of 23 h don't add up to
    // 69 h.
    date.Advance(23h);
    Launch();
    EXPECT_FALSE(TimeManager::isNewDay()) << i;
  }
}

TEST_F(TimeManagerTest, AStoredEnergyTimeIsKeptAndReadOut) {
  const TimePoint started = date.Now() - 1000s;
  store->SetString(TimeManager::kLastGetEnergyTimeKey, FormatTimeStamp(started));
  Launch();
  EXPECT_EQ(TimeManager::lastGetEnergyTime, started);
  // Init overwrites the launch time but not a readable timer start, so energy keeps building up
  // while the app is closed.
  EXPECT_EQ(Stored(TimeManager::kLastGetEnergyTimeKey), FormatTimeStamp(started));
  EXPECT_EQ(TimeManager::inter()->getLastEnergyTimeSpace(), 1000);
}

TEST_F(TimeManagerTest, EnergyTimeSpaceIsWholeSecondsTowardZero) {
  Launch();
  TimeManager::SaveGetEnergyTime();
  struct Case {
    std::chrono::milliseconds after;
    int seconds;
  };
  // The fraction is cut toward zero: 1799.9 s reads as 1799, still short of a period, and -1.5 s
  // as -1, not -2.
  const Case cases[] = {{1799900ms, 1799}, {1800000ms, 1800}, {999ms, 0}, {-1500ms, -1}, {-1000ms, -1}};
  // Taken once before the loop moves the date, so each offset counts from the restart and not from
  // the previous case.
  const TimePoint restart = date.Now();
  for (const Case& c : cases) {
    date.Set(restart + c.after);
    EXPECT_EQ(TimeManager::inter()->getLastEnergyTimeSpace(), c.seconds) << c.after.count() << " ms";
  }
}

TEST_F(TimeManagerTest, RestartingTheTimerStoresNow) {
  Launch();
  // Lets the timer run first, so the 0 below comes from the restart and not from the launch.
  date.Advance(5000s);
  TimeManager::SaveGetEnergyTime();
  EXPECT_EQ(TimeManager::inter()->getLastEnergyTimeSpace(), 0);
  EXPECT_EQ(Stored(TimeManager::kLastGetEnergyTimeKey), FormatTimeStamp(date.Now()));
}

TEST_F(TimeManagerTest, EnergyTimeSpaceSaturatesForTimesCenturiesApart) {
  // About 324 years before the fixture's date, or some 10 billion seconds, far above the 32-bit
  // limit of 2147483647. It also exceeds the roughly 292 years that a 64-bit nanosecond count can
  // hold. The second date, about 236 years ahead, tests the negative limit.
  store->SetString(TimeManager::kLastGetEnergyTimeKey, "1700-01-01 00:00:00+00:00");
  Launch();
  EXPECT_EQ(TimeManager::inter()->getLastEnergyTimeSpace(), std::numeric_limits<std::int32_t>::max());
  store->SetString(TimeManager::kLastGetEnergyTimeKey, "2260-01-01 00:00:00+00:00");
  Launch();
  EXPECT_EQ(TimeManager::inter()->getLastEnergyTimeSpace(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(TimeManagerTest, UnreadableStoredTimesActAsAbsentAndAreLogged) {
  // Plain junk, a different date layout, a day that doesn't exist, and a time without its offset.
  const char* texts[] = {"garbage", "5/10/2024 9:00:00 AM", "2024-02-30 00:00:00+00:00", "2024-05-09 09:00:00"};
  for (const char* text : texts) {
    // The previous round's launch stored readable times, which have to go before the next text is
    // tried.
    store->DeleteAll();
    store->SetString(TimeManager::kLastOpenAppTimeKey, text);
    store->SetString(TimeManager::kLastGetEnergyTimeKey, text);
    // A fresh capture each round keeps an earlier text's warnings from satisfying this round's
    // checks.
    engine::LogCapture log;
    Launch();
    EXPECT_FALSE(TimeManager::isNewDay()) << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stored LastOpenAppTime '" + std::string(text) + "' is unreadable"))
        << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stored LastGetEnergyTime '" + std::string(text) + "'")) << text;
    // Like an absent key: the timer starts now and both times are written afresh.
    const std::string now = FormatTimeStamp(date.Now());
    EXPECT_EQ(Stored(TimeManager::kLastGetEnergyTimeKey), now) << text;
    EXPECT_EQ(Stored(TimeManager::kLastOpenAppTimeKey), now) << text;
    EXPECT_EQ(TimeManager::inter()->getLastEnergyTimeSpace(), 0) << text;
  }
}

TEST_F(TimeManagerTest, EmptyStoredTimesActAsAbsentWithoutAWarning) {
  store->SetString(TimeManager::kLastOpenAppTimeKey, "");
  store->SetString(TimeManager::kLastGetEnergyTimeKey, "");
  engine::LogCapture log;
  Launch();
  EXPECT_FALSE(TimeManager::isNewDay());
  // This is the one difference from unreadable text: the timer starts now in both cases, but an
  // empty value is not logged.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(Stored(TimeManager::kLastGetEnergyTimeKey), FormatTimeStamp(date.Now()));
}

TEST_F(TimeManagerTest, LogsTheLaunchAsAFileTimeAndItsLocalTime) {
  engine::LogCapture log;
  Launch();
  // 2024-05-10 09:00:00 UTC = 133598052000000000 ticks of 100 ns since 1601.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Time133598052000000000   " + FormatTimeStamp(date.Now())));
}

TEST(FileTime, CountsHundredNanosecondsSince1601) {
  using namespace std::chrono;
  // The 1970 epoch lies 11644473600 s after 1601, at 10000000 ticks a second.
  EXPECT_EQ(ToFileTime(system_clock::time_point{}), 116444736000000000);
  // One second adds 10000000 ticks, and 250 ns is 2.5 ticks, cut to 2.
  EXPECT_EQ(ToFileTime(system_clock::time_point{} + 1s + 250ns), 116444736010000002);
  // 1234500 ns is exactly 12345 ticks, so the round trip loses nothing.
  const auto t = Utc(2024, 5, 10, 9, 0, 0) + 1234500ns;
  EXPECT_EQ(FromFileTime(ToFileTime(t)), t);
}

}  // namespace
}  // namespace game
