/*
 * Keeps two lifetime counters in LocalSave and derives a share from them. Load reads the pair and
 * forces it into range; Book starts from Load, changes that copy and writes both keys back.
 * Nothing is cached between calls.
 */
#include "game/progress/shooting_record.h"

#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/foundation/local_save.h"
#include "game/foundation/saturating.h"

#include <algorithm>

namespace game {

ShootingRecord ShootingRecord::Load() {
  ShootingRecord record;
  // A negative stored count becomes 0, which also keeps the upper bound of the clamp below from
  // dropping under its lower one.
  record.shots = std::max(0, LocalSave::GetInt(kShotsKey, 0));
  // A hand-edited store must not show a rate above 100 %.
  record.innerShots = std::clamp(LocalSave::GetInt(kInnerShotsKey, 0), 0, record.shots);
  return record;
}

void ShootingRecord::Book(bool inner) {
  ShootingRecord record = Load();
  record.shots = SaturatingAdd(record.shots, 1);
  // Matters once shots is stuck at the int32 limit: the inner count may still rise, but only until
  // it equals shots.
  if (inner && record.innerShots < record.shots) record.innerShots = SaturatingAdd(record.innerShots, 1);
  // Declared ahead of the writes and alive until the function returns, so both SetInt calls fall
  // within the batch.
  std::optional<engine::KeyValueStore::Batch> batch;
  if (engine::World* world = engine::World::Current(); world && world->store()) batch.emplace(*world->store());
  LocalSave::SetInt(kShotsKey, record.shots);
  LocalSave::SetInt(kInnerShotsKey, record.innerShots);
}

std::optional<float> ShootingRecord::InnerRate() const {
  if (shots <= 0) return std::nullopt;
  return static_cast<float>(innerShots) / static_cast<float>(shots);
}

}  // namespace game
