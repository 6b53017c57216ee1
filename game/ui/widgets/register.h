// Registers every widget component type that scene data may name. Idempotent; call once at
// start-up before loading scenes.
#pragma once

namespace game {

void RegisterWidgetComponents();

}  // namespace game
