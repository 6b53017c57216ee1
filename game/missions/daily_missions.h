// Daily missions: three goals a day, each read from one of today's counters in the profile, each
// paying gold once when claimed.
//
// Pure rules, no store and no clock: DrawDailyMissions picks the day's set from a day number
// alone (the same number always gives the same set; two consecutive numbers never give the same
// three kinds), and the progress of a mission is read from the profile's daily record.
// Targets are sized to a day's play: a few levels, a battle or two, a couple of dozen good shots.
// Gold is a 32-bit amount, like every reward of the game.
#pragma once

#include "engine/core/enum_names.h"
#include "game/progress/player_data_manager.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

enum class MissionKind : std::int32_t {
  CompleteLevels = 0,
  CompleteNewLevels = 1,
  EarnStars = 2,
  InnerRingShots = 3,
  WinBattles = 4,
};

struct DailyMission {
  MissionKind kind = MissionKind::CompleteLevels;
  std::int32_t target = 1;  // the counter's value that completes it
  std::int32_t reward = 0;  // gold

  bool operator==(const DailyMission&) const = default;
};

inline constexpr int kDailyMissionCount = 3;
inline constexpr int kMissionKindCount = 5;
using DailyMissionSet = std::array<DailyMission, kDailyMissionCount>;

// The set of the day numbered `day` (any integer; days since 1970-01-01 in practice).
DailyMissionSet DrawDailyMissions(std::int64_t day);

// Today's value of the counter the mission reads.
std::int32_t MissionCounter(MissionKind kind, const PlayerNewDayData& today);

struct MissionProgress {
  std::int32_t current = 0;  // the counter, capped at the target (what the bar shows)
  std::int32_t target = 1;
  bool done = false;
  // 0..1, the bar's fill.
  float fraction() const { return target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 1.0f; }
};
MissionProgress ProgressOf(const DailyMission& mission, const PlayerNewDayData& today);

// The mission's line in the current language ("Complete 3 levels"); the English text is the key
// of the language table, with {0} for the count where the count varies.
std::string MissionText(const DailyMission& mission);
// The language key MissionText looks up.
std::string_view MissionTextKey(const DailyMission& mission);

}  // namespace game

LONGSHOT_ENUM_NAMES(game::MissionKind, {game::MissionKind::CompleteLevels, "CompleteLevels"},
                    {game::MissionKind::CompleteNewLevels, "CompleteNewLevels"},
                    {game::MissionKind::EarnStars, "EarnStars"},
                    {game::MissionKind::InnerRingShots, "InnerRingShots"},
                    {game::MissionKind::WinBattles, "WinBattles"});
