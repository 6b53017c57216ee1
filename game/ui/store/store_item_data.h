// StoreItemData: one offer of the store — which booster, how many per purchase, at what price,
// under what name (the name is also its key in the language table). Plain record; the offers
// are listed on the store page in the menu scene. `booster` refers to the booster's own template
// object, whose count is the one the game spends.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/targets/shooting_game_booster.h"

#include <cstdint>
#include <string>

namespace game {

struct StoreItemData {
  engine::Ref<ShootingGameBooster> booster;
  std::int32_t price = 0;  // gold per purchase
  std::int32_t count = 0;  // boosters per purchase
  std::string name;

  void Fields(engine::FieldVisitor& v) {
    v.Field("booster", booster);
    v.Field("price", price);
    v.Field("count", count);
    v.Field("name", name);
  }
};

}  // namespace game
