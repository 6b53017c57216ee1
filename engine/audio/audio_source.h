// AudioSource: plays one clip at a time through the installed audio backend (audio_backend.h).
//
// Play() starts the clip from the beginning (restarting it if it was playing); Stop() ends it;
// Pause() holds it and UnPause() carries on from there. isPlaying() is true from Play until
// the clip ends by itself (never, when looping), Stop or Pause. A missing clip plays nothing,
// silently. A source that is not enabled and active cannot start (logged); disabling it or
// deactivating its object stops it, and destroying it ends its voice.
//
// playOnEnable: the source starts its clip whenever it becomes enabled and active — when it is
// created, and again each time its object is shown after being hidden. Pooled players that
// start their sounds themselves clear it.
//
// Loop, volume (0..1), pitch and mute apply to the sound at once when set through the setters.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
  LONGSHOT_COMPONENT(AudioSource)

 public:
  void Fields(FieldVisitor& v) override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Takes effect at the next Play(); a sound already playing goes on.
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);    // negative counts as 0
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnEnable() const { return play_on_enable_; }
  void SetPlayOnEnable(bool play) { play_on_enable_ = play; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip; 0 when stopped or ended.
  float time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The voice if it still belongs to the installed backend.
  VoiceId LiveVoice() const;
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
  void EndVoice();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool play_on_enable_ = true;

  VoiceId voice_ = 0;
  AudioBackend* voice_backend_ = nullptr;
  bool paused_ = false;
};

}  // namespace engine
