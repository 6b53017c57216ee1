/*
 * Selects the process-wide audio backend and keeps time for voices that make no sound. Voices are
 * not ticked: each stores a clip position and the clock reading at which it held, and the current
 * position is computed from the two on demand. Whatever changes the speed of a running voice must
 * therefore move this anchor to the present first. Finishing, position and the active count all
 * rest on that one calculation.
 */
#include "engine/audio/audio_backend.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

AudioBackend*& Installed() {
  static AudioBackend* installed = nullptr;
  return installed;
}

NullAudioBackend& DefaultBackend() {
  static NullAudioBackend backend;
  return backend;
}

}  // namespace

AudioBackend& GetAudioBackend() { return Installed() ? *Installed() : DefaultBackend(); }
void SetAudioBackend(AudioBackend* backend) { Installed() = backend; }

NullAudioBackend::NullAudioBackend(std::function<double()> now) : now_(std::move(now)) {}

double NullAudioBackend::Now() const {
  if (now_) return now_();
  World* w = World::Current();
  return w ? static_cast<double>(w->clock().unscaledTime()) : 0.0;
}

double NullAudioBackend::Unwrapped(const Voice& v) const {
  if (v.paused) return v.anchorPosition;
  // Anchored at 2 s when the clock read 10, with pitch 0.5, a voice is at 3.5 s when the clock
  // reads 13. A clock behind the anchor counts as no time passed, and a negative pitch as 0.
  return v.anchorPosition + std::max(0.0, Now() - v.anchorTime) * std::max(0.0f, v.settings.pitch);
}

void NullAudioBackend::Rebase(Voice& v) {
  // The position must be taken before anchorTime moves, since Unwrapped measures from it; the
  // other way round, the time elapsed so far would be lost.
  v.anchorPosition = Unwrapped(v);
  v.anchorTime = Now();
}

bool NullAudioBackend::Finished(const Voice& v) const {
  if (v.settings.loop) return false;
  // A non-looping clip of length 0 is finished as soon as it starts.
  return Unwrapped(v) >= v.clip->length;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

VoiceId NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  // Ended voices read the same whether kept or not (finished, position 0), so drop them here.
  std::erase_if(voices_, [this](const auto& entry) { return Finished(entry.second); });
  Voice v;
  v.clip = clip;
  v.settings = settings;
  v.anchorTime = Now();
  v.anchorPosition = std::clamp(settings.startSeconds, 0.0, clip->length);
  const VoiceId id = next_++;
  voices_.emplace(id, std::move(v));
  // At 1024 entries the oldest 512 go, so the list holds 513 after the new one is added. Dropping
  // half at once avoids shifting the vector on each later start.
  if (history_.size() >= kHistoryLimit)
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
  history_.push_back({clip->path.empty() ? clip->name : clip->path, settings.loop, Now()});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::Pause(VoiceId voice) {
  if (Voice* v = Find(voice); v && !v->paused && !Finished(*v)) {
    Rebase(*v);
    v->paused = true;
  }
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->paused) {
    v->paused = false;
    // anchorPosition has stood still since the pause, so restarting the clock from here leaves the
    // paused time out.
    v->anchorTime = Now();
  }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->settings.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) {
    // Without this the new pitch would also apply to time already played: 2 s at pitch 1 would
    // turn into 4 s on switching to pitch 2.
    Rebase(*v);
    v->settings.pitch = pitch;
  }
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  Voice* v = Find(voice);
  if (!v || Finished(*v)) return;
  if (v->settings.loop && !loop && v->clip->length > 0) {
    // Ending the loop plays out the current pass rather than stopping at once.
    Rebase(*v);
    // Unwrapped 7.5 s into a 3 s clip becomes 1.5 s, leaving 1.5 s to play. Left unwrapped, the
    // voice would be past its end at once.
    v->anchorPosition = std::fmod(v->anchorPosition, v->clip->length);
  }
  v->settings.loop = loop;
}

bool NullAudioBackend::IsFinished(VoiceId voice) {
  Voice* v = Find(voice);
  return !v || Finished(*v);
}

double NullAudioBackend::Position(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || Finished(*v)) return 0;
  const double p = Unwrapped(*v);
  if (v->settings.loop && v->clip->length > 0) return std::fmod(p, v->clip->length);
  return p;
}

std::size_t NullAudioBackend::activeVoiceCount() {
  std::size_t n = 0;
  for (const auto& [id, v] : voices_)
    if (!Finished(v)) ++n;
  return n;
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.settings.volume;
}

}  // namespace engine
