// Every component type that scene and template files may name, engine and game alike.
// Call once at start-up before loading any scene (the player, the asset validator, scene tests).
#pragma once

namespace game {

void RegisterAllComponents();

}  // namespace game
