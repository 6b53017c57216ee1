// Registration of the audio module: RegisterAudioComponents() names AudioSource for scene data
// and calls RegisterAudioAssets(), which installs the AudioClip loader (.wav, .ogg). Both are
// idempotent; call them at start-up before loading scenes (tests call them themselves).
#pragma once

namespace engine {

void RegisterAudioAssets();
void RegisterAudioComponents();

}  // namespace engine
