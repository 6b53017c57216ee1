// Equipment items: the ShootingItem base of guns, red-dot sights and bullets, the one property
// value each kind carries (ShootingPropertyValue) and the names of property kinds.
//
// An item is an authored template whose main component derives from ShootingItem; the name of
// the template's root object is the item's identity. Its unlock state is authored (`unlock`,
// never changed at run time) or bought (`playerUnlock`, kept in the store as the integer 1 under
// saveKey + object name; absent reads as not bought). Unlock/Load/Save work on the templates
// themselves; copies made for play are never loaded or saved. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/vok_multi_language.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

enum class ShootingPropertyType : std::int32_t {
  BulletSpeed = 0,
  LoadBulletTime = 1,
  WindResistance = 2,
  RedDotMul = 3,
  WinGoldBounsPlus = 4,
  LoseGoldBounsPlus = 5,
};

// A percentage with a name, a description and icons, shown in the arsenal.
struct ShootingPropertyValue {
  std::shared_ptr<engine::Sprite> icon;
  std::shared_ptr<engine::Sprite> valueIcon;
  float value = 0;
  Vok_MultiLanguage name;
  Vok_MultiLanguage description;

  void Fields(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("valueIcon", valueIcon);
    v.Field("value", value);
    v.Field("name", name);
    v.Field("description", description);
  }
};

class ShootingItem : public engine::Component {
  LONGSHOT_COMPONENT(ShootingItem)

 public:
  static constexpr const char* kSaveKey = "Unlock";

  void Fields(engine::FieldVisitor& v) override;

  bool isUnlock() const { return unlock || playerUnlock; }
  // Bought: playerUnlock becomes true and is saved.
  virtual void Unlock();
  // playerUnlock ← the stored integer is not 0.
  virtual void Load();
  // Writes playerUnlock as 1 or 0.
  virtual void Save();

  // saveKey followed directly by the name of the item's object.
  std::string StoreKey() const;

  engine::Ref<engine::SceneObject> uiModel;
  std::shared_ptr<engine::Sprite> icon;
  std::int32_t price = 0;
  bool unlock = false;
  bool playerUnlock = false;
  std::string saveKey = kSaveKey;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::ShootingPropertyType, {game::ShootingPropertyType::BulletSpeed, "BulletSpeed"},
                    {game::ShootingPropertyType::LoadBulletTime, "LoadBulletTime"},
                    {game::ShootingPropertyType::WindResistance, "WindResistance"},
                    {game::ShootingPropertyType::RedDotMul, "RedDotMul"},
                    {game::ShootingPropertyType::WinGoldBounsPlus, "WinGoldBounsPlus"},
                    {game::ShootingPropertyType::LoseGoldBounsPlus, "LoseGoldBounsPlus"});
