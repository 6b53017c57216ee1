// MixerBackend: the audio backend that plays through SDL2_mixer (WAV and Ogg Vorbis).
//
// Voices: every clip plays as a sound on one of the mixer's channels (decoded once per clip
// and kept while the clip asset lives), except music — a looping voice of a clip from
// "Musice/" or at least kMusicSeconds long — which streams from its file as the mixer's one
// music track; starting another music voice ends the previous one (it then reads as finished).
// A clip made in code (no file) plays silence for its length, so its voice still ends on time.
// Finished detection is polled (IsFinished): a voice is finished once its channel has stopped
// or been given to another voice. Pitch is kept but not heard (SDL_mixer does not resample per
// channel); loop changes apply at once (turning loop off lets the current pass end). When all
// channels are busy a new sound is dropped (0 is returned, logged once).
//
// Contract: main thread, except Open(), which may run on another thread (OpenInBackground) as
// long as no other thread starts or stops an SDL subsystem meanwhile: the window starts video
// first, then audio opens while the window and its GL context are made. Open() loads SDL2_mixer
// (mixer_library.h), starts SDL audio and the mixer; install the backend with SetAudioBackend
// and uninstall it (SetAudioBackend(nullptr)) before destroying it. Destroying it (or a failed
// Open) closes the device and the mixer but leaves SDL's audio subsystem started until the
// process ends: stopping it joins SDL's device-watching thread (ALSA), which sleeps a tenth of a
// second at a time, so every exit waited up to 100 ms for it. Suspend
// holds every voice while the app is in the background without touching the game's own
// pause state.
#pragma once

#include "engine/audio/audio_backend.h"

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine::mixer {

struct MixerLibrary;

struct MixerOptions {
  int frequency = 44100;
  int channels = 32;        // mixing channels (simultaneous sounds)
  int bufferFrames = 1024;  // device buffer: latency against underruns
};

class MixerBackend final : public AudioBackend {
 public:
  static constexpr double kMusicSeconds = 10.0;

  // Null (logged) when no audio device opens; the null backend then stays in place.
  static std::unique_ptr<MixerBackend> Open(const MixerOptions& options = {});
  // Open() on a thread of its own; the result is taken (and used) on the main thread. In the
  // browser build (no threads) it opens at once and the future is ready on return.
  static std::future<std::unique_ptr<MixerBackend>> OpenInBackground(const MixerOptions& options = {});
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsFinished(VoiceId voice) override;
  double Position(VoiceId voice) override;

  void Suspend(bool suspended);
  bool suspended() const { return suspended_; }

  // Voices not yet finished; whether a voice streams as music.
  std::size_t activeVoiceCount();
  bool IsMusic(VoiceId voice) const;
  std::size_t cachedClipCount() const { return chunks_.size(); }

 private:
  struct CachedChunk {
    std::weak_ptr<AudioClip> owner;
    Mix_Chunk* chunk = nullptr;
    std::vector<std::uint8_t> silence;   // the samples of a clip made in code
  };
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    VoiceSettings settings;
    bool music = false;
    int channel = -1;
    Mix_Chunk* partial = nullptr;  // owned: the part of the clip after startSeconds
    _Mix_Music* stream = nullptr;  // owned: the music track
    std::uint64_t startedMs = 0;   // device clock when the position was startPosition
    double startPosition = 0;
    bool paused = false;           // by the game
    bool held = false;             // paused on the mixer (by the game or by Suspend)
    std::uint64_t heldAtMs = 0;
  };

  MixerBackend(const MixerLibrary& mix, const MixerOptions& options, int frequency, int format, int channels);
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  Voice* Find(VoiceId voice);
  bool Finished(VoiceId id, Voice& voice);
  void End(VoiceId id, Voice& voice);
  void Hold(Voice& voice, bool hold);
  void ApplyVolume(const Voice& voice);
  double Elapsed(const Voice& voice) const;
  void CollectChunks();

  const MixerLibrary* mix_;
  int frequency_;
  int bytes_per_frame_;
  std::unordered_map<const AudioClip*, CachedChunk> chunks_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channel_owner_;   // per channel, the voice last started on it
  VoiceId music_owner_ = 0;
  VoiceId next_ = 1;
  bool suspended_ = false;
  bool warned_full_ = false;
};

}  // namespace engine::mixer
