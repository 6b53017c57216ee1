// DailyMissionBook: today's missions and their claimed marks, kept in the key-value store.
//
// The mission day is a day number (local calendar days since 1970-01-01) stored under
// "DailyMissionDay". It is decided once per run, the first time anything here is asked: kept as
// stored on an ordinary launch, so a restart the same day shows the same set; moved on to today
// (never backwards, always at least one day on) when the day clock reports a new day, at the same
// launch the profile resets its daily counters; stored as today when absent. The set is
// DrawDailyMissions(mission day).
// A claim is stored as the mission day under "DailyMissionClaimed<slot>" (slot 0..2): a mark from
// an older day counts as unclaimed, so a new day needs no clearing. Claiming pays the reward
// through the profile's gold and writes the mark in the same store transaction: both or neither.
// Needs the profile and the day clock initialised (start-up does both). Main thread only.
#pragma once

#include "game/missions/daily_missions.h"

#include <chrono>
#include <cstdint>

namespace game {

class DailyMissionBook {
 public:
  static constexpr const char* kDayKey = "DailyMissionDay";
  static constexpr const char* kClaimedKeyPrefix = "DailyMissionClaimed";

  static std::int64_t MissionDay();
  static DailyMissionSet Missions();
  static MissionProgress Progress(int slot);
  static bool IsClaimed(int slot);
  // Done and not yet claimed.
  static bool CanClaim(int slot);
  // Pays the slot's gold and marks it claimed; false (nothing changes) unless CanClaim.
  static bool Claim(int slot);

  // The local calendar day of a moment, as a day number.
  static std::int64_t DayNumber(std::chrono::system_clock::time_point time);
  // Forgets the day decided in this run, as a restart of the game would (tests).
  static void ForgetDecidedDay() { decided_ = false; }

 private:
  static inline bool decided_ = false;
  static inline std::int64_t day_ = 0;
};

}  // namespace game
