/*
 * Hands four component classes to the engine's ComponentRegistry, one Register call each; a
 * further class in this module needs its own call here.
 */
#include "game/progress/register.h"

#include "engine/scene/scene_loader.h"
#include "game/progress/game_level.h"
#include "game/progress/player_data_manager.h"
#include "game/progress/time_manager.h"

namespace game {

void RegisterProgressComponents() {
  engine::ComponentRegistry::Register<GameLevel>();
  engine::ComponentRegistry::Register<GameLevelManager>();
  engine::ComponentRegistry::Register<PlayerDataManager>();
  engine::ComponentRegistry::Register<TimeManager>();
}

}  // namespace game
