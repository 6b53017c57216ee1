// Registers the component types of targets and equipment for scene and template data.
// Call once at start-up before loading data (RegisterAllComponents does).
#pragma once

namespace game {

void RegisterTargetsComponents();

}  // namespace game
