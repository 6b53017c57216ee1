/*
 * Runs the engine's audio registration first, then adds the game's four audio component types to
 * the same registry that the engine's scene loader header provides.
 */
#include "game/audio/register.h"

#include "engine/audio/register.h"
#include "engine/scene/scene_loader.h"
#include "game/audio/gui_button_play_sound.h"
#include "game/audio/vok_audio_manager.h"
#include "game/audio/vok_play_audio.h"

namespace game {

void RegisterAudioComponents() {
  engine::RegisterAudioComponents();
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Vok_AudioManager>();
  ComponentRegistry::Register<Vok_AudioObject>();
  ComponentRegistry::Register<Vok_PlayAudio>();
  ComponentRegistry::Register<GUI_ButtonPlaySound>();
}

}  // namespace game
