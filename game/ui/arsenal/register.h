// Registers the arsenal page's component types (the page and its item icon). Idempotent; call
// once at start-up before loading scenes.
#pragma once

namespace game {

void RegisterArsenalComponents();

}  // namespace game
