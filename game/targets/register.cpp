/*
 * Puts the component types for targets and shooting equipment into the engine's registry, one call
 * for each type. Nothing is kept here, so the effect lives in that registry alone. A further
 * component type that scene or template data names needs a line of its own.
 */
#include "game/targets/register.h"

#include "engine/scene/scene_loader.h"
#include "game/targets/round_target_renderer.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_game_booster.h"
#include "game/targets/shooting_item.h"
#include "game/targets/shooting_red_dot.h"
#include "game/targets/shooting_target.h"
#include "game/targets/shooting_target_setting.h"

namespace game {

void RegisterTargetsComponents() {
  engine::ComponentRegistry::Register<ShootingItem>();
  engine::ComponentRegistry::Register<ShootingGameBooster>();
  engine::ComponentRegistry::Register<ShootingTarget>();
  engine::ComponentRegistry::Register<ShootingTargetSetting>();
  engine::ComponentRegistry::Register<RoundTargetRenderer>();
  engine::ComponentRegistry::Register<ShootingBullet>();
  engine::ComponentRegistry::Register<ShootingRedDot>();
}

}  // namespace game
