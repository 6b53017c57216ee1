// GUI_ButtonPlaySound: plays its clip as a sound (overlapping allowed) on every click of the
// GUI_Button on the same object, found when the scene starts; without one it does nothing.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include <memory>

namespace game {

class GUI_ButtonPlaySound : public engine::Component {
  LONGSHOT_COMPONENT(GUI_ButtonPlaySound)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void PlayAudio();
  void OnClickPlay();

  std::shared_ptr<engine::AudioClip> audioClip;

 protected:
  void Start() override;
};

}  // namespace game
