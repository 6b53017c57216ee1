/*
 * Adds two component types to the engine's shared registry; another start-up component needs its
 * own line.
 */
#include "game/startup/register.h"

#include "engine/scene/scene_loader.h"
#include "game/startup/init_controller.h"
#include "game/startup/launch.h"

namespace game {

void RegisterStartupComponents() {
  engine::ComponentRegistry::Register<InitController>();
  engine::ComponentRegistry::Register<Launch>();
}

}  // namespace game
