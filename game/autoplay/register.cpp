/*
 * Adds AutoPlayer to the engine's component registry in a single call.
 */
#include "game/autoplay/register.h"

#include "engine/scene/scene_loader.h"
#include "game/autoplay/auto_player.h"

namespace game {

void RegisterAutoplayComponents() { engine::ComponentRegistry::Register<AutoPlayer>(); }

}  // namespace game
