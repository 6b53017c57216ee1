// Registers every screen component type that scene data may name (in-game display, end and
// pause screens, reticle). Idempotent; call once at start-up before loading scenes.
#pragma once

namespace game {

void RegisterScreensComponents();

}  // namespace game
