#include "game/missions/daily_missions.h"

#include "game/foundation/ref_language.h"

#include <algorithm>
#include <cstddef>

namespace game {

namespace {

// Two sizes of each goal: an easy one and one for a longer day's play, each with its gold.
// A level pays 100 to 300 gold, so a mission is worth about a level or two.
struct Tier {
  std::int32_t target;
  std::int32_t reward;
};
struct KindTiers {
  MissionKind kind;
  Tier tiers[2];
};
constexpr KindTiers kTiers[kMissionKindCount] = {
    {MissionKind::CompleteLevels, {{3, 150}, {5, 250}}},
    {MissionKind::CompleteNewLevels, {{1, 150}, {2, 300}}},
    {MissionKind::EarnStars, {{5, 150}, {8, 250}}},
    {MissionKind::InnerRingShots, {{10, 150}, {20, 300}}},
    {MissionKind::WinBattles, {{1, 200}, {2, 400}}},
};

// The ten ways to choose three of the five kinds, each as a bit mask.
constexpr int kCombinationCount = 10;
constexpr unsigned kCombinations[kCombinationCount] = {0b00111, 0b01011, 0b01101, 0b01110, 0b10011,
                                                       0b10101, 0b10110, 0b11001, 0b11010, 0b11100};
// 7 is prime to 10: consecutive days step through all ten choices and never repeat one.
constexpr std::int64_t kCombinationStep = 7;

// SplitMix64: a fixed, well-mixed hash of the day (std:: engines may differ between libraries).
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::int64_t PositiveModulo(std::int64_t value, std::int64_t modulus) {
  const std::int64_t r = value % modulus;
  return r < 0 ? r + modulus : r;
}

}  // namespace

DailyMissionSet DrawDailyMissions(std::int64_t day) {
  const unsigned chosen = kCombinations[PositiveModulo(day * kCombinationStep, kCombinationCount)];
  std::uint64_t bits = Mix(static_cast<std::uint64_t>(day));
  DailyMissionSet set;
  std::size_t slot = 0;
  for (const KindTiers& kind : kTiers) {
    if (!(chosen & (1u << static_cast<unsigned>(kind.kind)))) continue;
    const Tier& tier = kind.tiers[bits & 1u];
    bits >>= 1;
    set[slot++] = DailyMission{kind.kind, tier.target, tier.reward};
  }
  // The order on the panel varies too (a Fisher-Yates shuffle driven by the same hash).
  for (std::size_t i = set.size() - 1; i > 0; --i) {
    const std::size_t j = static_cast<std::size_t>(bits % (i + 1));
    bits /= (i + 1);
    std::swap(set[i], set[j]);
  }
  return set;
}

std::int32_t MissionCounter(MissionKind kind, const PlayerNewDayData& today) {
  switch (kind) {
    case MissionKind::CompleteLevels:
      return today.completedLevelCount;
    case MissionKind::CompleteNewLevels:
      return today.completedNewLevelCount;
    case MissionKind::EarnStars:
      return today.getStarCount;
    case MissionKind::InnerRingShots:
      return today.innerRingShotCount;
    case MissionKind::WinBattles:
      return today.battleWonCount;
  }
  return 0;
}

MissionProgress ProgressOf(const DailyMission& mission, const PlayerNewDayData& today) {
  MissionProgress progress;
  progress.target = std::max(mission.target, 1);
  progress.current = std::clamp(MissionCounter(mission.kind, today), 0, progress.target);
  progress.done = progress.current >= progress.target;
  return progress;
}

std::string_view MissionTextKey(const DailyMission& mission) {
  const bool one = mission.target == 1;
  switch (mission.kind) {
    case MissionKind::CompleteLevels:
      return one ? "Complete 1 level" : "Complete {0} levels";
    case MissionKind::CompleteNewLevels:
      return one ? "Complete 1 new level" : "Complete {0} new levels";
    case MissionKind::EarnStars:
      return one ? "Earn 1 star" : "Earn {0} stars";
    case MissionKind::InnerRingShots:
      return one ? "Hit the two inner rings once" : "Hit the two inner rings {0} times";
    case MissionKind::WinBattles:
      return one ? "Win 1 battle" : "Win {0} battles";
  }
  return "";
}

std::string MissionText(const DailyMission& mission) {
  return RefLanguage::GetValueParam(MissionTextKey(mission), mission.target);
}

}  // namespace game
