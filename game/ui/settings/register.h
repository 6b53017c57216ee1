// Registers the settings panel's component types (the panel, its rows, the button that opens
// it). Idempotent; call once at start-up before loading scenes.
#pragma once

namespace game {

void RegisterSettingsComponents();

}  // namespace game
