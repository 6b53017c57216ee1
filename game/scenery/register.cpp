/*
 * Registers LowPolyShape and WindFlag with the engine's component registry, one call for each
 * class.
 */
#include "game/scenery/register.h"

#include "engine/scene/scene_loader.h"
#include "game/scenery/low_poly_shape.h"
#include "game/scenery/wind_flag.h"

namespace game {

void RegisterSceneryComponents() {
  engine::ComponentRegistry::Register<LowPolyShape>();
  engine::ComponentRegistry::Register<WindFlag>();
}

}  // namespace game
