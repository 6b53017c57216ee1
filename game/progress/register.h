// Registers the component types of levels and player progress for scene and template data.
// Call once at start-up before loading data (RegisterAllComponents does).
#pragma once

namespace game {

void RegisterProgressComponents();

}  // namespace game
