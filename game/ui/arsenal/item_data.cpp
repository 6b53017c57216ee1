/*
 * Fills an arsenal record from its equipment template and leads back from the record to the
 * template's components. InitItemInfo notes the kind in m_itemType, and item() later picks the
 * component by that number alone, so the number must be settled before item() is asked.
 */
#include "game/ui/arsenal/item_data.h"

#include "game/core/shooting_gun.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"

namespace game {
namespace {

void Take(ItemData& data, ShootingItem& item, const ShootingPropertyValue& property, ArsenalKind kind) {
  item.Load();
  data.itemInfo.propertyValue = property;
  data.itemInfo.icon = item.icon;
  data.itemInfo.isUnlock = item.isUnlock();
  data.itemInfo.price = item.price;
  data.m_itemType = static_cast<std::int32_t>(kind);
  data.m_uiPrefab = item.uiModel;
}

}  // namespace

// The reset comes before the template check, so a record without a template ends up locked with
// price 0, while m_itemType and m_uiPrefab keep their earlier values.
void ItemData::InitItemInfo() {
  itemInfo = ItemInfo{};
  engine::SceneObject* prefab = itemPrefab.get();
  if (!prefab) return;
  if (auto* gun = prefab->GetComponent<ShootingGun>()) Take(*this, *gun, gun->power, ArsenalKind::Gun);
  if (auto* sight = prefab->GetComponent<ShootingRedDot>()) Take(*this, *sight, sight->zoom, ArsenalKind::RedDot);
  if (auto* bullet = prefab->GetComponent<ShootingBullet>())
    Take(*this, *bullet, bullet->windResistance, ArsenalKind::Bullet);
}

void ItemData::Unlock() {
  engine::SceneObject* prefab = itemPrefab.get();
  if (!prefab) return;
  if (auto* gun = prefab->GetComponent<ShootingGun>()) gun->Unlock();
  if (auto* sight = prefab->GetComponent<ShootingRedDot>()) sight->Unlock();
  if (auto* bullet = prefab->GetComponent<ShootingBullet>()) bullet->Unlock();
  // Keeps the record in step with the components without another InitItemInfo; a record without a
  // template has already returned and stays as it was.
  itemInfo.isUnlock = true;
}

ShootingItem* ItemData::item() const {
  engine::SceneObject* prefab = itemPrefab.get();
  if (!prefab) return nullptr;
  switch (static_cast<ArsenalKind>(m_itemType)) {
    case ArsenalKind::Gun: return prefab->GetComponent<ShootingGun>();
    case ArsenalKind::RedDot: return prefab->GetComponent<ShootingRedDot>();
    case ArsenalKind::Bullet: return prefab->GetComponent<ShootingBullet>();
  }
  return nullptr;
}

}  // namespace game
