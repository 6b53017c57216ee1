// The scenery module's component types, for the scene loaders.
#pragma once

namespace game {

void RegisterSceneryComponents();

}  // namespace game
