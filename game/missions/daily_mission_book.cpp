/*
 * Ties the daily missions to one stored day number. MissionDay settles that number on its first
 * call and caches it; Missions draws the set from it, and IsClaimed and Claim use it as the claim
 * mark. Since the set can be redrawn from the day, only the day and the marks are stored here,
 * while progress comes from the profile's daily counters.
 */
#include "game/missions/daily_mission_book.h"

#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/foundation/local_save.h"
#include "game/foundation/saturating.h"
#include "game/progress/player_data_manager.h"
#include "game/progress/time_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

namespace game {

namespace {

std::string ClaimedKey(int slot) { return fmt::format("{0}{1}", DailyMissionBook::kClaimedKeyPrefix, slot); }

bool ValidSlot(int slot) { return slot >= 0 && slot < kDailyMissionCount; }

// -1 when absent. Day numbers of any real date fit the store's int32.
std::int64_t StoredDay() { return LocalSave::GetInt(DailyMissionBook::kDayKey, -1); }

}  // namespace

// Counts by the local calendar date, not by elapsed hours, so the number steps by one at local
// midnight even when a clock change makes a day 23 or 25 hours long. The local date 1970-01-02
// gives 1.
std::int64_t DailyMissionBook::DayNumber(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const engine::LocalDateTime local = engine::ToLocal(time);
  const sys_days days{year{local.year} / month{static_cast<unsigned>(local.month)} / day{static_cast<unsigned>(local.day)}};
  return days.time_since_epoch().count();
}

std::int64_t DailyMissionBook::MissionDay() {
  if (decided_) return day_;
  const std::int64_t today = DayNumber(TimeManager::Now());
  const std::int64_t stored = StoredDay();
  std::int64_t day = stored;
  if (stored < 0) day = today;
  // A clock set back must not bring back a day whose rewards were claimed.
  else if (TimeManager::isNewDay()) day = std::max(today, stored + 1);
  if (day != stored) LocalSave::SetInt(kDayKey, static_cast<int>(day));
  day_ = day;
  decided_ = true;
  return day_;
}

DailyMissionSet DailyMissionBook::Missions() { return DrawDailyMissions(MissionDay()); }

MissionProgress DailyMissionBook::Progress(int slot) {
  if (!ValidSlot(slot)) return {};
  PlayerDataManager* profile = PlayerDataManager::inter();
  // Without a profile the counters are the defaults of an empty PlayerNewDayData.
  const PlayerNewDayData today = profile ? profile->playerNewDayData() : PlayerNewDayData{};
  return ProgressOf(Missions()[static_cast<std::size_t>(slot)], today);
}

bool DailyMissionBook::IsClaimed(int slot) {
  // An absent mark reads as -1, which matches no day from 1970 onwards.
  return ValidSlot(slot) && LocalSave::GetInt(ClaimedKey(slot), -1) == MissionDay();
}

bool DailyMissionBook::CanClaim(int slot) { return ValidSlot(slot) && Progress(slot).done && !IsClaimed(slot); }

bool DailyMissionBook::Claim(int slot) {
  if (!CanClaim(slot)) return false;
  PlayerDataManager* profile = PlayerDataManager::inter();
  if (!profile) return false;
  const DailyMission mission = Missions()[static_cast<std::size_t>(slot)];
  // The gold and the mark in one transaction: a crash between them would either lose the reward
  // or pay it twice.
  std::optional<engine::KeyValueStore::Batch> batch;
  if (engine::World* world = engine::World::Current(); world && world->store()) batch.emplace(*world->store());
  LocalSave::SetInt(ClaimedKey(slot), static_cast<int>(MissionDay()));
  profile->SetGold(SaturatingAdd(profile->gold(), mission.reward));
  engine::log::Info("Daily mission {0} claimed: {1} gold", slot, mission.reward);
  return true;
}

}  // namespace game
