/*
 * Holds the owned number of one booster kind in memory and mirrors it to the local store under a
 * key built from the kind.
 */
#include "game/targets/shooting_game_booster.h"

#include "game/foundation/local_save.h"
#include "game/foundation/saturating.h"

#include <algorithm>

namespace game {

void ShootingGameBooster::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("type", type);
  v.Field("icon", icon);
  v.Field("m_count", m_count);
}

std::string ShootingGameBooster::StoreKey() const { return kSaveKey + std::string(engine::EnumToName(type)); }

void ShootingGameBooster::Load() { m_count = LocalSave::GetInt(StoreKey(), 0); }

void ShootingGameBooster::Save() { LocalSave::SetInt(StoreKey(), m_count); }

void ShootingGameBooster::ChangeCount(std::int32_t changeValue) {
  // With 2 owned, a change of -5 gives -3, which is raised to 0 and stored.
  m_count = std::max(SaturatingAdd(m_count, changeValue), 0);
  Save();
}

}  // namespace game
