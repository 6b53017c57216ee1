// ShootingRecord: the player's lifetime shooting counters — shots fired and shots that landed in
// the two inner rings of a ring target — over every game mode, battles included (the opponent's
// shots are not the player's and are never booked). Kept apart from the profile's per-day
// counters: these are never reset.
//
// Contract: Load() reads the two keys (absent reads as 0); Book() adds one shot and saves both
// keys at once in one store transaction, so the inner count can never run ahead of the shots.
// Counts saturate at the int32 limit. Main thread only, with a world whose store is open (without
// one, reads give 0 and writes are dropped, as LocalSave does).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class ShootingRecord {
 public:
  static constexpr std::string_view kShotsKey = "ShootingRecordShots";
  static constexpr std::string_view kInnerShotsKey = "ShootingRecordInnerShots";

  static ShootingRecord Load();
  // Counts one shot of the player's (inner: it landed in the two inner rings) and saves.
  static void Book(bool inner);

  std::int32_t shots = 0;
  std::int32_t innerShots = 0;

  // innerShots / shots in 0..1; none before the first shot.
  std::optional<float> InnerRate() const;
};

}  // namespace game
