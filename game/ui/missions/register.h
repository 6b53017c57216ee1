// Registers the daily missions panel's component types (the panel and its mission row).
// Idempotent; call once at start-up before loading scenes.
#pragma once

namespace game {

void RegisterMissionsComponents();

}  // namespace game
