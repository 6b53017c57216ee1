/*
 * Hooks the click event of a neighbouring button in Start and forwards each click to the audio
 * manager.
 */
#include "game/audio/gui_button_play_sound.h"

#include "engine/scene/scene_object.h"
#include "game/audio/vok_audio_manager.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

void GUI_ButtonPlaySound::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("audioClip", audioClip);
}

void GUI_ButtonPlaySound::Start() {
  GUI_Button* button = object().GetComponent<GUI_Button>();
  if (!button) return;
  if (engine::Event<>* click = button->onClick()) click->Connect(this, &GUI_ButtonPlaySound::OnClickPlay);
}

// Neither music nor only-one, so quick clicks each take their own player instead of restarting a
// shared one.
void GUI_ButtonPlaySound::PlayAudio() { Vok_AudioManager::Play(audioClip, false, false); }

void GUI_ButtonPlaySound::OnClickPlay() { PlayAudio(); }

}  // namespace game
