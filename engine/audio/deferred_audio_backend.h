// DeferredAudioBackend: the backend a world plays through while the audio device is still
// opening, so that the first frames need not wait for it.
//
// Until Attach, it keeps time as the null backend does (a voice lasts its clip's length on the
// world's unscaled clock) and remembers what each voice is: clip, volume, pitch, loop, paused.
// Attach(device) starts every voice that would still be sounding on the device, from the point
// in its clip it has reached, paused ones paused; from then on every call goes to the device.
// Attach(nullptr) — no device opened — keeps it timing silently for good. Attach once.
//
// The voice ids it hands out are its own and stay valid across Attach; the device's ids never
// reach the caller. The device is not owned and must outlive its use (uninstall this backend
// first). Main thread only.
#pragma once

#include "engine/audio/audio_backend.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace engine {

class DeferredAudioBackend final : public AudioBackend {
 public:
  // now: the clock pending voices keep time on; empty reads the current world's unscaled time.
  explicit DeferredAudioBackend(std::function<double()> now = {});

  void Attach(AudioBackend* device);
  bool attached() const { return attached_; }
  AudioBackend* device() const { return device_; }

  VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsFinished(VoiceId voice) override;
  double Position(VoiceId voice) override;

  std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    VoiceSettings settings;
    bool paused = false;
    VoiceId pending = 0;   // in pending_, before Attach
    VoiceId device = 0;    // on the device, after Attach (0: it did not start there)
  };
  // The backend a voice currently lives on, and its id there.
  AudioBackend& Backend();
  VoiceId Inner(const Voice& voice) const { return device_ ? voice.device : voice.pending; }
  Voice* Find(VoiceId voice);
  void DropFinished();

  NullAudioBackend pending_;
  AudioBackend* device_ = nullptr;
  bool attached_ = false;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
