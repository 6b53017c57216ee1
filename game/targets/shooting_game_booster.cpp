#include "game/targets/shooting_game_booster.h"

#include "game/foundation/local_save.h"

#include <algorithm>
#include <limits>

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
  const std::int64_t sum = static_cast<std::int64_t>(m_count) + changeValue;
  m_count = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
  Save();
}

}  // namespace game
