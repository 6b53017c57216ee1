// Vok_PlayAudio: plays its authored clip as a sound through the audio manager when asked
// (overlapping allowed). Main thread only.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include <memory>

namespace game {

class Vok_PlayAudio : public engine::Component {
  LONGSHOT_COMPONENT(Vok_PlayAudio)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Play();

  std::shared_ptr<engine::AudioClip> audioClip;
};

}  // namespace game
