/*
 * Hands out its own voice ids and forwards each call to an inner backend: the silent timing one at
 * first, the device after a successful Attach. Backend and Inner both choose by device_, so the
 * backend and the id used with it always match. Volume, pitch, loop and pause are recorded here as
 * well as forwarded, because Attach needs them to recreate the voices on the device.
 */
#include "engine/audio/deferred_audio_backend.h"

#include <iterator>

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(std::function<double()> now) : pending_(std::move(now)) {}

AudioBackend& DeferredAudioBackend::Backend() { return device_ ? *device_ : static_cast<AudioBackend&>(pending_); }

DeferredAudioBackend::Voice* DeferredAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void DeferredAudioBackend::Attach(AudioBackend* device) {
  if (attached_) return;
  // Set even when device is null, so a later call with a real device is ignored.
  attached_ = true;
  if (!device) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (pending_.IsFinished(v.pending)) {
      it = voices_.erase(it);
      continue;
    }
    // A copy, so the changed start position goes to the device without altering the recorded
    // settings.
    VoiceSettings settings = v.settings;
    // The null backend wraps a looping voice's position, so this is a point within the clip.
    settings.startSeconds = pending_.Position(v.pending);
    // Only after Position has been read: stopping erases the pending voice, which would then
    // report 0 and restart the sound from its beginning.
    pending_.Stop(v.pending);
    v.pending = 0;
    // If the device returns 0, the entry stays but reads as finished, and the next Play removes
    // it.
    v.device = device->Play(v.clip, settings);
    // VoiceSettings carries no paused state, so a paused voice has to be started and then paused.
    if (v.device && v.paused) device->Pause(v.device);
    ++it;
  }
  // Switched last, once each remaining entry holds its device id; from here Backend and Inner use
  // the device.
  device_ = device;
}

void DeferredAudioBackend::DropFinished() {
  AudioBackend& backend = Backend();
  for (auto it = voices_.begin(); it != voices_.end();) {
    const VoiceId inner = Inner(it->second);
    // erase already returns the following entry, so the iterator is advanced only when the voice
    // is kept.
    it = (inner == 0 || backend.IsFinished(inner)) ? voices_.erase(it) : std::next(it);
  }
}

VoiceId DeferredAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  // Ended voices read the same whether kept or not (finished, position 0).
  DropFinished();
  const VoiceId inner = Backend().Play(clip, settings);
  // A failed start leaves no entry and uses up no id.
  if (inner == 0) return 0;
  Voice v;
  v.clip = clip;
  v.settings = settings;
  (device_ ? v.device : v.pending) = inner;
  const VoiceId id = next_++;
  voices_.emplace(id, std::move(v));
  return id;
}

void DeferredAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (const VoiceId inner = Inner(it->second)) Backend().Stop(inner);
  voices_.erase(it);
}

void DeferredAudioBackend::Pause(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    // Remembered for Attach, which would otherwise start a paused voice sounding on the device.
    v->paused = true;
    if (const VoiceId inner = Inner(*v)) Backend().Pause(inner);
  }
}

void DeferredAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->paused = false;
    if (const VoiceId inner = Inner(*v)) Backend().Resume(inner);
  }
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) {
    v->settings.volume = volume;
    if (const VoiceId inner = Inner(*v)) Backend().SetVolume(inner, volume);
  }
}

void DeferredAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) {
    v->settings.pitch = pitch;
    if (const VoiceId inner = Inner(*v)) Backend().SetPitch(inner, pitch);
  }
}

void DeferredAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) {
    v->settings.loop = loop;
    if (const VoiceId inner = Inner(*v)) Backend().SetLoop(inner, loop);
  }
}

bool DeferredAudioBackend::IsFinished(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return true;
  const VoiceId inner = Inner(*v);
  // Inner id 0 means the voice did not start on the device, which counts as finished.
  return inner == 0 || Backend().IsFinished(inner);
}

double DeferredAudioBackend::Position(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return 0;
  const VoiceId inner = Inner(*v);
  return inner == 0 ? 0 : Backend().Position(inner);
}

}  // namespace engine
