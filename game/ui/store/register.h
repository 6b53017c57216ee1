// Registers the store page's component types (the page and its offer). Idempotent; call once at
// start-up before loading scenes.
#pragma once

namespace game {

void RegisterStoreComponents();

}  // namespace game
