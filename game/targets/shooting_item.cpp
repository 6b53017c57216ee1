/*
 * Carries an item's bought flag between memory and the local store; Unlock sets the flag and
 * writes it through the virtual Save.
 */
#include "game/targets/shooting_item.h"

#include "game/foundation/local_save.h"

namespace game {

void ShootingItem::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("uiModel", uiModel);
  v.Field("icon", icon);
  v.Field("price", price);
  v.Field("unlock", unlock);
  v.Field("playerUnlock", playerUnlock);
  v.Field("saveKey", saveKey);
}

// Renaming the object or changing saveKey changes the key, so an earlier purchase is no longer
// found.
std::string ShootingItem::StoreKey() const { return saveKey + object().name(); }

void ShootingItem::Unlock() {
  playerUnlock = true;
  Save();
}

void ShootingItem::Load() { playerUnlock = LocalSave::GetInt(StoreKey(), 0) != 0; }

void ShootingItem::Save() { LocalSave::SetInt(StoreKey(), playerUnlock ? 1 : 0); }

}  // namespace game
