/*
 * Enters the game core's component types in the engine's registry; a new component that scene or
 * template data is to name needs its own entry in this list, along with the include of its header.
 */
#include "game/core/register.h"

#include "engine/scene/scene_loader.h"
#include "game/core/battle_stage.h"
#include "game/core/camera_shake.h"
#include "game/core/game_controller.h"
#include "game/core/gun_to_aim_tween.h"
#include "game/core/shooting_gun.h"
#include "game/core/shooting_player_controller.h"

namespace game {

void RegisterCoreComponents() {
  engine::ComponentRegistry::Register<BattleStageManager>();
  engine::ComponentRegistry::Register<GameController>();
  engine::ComponentRegistry::Register<ShootingPlayerController>();
  engine::ComponentRegistry::Register<ShootingGun>();
  engine::ComponentRegistry::Register<GunToAimTween>();
  engine::ComponentRegistry::Register<CameraShake>();
}

}  // namespace game
