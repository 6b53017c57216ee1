/*
 * Drives a single backend voice from the component's settings. Play ends the previous voice,
 * starts a new one and remembers its id together with the backend that issued it. Later calls go
 * through LiveVoice, which yields 0 once another backend is installed, so an id never reaches a
 * backend that did not hand it out. Setters store the value first and then pass it to the live
 * voice, if there is one.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("clip", clip_);
  v.Field("loop", loop_);
  v.Field("volume", volume_);
  v.Field("pitch", pitch_);
  v.Field("mute", mute_);
  v.Field("playOnEnable", play_on_enable_);
}

VoiceId AudioSource::LiveVoice() const {
  return voice_ != 0 && voice_backend_ == &GetAudioBackend() ? voice_ : 0;
}

void AudioSource::EndVoice() {
  if (VoiceId v = LiveVoice()) GetAudioBackend().Stop(v);
  // Cleared even when the voice belongs to a backend no longer installed; in that case nothing is
  // told to stop.
  voice_ = 0;
  voice_backend_ = nullptr;
  paused_ = false;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (VoiceId v = LiveVoice()) GetAudioBackend().SetLoop(v, loop);
}

void AudioSource::SetVolume(float volume) {
  // clamp would let a NaN through, as comparisons with it are false, so non-finite values are
  // caught first and become silence.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (VoiceId v = LiveVoice()) GetAudioBackend().SetVolume(v, EffectiveVolume());
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? std::max(0.0f, pitch) : 1.0f;
  if (VoiceId v = LiveVoice()) GetAudioBackend().SetPitch(v, pitch_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Muting is sent as volume 0 while volume_ keeps its value: a source at 0.8 sends 0 when muted
  // and 0.8 again when unmuted.
  if (VoiceId v = LiveVoice()) GetAudioBackend().SetVolume(v, EffectiveVolume());
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource on '{0}': cannot play while disabled or inactive", object().name());
    return;
  }
  // Comes before the clip check, so Play with no clip still ends the sound that was running.
  EndVoice();
  if (!clip_) return;
  VoiceSettings settings;
  settings.volume = EffectiveVolume();
  // Fields hands pitch_ to a visitor directly, bypassing SetPitch, so the lower bound is applied
  // again here.
  settings.pitch = std::max(0.0f, pitch_);
  settings.loop = loop_;
  AudioBackend& backend = GetAudioBackend();
  voice_ = backend.Play(clip_, settings);
  voice_backend_ = voice_ ? &backend : nullptr;
}

void AudioSource::Stop() { EndVoice(); }

void AudioSource::Pause() {
  VoiceId v = LiveVoice();
  if (!v || paused_ || GetAudioBackend().IsFinished(v)) return;
  GetAudioBackend().Pause(v);
  paused_ = true;
}

void AudioSource::UnPause() {
  VoiceId v = LiveVoice();
  if (!v || !paused_) return;
  GetAudioBackend().Resume(v);
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  VoiceId v = LiveVoice();
  return v && !paused_ && !GetAudioBackend().IsFinished(v);
}

bool AudioSource::isPaused() const { return LiveVoice() && paused_; }

float AudioSource::time() const {
  VoiceId v = LiveVoice();
  return v ? static_cast<float>(GetAudioBackend().Position(v)) : 0.0f;
}

void AudioSource::OnEnable() {
  if (play_on_enable_ && clip_) Play();
}

void AudioSource::OnDisable() { EndVoice(); }

void AudioSource::OnDestroy() { EndVoice(); }

}  // namespace engine
