// Registers every audio component type that scene data may name (the manager, its players and
// the small clip players), and the engine's audio clip loader. Idempotent; call once at start-up.
#pragma once

namespace game {

void RegisterAudioComponents();

}  // namespace game
