// Registers the start scene's component types (InitController, Launch). Idempotent; call once at
// start-up before loading scenes.
#pragma once

namespace game {

void RegisterStartupComponents();

}  // namespace game
