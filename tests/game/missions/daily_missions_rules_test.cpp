// The rules of the daily missions: the day's draw and a mission's progress from today's counters.
#include "game/missions/daily_missions.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

// Checks the daily missions' rules as plain functions, with no store, clock or scene. The draw
// tests run DrawDailyMissions over ranges of day numbers and compare the sets through KindMask,
// which sets one bit per kind, so order is ignored and a repeated kind lowers the bit count. The
// progress test sends each table row through Today into ProgressOf, and the last test compares
// MissionText with literal English sentences.
unsigned KindMask(const DailyMissionSet& set) {
  unsigned mask = 0;
  for (const DailyMission& m : set) mask |= 1u << static_cast<unsigned>(m.kind);
  return mask;
}

TEST(DailyMissionDrawTest, TheSameDayDrawsTheSameSetAndTheNextDayAnotherChoiceOfGoals) {
  // Starting at -30 covers day numbers below zero, where a plain remainder in C++ would come out
  // negative.
  for (std::int64_t day = -30; day < 800; ++day) {
    const DailyMissionSet set = DrawDailyMissions(day);
    EXPECT_EQ(set, DrawDailyMissions(day)) << day;
    EXPECT_EQ(__builtin_popcount(KindMask(set)), kDailyMissionCount) << "three different goals on day " << day;
    // Comparing masks is stricter than comparing sets: the same three goals in another order, or
    // with other targets, would count as no change and fail.
    EXPECT_NE(KindMask(set), KindMask(DrawDailyMissions(day + 1))) << "days " << day << " and " << day + 1;
    for (const DailyMission& m : set) {
      // A target of zero would be done at once and would leave the progress fraction dividing by
      // zero.
      EXPECT_GE(m.target, 1) << day;
      EXPECT_GE(m.reward, 100) << day;
      EXPECT_LE(m.reward, 400) << day;
    }
  }
}

TEST(DailyMissionDrawTest, OverAMonthEveryGoalTierAndOrderTurnsUp) {
  std::set<std::pair<int, int>> tiers;  // (kind, target)
  std::set<int> firstKinds;
  // The window is fixed, so the result is the same on every run: 30 days of three missions give 90
  // draws to cover all tiers.
  for (std::int64_t day = 20000; day < 20030; ++day) {
    const DailyMissionSet set = DrawDailyMissions(day);
    for (const DailyMission& m : set) tiers.emplace(static_cast<int>(m.kind), m.target);
    firstKinds.insert(static_cast<int>(set[0].kind));
  }
  // Exactly two targets per kind are expected. The set merges repeats, so a missing tier makes the
  // count too low and a third target for some kind makes it too high.
  EXPECT_EQ(tiers.size(), 2u * kMissionKindCount);
  EXPECT_EQ(firstKinds.size(), static_cast<std::size_t>(kMissionKindCount));
}

struct ProgressCase {
  const char* name;
  MissionKind kind;
  std::int32_t target;
  std::int32_t counter;  // today's value of the kind's counter
  // The counter clamped to 0..target: 7 of 3 shows 3, and -5 of 1 shows 0.
  std::int32_t shown;
  bool done;
};

PlayerNewDayData Today(MissionKind kind, std::int32_t value) {
  PlayerNewDayData today;
  // Every other counter is large: a mission must read its own counter only.
  today.completedLevelCount = today.completedNewLevelCount = today.getStarCount = 99;
  today.innerRingShotCount = today.battleWonCount = 99;
  // Runs after the fill with 99, so just the asked kind's counter is replaced. As 99 is above
  // every target in the table, reading a wrong counter would turn an unfinished case into a done
  // one.
  switch (kind) {
    case MissionKind::CompleteLevels: today.completedLevelCount = value; break;
    case MissionKind::CompleteNewLevels: today.completedNewLevelCount = value; break;
    case MissionKind::EarnStars: today.getStarCount = value; break;
    case MissionKind::InnerRingShots: today.innerRingShotCount = value; break;
    case MissionKind::WinBattles: today.battleWonCount = value; break;
  }
  return today;
}

TEST(DailyMissionProgressTest, EachGoalReadsItsOwnCounterCappedAtItsTarget) {
  const ProgressCase cases[] = {
      {"no level yet", MissionKind::CompleteLevels, 3, 0, 0, false},
      {"two of three levels", MissionKind::CompleteLevels, 3, 2, 2, false},
      {"the third level", MissionKind::CompleteLevels, 3, 3, 3, true},
      {"more levels than asked", MissionKind::CompleteLevels, 3, 7, 3, true},
      {"a new level", MissionKind::CompleteNewLevels, 1, 1, 1, true},
      {"stars short", MissionKind::EarnStars, 8, 7, 7, false},
      {"inner rings", MissionKind::InnerRingShots, 20, 20, 20, true},
      {"no battle won", MissionKind::WinBattles, 2, 0, 0, false},
      {"a negative counter", MissionKind::WinBattles, 1, -5, 0, false},
  };
  for (const ProgressCase& c : cases) {
    const MissionProgress p = ProgressOf(DailyMission{c.kind, c.target, 150}, Today(c.kind, c.counter));
    EXPECT_EQ(p.current, c.shown) << c.name;
    EXPECT_EQ(p.target, c.target) << c.name;
    EXPECT_EQ(p.done, c.done) << c.name;
    // The fraction follows the shown value, not the raw counter, so 7 of 3 levels fills the bar to
    // 1 and not to 2.33.
    EXPECT_FLOAT_EQ(p.fraction(), static_cast<float>(c.shown) / static_cast<float>(c.target)) << c.name;
  }
}

TEST(DailyMissionTextTest, ACountOfOneReadsInTheSingular) {
  // The braces give kind, target and reward; the reward does not appear in the sentence.
  EXPECT_EQ(MissionText({MissionKind::CompleteLevels, 3, 150}), "Complete 3 levels");
  EXPECT_EQ(MissionText({MissionKind::WinBattles, 1, 200}), "Win 1 battle");
  EXPECT_EQ(MissionText({MissionKind::InnerRingShots, 20, 300}), "Hit the two inner rings 20 times");
}

}  // namespace
}  // namespace game
