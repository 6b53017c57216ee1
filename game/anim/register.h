// Registers every animation and effect component type that scene data may name (tweens, Bezier
// paths, small visual effects). Idempotent; call once at start-up before loading scenes.
#pragma once

namespace game {

void RegisterAnimComponents();

}  // namespace game
