/*
 * Judges ownership from two flags on the item or its saved store value, and clears the slots that
 * fail.
 */
#include "game/ui/battle/fair_loadout.h"

#include "engine/core/log.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_gun.h"
#include "game/foundation/local_save.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"

namespace game {
namespace {

template <class Item>
void Cap(engine::Ref<Item>& slot) {
  const Item* item = slot.get();
  if (!item || PlayerOwns(*item)) return;
  engine::log::Warning("Battle: {0} is not owned, the starter item is used", item->gameObject()->name());
  slot = nullptr;
}

}  // namespace

bool PlayerOwns(const ShootingItem& item) {
  // One true source is enough; a missing store entry reads as 0, not bought.
  return item.unlock || item.playerUnlock || LocalSave::GetInt(item.StoreKey(), 0) != 0;
}

void CapBattleLoadout() {
  // Comes first, so the caps check the slots as this call leaves them.
  GameController::SettleLoadout();
  Cap(GameController::gunPrefab);
  Cap(GameController::redDotPrefab);
  Cap(GameController::bulletPrefab);
}

}  // namespace game
