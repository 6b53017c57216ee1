// AudioBackend: what plays sounds. Audio sources (audio_source.h) ask it for voices; it owns them.
//
// One backend serves the whole process: SetAudioBackend(&mine) installs one (not owned; it must
// outlive its use), SetAudioBackend(nullptr) returns to the built-in NullAudioBackend, which is
// also the default. Voices started on one backend mean nothing to another: a source whose voice
// belongs to a backend no longer installed is simply not playing. Main thread only.
//
// A voice id is never reused by the same backend. Asking about an unknown or ended voice is not
// an error: it is finished, at position 0.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using VoiceId = std::uint32_t;  // 0: no voice

struct VoiceSettings {
  float volume = 1;   // 0..1, mute already applied
  float pitch = 1;    // playback speed factor; 0 holds the sound still
  bool loop = false;
  double startSeconds = 0;  // position in the clip to start from
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; 0 if it cannot (no clip, device failure).
  virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // A non-looping voice that reached the end of its clip, a stopped voice, an unknown voice.
  virtual bool IsFinished(VoiceId voice) = 0;
  // Seconds into the clip (a looping voice wraps).
  virtual double Position(VoiceId voice) = 0;
};

// Plays nothing and keeps time: a voice lasts its clip's length (divided by its pitch) on the
// unscaled clock, i.e. the world's unscaledTime(), which follows real frame times and ignores
// the time scale. Keeps a record of every voice started, for tests and headless runs.
class NullAudioBackend final : public AudioBackend {
 public:
  struct Played {
    std::string clip;   // the clip's path, or its name for clips made in code
    bool loop = false;
    double at = 0;      // clock reading when it started
  };

  // now: the clock; empty reads the current world's unscaled time (0 without a world).
  explicit NullAudioBackend(std::function<double()> now = {});

  VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsFinished(VoiceId voice) override;
  double Position(VoiceId voice) override;

  // Voices not yet finished.
  std::size_t activeVoiceCount();
  float VolumeOf(VoiceId voice) const;
  // The most recent sounds started (the oldest half is dropped past kHistoryLimit, so a long
  // headless run does not grow without bound).
  static constexpr std::size_t kHistoryLimit = 1024;
  const std::vector<Played>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    VoiceSettings settings;
    double anchorTime = 0;      // clock reading at which the voice was at anchorPosition
    double anchorPosition = 0;  // seconds into the clip, unwrapped
    bool paused = false;   // a stopped voice is erased, not flagged
  };
  double Now() const;
  double Unwrapped(const Voice& v) const;
  void Rebase(Voice& v);
  bool Finished(const Voice& v) const;
  Voice* Find(VoiceId voice);

  std::function<double()> now_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<Played> history_;
  VoiceId next_ = 1;
};

AudioBackend& GetAudioBackend();
void SetAudioBackend(AudioBackend* backend);

}  // namespace engine
