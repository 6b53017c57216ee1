// Registers the component types of the shooting game core for scene and template data.
// Call once at start-up before loading data (RegisterAllComponents does).
#pragma once

namespace game {

void RegisterCoreComponents();

}  // namespace game
