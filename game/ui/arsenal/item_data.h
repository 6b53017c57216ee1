// The arsenal's records: ItemData (one item of a list, authored in the menu scene) and ItemInfo
// (what the page shows of it), with the table of the three item kinds.
//
// An ItemData names an equipment template (itemPrefab); InitItemInfo reads the template's
// ShootingGun, ShootingRedDot and ShootingBullet (in that order, a later one overwriting an
// earlier one), loading each one's saved unlock state first, and rebuilds itemInfo, the kind and
// the display model from it. Unlock unlocks (and saves) every equipment component present. The
// records are plain values: copies carry the same template references. Main thread only.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "game/targets/shooting_item.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class ShootingItem;

// Item kinds, also the arsenal's page numbers.
enum class ArsenalKind : std::int32_t { Gun = 0, RedDot = 1, Bullet = 2 };
inline constexpr int kArsenalKindCount = 3;

// The page texts (English, also their translation keys) and the store key of the choice.
struct ArsenalKindTexts {
  std::string_view pageName;
  std::string_view introduction;
  std::string_view chooseKey;
};

inline constexpr std::array<ArsenalKindTexts, kArsenalKindCount> kArsenalKinds{{
    {"GUNS", "Choose a Gun to play the game.", "PlayerChooseGunID"},
    {"RED DOTS", "Choose a RedDot to play the game.", "PlayerChooseSnipeMirrorID"},
    {"BULLETS", "Choose a Bullet to play the game.", "PlayerChooseBulletID"},
}};

struct ItemInfo {
  ShootingPropertyValue propertyValue;
  std::shared_ptr<engine::Sprite> icon;
  bool isUnlock = false;
  std::int32_t price = 0;
};

struct ItemData {
  // Read when first needed: a menu start reads only the templates of the equipped items.
  engine::TemplateRef itemPrefab;
  engine::Ref<engine::SceneObject> m_uiPrefab;
  // The item's name as the player reads it (an English text, also its translation key).
  std::string itemName;
  ItemInfo itemInfo;
  std::int32_t m_itemType = 0;

  void Fields(engine::FieldVisitor& v) {
    v.Field("itemPrefab", itemPrefab);
    v.Field("itemName", itemName);
  }

  engine::SceneObject* uiPrefab() const { return m_uiPrefab.get(); }
  std::int32_t itemType() const { return m_itemType; }

  void InitItemInfo();
  // Every equipment component of the template bought and saved; itemInfo.isUnlock true.
  void Unlock();
  // The template's equipment component of this record's kind (null without a template).
  ShootingItem* item() const;
};

}  // namespace game
