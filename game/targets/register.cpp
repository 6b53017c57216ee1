#include "game/targets/register.h"

#include "engine/scene/scene_loader.h"
#include "game/targets/shooting_game_booster.h"
#include "game/targets/shooting_item.h"

namespace game {

void RegisterTargetsComponents() {
  engine::ComponentRegistry::Register<ShootingItem>();
  engine::ComponentRegistry::Register<ShootingGameBooster>();
}

}  // namespace game
