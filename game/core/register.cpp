#include "game/core/register.h"

#include "engine/scene/scene_loader.h"
#include "game/core/battle_stage.h"

namespace game {

void RegisterCoreComponents() { engine::ComponentRegistry::Register<BattleStageManager>(); }

}  // namespace game
