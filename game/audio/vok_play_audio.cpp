/*
 * Hands the component's clip to the shared manager; a null clip plays nothing.
 */
#include "game/audio/vok_play_audio.h"

#include "game/audio/vok_audio_manager.h"

namespace game {

void Vok_PlayAudio::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("audioClip", audioClip);
}

void Vok_PlayAudio::Play() { Vok_AudioManager::Play(audioClip, false, false); }

}  // namespace game
