// Registers every foundation component type that scene data may name. Call once at start-up.
#pragma once

namespace game {

void RegisterFoundationComponents();

}  // namespace game
