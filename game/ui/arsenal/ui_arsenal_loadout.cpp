#include "game/ui/arsenal/ui_arsenal_loadout.h"

#include "engine/core/contract.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_gun.h"
#include "game/foundation/local_save.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"

#include <array>
#include <string>

namespace game {

void UI_ArsenalLoadout::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("gunDatas", gunDatas);
  v.Field("redDotDatas", redDotDatas);
  v.Field("bulletDatas", bulletDatas);
}

void UI_ArsenalLoadout::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  // Copies of the lists: the choices may be settled after this menu is gone (in the game scene).
  GameController::pendingLoadout = [lists = std::array{gunDatas, redDotDatas, bulletDatas}]() mutable {
    for (int kind = 0; kind < kArsenalKindCount; ++kind) EquipStoredChoice(lists[static_cast<std::size_t>(kind)], kind);
  };
}

std::vector<ItemData>& UI_ArsenalLoadout::ItemList(int kind) {
  LONGSHOT_EXPECTS(kind >= 0 && kind < kArsenalKindCount, "an item kind is 0 (guns), 1 (red dots) or 2 (bullets)");
  switch (static_cast<ArsenalKind>(kind)) {
    case ArsenalKind::RedDot: return redDotDatas;
    case ArsenalKind::Bullet: return bulletDatas;
    case ArsenalKind::Gun: break;
  }
  return gunDatas;
}

void UI_ArsenalLoadout::Equip(const ItemData& data) {
  GameController::SettleLoadout();  // a choice made now is not undone by the stored ones
  engine::SceneObject* prefab = data.itemPrefab.get();
  if (!prefab) return;
  switch (static_cast<ArsenalKind>(data.m_itemType)) {
    case ArsenalKind::Gun:
      if (auto* gun = prefab->GetComponent<ShootingGun>()) GameController::gunPrefab = gun;
      break;
    case ArsenalKind::RedDot:
      if (auto* sight = prefab->GetComponent<ShootingRedDot>()) GameController::redDotPrefab = sight;
      break;
    case ArsenalKind::Bullet:
      if (auto* bullet = prefab->GetComponent<ShootingBullet>()) GameController::bulletPrefab = bullet;
      break;
  }
}

void UI_ArsenalLoadout::EquipStoredChoice(std::vector<ItemData>& list, int kind) {
  const int stored = LocalSave::GetInt(std::string(kArsenalKinds[static_cast<std::size_t>(kind)].chooseKey), 0);
  if (stored < 0 || stored >= static_cast<int>(list.size())) return;
  // A stored choice the player does not own (an edited or older store, or an item locked
  // since) falls back to the list's first item; the stored choice itself is kept.
  if (!EquipIfOwned(list[static_cast<std::size_t>(stored)], kind) && stored != 0) EquipIfOwned(list.front(), kind);
}

bool UI_ArsenalLoadout::EquipIfOwned(ItemData& item, int kind) {
  if (!item.itemPrefab) return false;
  // The list's own kind, whatever the record held before its info was read.
  item.m_itemType = kind;
  ShootingItem* equipment = item.item();
  if (!equipment) return false;
  equipment->Load();
  if (!equipment->isUnlock()) return false;
  Equip(item);
  return true;
}

}  // namespace game
