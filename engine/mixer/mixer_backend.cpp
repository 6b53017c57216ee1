/*
 * Plays clips through SDL2_mixer and tracks each one as a voice under an id. Play first clears out
 * finished voices and unused chunks, then either streams the clip as the music track or starts a
 * cached chunk on a free channel. channel_owner_ and music_owner_ record which voice last started
 * on each output, and Finished compares them with the voice's id before it asks the mixer.
 * Finished may also restart a looping voice, so some loops go on only while voices are polled. End
 * releases what a voice holds on the mixer.
 */
#include "engine/mixer/mixer_backend.h"

#include "engine/core/log.h"
#include "engine/mixer/mixer_library.h"
#include "engine/sdl/sdl_library.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::mixer {
namespace {

int MixerVolume(float volume) {
  // Rounds to the nearest step of the mixer's scale, whose maximum is 128: 0.5 gives 64, and 1.7
  // is clamped first and gives 128.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool IsMusicClip(const AudioClip& clip, const VoiceSettings& settings) {
  // Streaming needs a file to read from, and a long clip that does not loop stays on a channel.
  if (!settings.loop || clip.file.empty()) return false;
  return clip.path.starts_with("Musice/") || clip.length >= MixerBackend::kMusicSeconds;
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(const MixerOptions& options) {
  std::string why;
  const MixerLibrary* mix = MixerLibrary::Get(&why);
  if (!mix) {
    log::Warning("mixer: SDL2_mixer is not available ({0}); sounds are not played", why);
    return nullptr;
  }
  if (!sdl::SdlLibrary::Get(&why)) {
    log::Warning("mixer: SDL2 is not available ({0}); sounds are not played", why);
    return nullptr;
  }
  if (sdl::Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning("mixer: no audio ({0}); sounds are not played", sdl::Sdl().GetError());
    return nullptr;
  }
  // Init returns the ready formats as a bit mask, so the Ogg bit is tested. A missing decoder is
  // only logged, because WAV sounds can still play.
  if ((mix->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log::Warning("mixer: no Ogg Vorbis support ({0}); .ogg music will not play", sdl::Sdl().GetError());
  if (mix->OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.bufferFrames) != 0) {
    log::Warning("mixer: the audio device did not open ({0}); sounds are not played", sdl::Sdl().GetError());
    mix->Quit();
    // SDL's audio stays started (see the header): stopping it could hold this thread, and so
    // the window's closing, for up to a tenth of a second.
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with other values than those requested. The real ones are read back
  // because byte offsets and the size of silent clips depend on them.
  mix->QuerySpec(&frequency, &format, &channels);
  return std::unique_ptr<MixerBackend>(new MixerBackend(*mix, options, frequency, format, channels));
}

std::future<std::unique_ptr<MixerBackend>> MixerBackend::OpenInBackground(const MixerOptions& options) {
#if defined(__EMSCRIPTEN__)
  // No threads in the browser build; opening is quick there. The page's audio starts silent
  // and SDL resumes it at the player's first click, touch or key, as browsers require.
  std::promise<std::unique_ptr<MixerBackend>> opened;
  opened.set_value(Open(options));
  return opened.get_future();
#else
  // The options are captured by value, as the task may outlive the caller's object. A future made
  // by std::async waits for its task when destroyed, so dropping the result early blocks until
  // Open returns.
  return std::async(std::launch::async, [options] { return Open(options); });
#endif
}

// A frame holds one sample per output channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes. If no
// frequency was reported, the requested one is used.
MixerBackend::MixerBackend(const MixerLibrary& mix, const MixerOptions& options, int frequency, int format,
                           int channels)
    : mix_(&mix),
      frequency_(frequency > 0 ? frequency : options.frequency),
      bytes_per_frame_(std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * std::max(1, channels))) {
  const int allocated = mix_->AllocateChannels(std::max(1, options.channels));
  // Sized by what the mixer granted, so any channel number it returns is a valid index. Zero marks
  // a channel without an owner, which works because voice ids start at 1.
  channel_owner_.assign(static_cast<std::size_t>(allocated), 0);
  log::Info("mixer: {0} Hz, {1} channels of output, {2} mixing channels", frequency_, channels, allocated);
}

MixerBackend::~MixerBackend() {
  // The order matters: playback stops, the voices give up their streams and partial chunks, the
  // cached chunks are freed, and only then does the device close. Partial chunks point into the
  // samples of cached ones, so they go first.
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  for (auto& [id, voice] : voices_) End(id, voice);
  voices_.clear();
  for (auto& [key, cached] : chunks_)
    if (cached.chunk) mix_->FreeChunk(cached.chunk);
  chunks_.clear();
  mix_->CloseAudio();
  mix_->Quit();
  // SDL's audio subsystem is left started (see the header).
}

Mix_Chunk* MixerBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  CachedChunk& cached = chunks_[clip.get()];
  // The map is keyed by address, which a later clip can reuse. If neither pointer orders before
  // the other, both share one control block and the entry belongs to this clip. A newly made entry
  // has an empty owner, which counts as expired, and is set up here too.
  if (cached.owner.owner_before(clip) || clip.owner_before(cached.owner) || cached.owner.expired()) {
    // A new clip at a recycled address: nothing plays the old chunk (voices hold their clip).
    if (cached.chunk) mix_->FreeChunk(cached.chunk);
    cached = CachedChunk{};
    cached.owner = clip;
  }
  if (cached.chunk) return cached.chunk;
  if (!clip->file.empty()) {
    // The final 1 makes SDL_mixer close the file handle. The samples come back converted to the
    // device format, which the byte offset in Play relies on. After a failure the chunk stays
    // null, so the next Play tries the file again.
    cached.chunk = mix_->LoadWAV_RW(sdl::Sdl().RWFromFile(clip->file.string().c_str(), "rb"), 1);
    if (!cached.chunk) log::Error("mixer: cannot play '{0}': {1}", clip->file.string(), sdl::Sdl().GetError());
  } else {
    const auto frames = static_cast<std::size_t>(std::max(0.0, clip->length) * frequency_);
    // Half a second at 44100 Hz with 4 bytes per frame is 22050 frames, or 88200 bytes. A clip of
    // zero length still gets one frame.
    cached.silence.assign(std::max<std::size_t>(frames, 1) * static_cast<std::size_t>(bytes_per_frame_), 0);
    // QuickLoad_RAW does not copy, so the silence buffer must stay in place and keep its size
    // while the chunk exists.
    cached.chunk = mix_->QuickLoad_RAW(cached.silence.data(), static_cast<Uint32>(cached.silence.size()));
  }
  return cached.chunk;
}

void MixerBackend::CollectChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.chunk) mix_->FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

MixerBackend::Voice* MixerBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void MixerBackend::ApplyVolume(const Voice& voice) {
  if (voice.music) mix_->VolumeMusic(MixerVolume(voice.settings.volume));
  else if (voice.channel >= 0) mix_->Volume(voice.channel, MixerVolume(voice.settings.volume));
}

VoiceId MixerBackend::Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Finished(it->first, it->second)) {
      End(it->first, it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  // Runs after the sweep above, because erasing a finished voice may drop the last reference to
  // its clip.
  CollectChunks();

  const VoiceId id = next_++;
  Voice voice;
  voice.clip = clip;
  voice.settings = settings;
  voice.startPosition = std::clamp(settings.startSeconds, 0.0, std::max(0.0, clip->length));
  if (IsMusicClip(*clip, settings)) {
    if (Voice* previous = Find(music_owner_)) {
      // Copied because End resets music_owner_ to 0 while the erase still needs the id.
      const VoiceId previousId = music_owner_;
      End(previousId, *previous);
      voices_.erase(previousId);
    }
    voice.music = true;
    voice.stream = mix_->LoadMUS(clip->file.string().c_str());
    if (!voice.stream || mix_->PlayMusic(voice.stream, -1) != 0) {
      log::Error("mixer: cannot play music '{0}': {1}", clip->file.string(), sdl::Sdl().GetError());
      if (voice.stream) mix_->FreeMusic(voice.stream);
      return 0;
    }
    if (voice.startPosition > 0) mix_->SetMusicPosition(voice.startPosition);
    music_owner_ = id;
  } else {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    Mix_Chunk* first = chunk;
    // The time is cut to whole frames before the multiplication, so the offset falls between
    // frames: 1.5 s at 44100 Hz is 66150 frames, times 4 bytes is 264600.
    const auto offset = static_cast<Uint32>(voice.startPosition * frequency_) * static_cast<Uint32>(bytes_per_frame_);
    if (offset > 0 && offset < chunk->alen) {
      // This chunk borrows the cached samples. The voice holds the clip, which keeps CollectChunks
      // from freeing them underneath.
      voice.partial = mix_->QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
      first = voice.partial;
    }
    // A loop that starts part-way plays the rest once, then loops the whole clip (Finished).
    const int loops = settings.loop && !voice.partial ? -1 : 0;
    // The first -1 asks for any free channel, the last one sets no time limit.
    voice.channel = mix_->PlayChannelTimed(-1, first, loops, -1);
    if (voice.channel < 0) {
      if (!warned_full_) log::Warning("mixer: all {0} channels busy; sound dropped", channel_owner_.size());
      warned_full_ = true;
      if (voice.partial) mix_->FreeChunk(voice.partial);
      return 0;
    }
    channel_owner_[static_cast<std::size_t>(voice.channel)] = id;
  }
  voice.startedMs = sdl::Sdl().GetTicks64();
  // A mixer channel keeps the volume of the sound before it, so the volume is set at every start.
  ApplyVolume(voice);
  // A voice started during a suspension is held at once, but its paused flag stays false, so
  // Suspend(false) lets it play.
  if (suspended_) Hold(voice, true);
  voices_.emplace(id, voice);
  return id;
}

bool MixerBackend::Finished(VoiceId id, Voice& voice) {
  if (voice.music) return music_owner_ != id || !mix_->PlayingMusic();
  if (voice.channel < 0 || channel_owner_[static_cast<std::size_t>(voice.channel)] != id) return true;
  if (mix_->Playing(voice.channel)) return false;   // paused channels count as playing
  if (!voice.settings.loop) return true;
  // Loop switched on during a single pass, or the first pass of a part-way start: go round.
  Mix_Chunk* whole = ChunkFor(voice.clip);
  if (!whole || mix_->PlayChannelTimed(voice.channel, whole, -1, -1) < 0) return true;
  if (voice.partial) {
    // Freed only after the channel has moved on to the whole chunk.
    mix_->FreeChunk(voice.partial);
    voice.partial = nullptr;
  }
  // Clock and start position are reset together, so Elapsed counts from the start of the clip
  // again.
  voice.startedMs = sdl::Sdl().GetTicks64();
  voice.startPosition = 0;
  ApplyVolume(voice);
  return false;
}

void MixerBackend::End(VoiceId id, Voice& voice) {
  // Halt only what this voice still owns: its channel may already serve a newer voice.
  if (voice.music && music_owner_ == id) {
    mix_->HaltMusic();
    music_owner_ = 0;
  } else if (!voice.music && voice.channel >= 0 && channel_owner_[static_cast<std::size_t>(voice.channel)] == id) {
    mix_->HaltChannel(voice.channel);
    channel_owner_[static_cast<std::size_t>(voice.channel)] = 0;
  }
  if (voice.stream) {
    mix_->FreeMusic(voice.stream);
    // Cleared so that a second End on the same voice has nothing left to free.
    voice.stream = nullptr;
  }
  if (voice.partial) {
    mix_->FreeChunk(voice.partial);
    voice.partial = nullptr;
  }
}

void MixerBackend::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    End(voice, *v);
    voices_.erase(voice);
  }
}

void MixerBackend::Hold(Voice& voice, bool hold) {
  // A repeated hold must not move heldAtMs forward, or the part of the pause already spent would
  // count as playing time.
  if (voice.held == hold) return;
  voice.held = hold;
  const std::uint64_t now = sdl::Sdl().GetTicks64();
  if (hold) {
    voice.heldAtMs = now;
    if (voice.music) mix_->PauseMusic();
    else mix_->Pause(voice.channel);
  } else {
    // Shifts the start by the length of the hold: started at 1000, held at 3000 and resumed at
    // 8000 gives 6000, so 2 s have still elapsed.
    voice.startedMs += now - voice.heldAtMs;
    if (voice.music) mix_->ResumeMusic();
    else mix_->Resume(voice.channel);
  }
}

void MixerBackend::Pause(VoiceId voice) {
  if (Voice* v = Find(voice); v && !Finished(voice, *v)) {
    v->paused = true;
    Hold(*v, true);
  }
}

void MixerBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->paused) {
    v->paused = false;
    // During a suspension the voice stays held and only the game's pause is lifted; the end of the
    // suspension then resumes it.
    Hold(*v, suspended_);
  }
}

void MixerBackend::Suspend(bool suspended) {
  suspended_ = suspended;
  for (auto& [id, voice] : voices_)
    if (!Finished(id, voice)) Hold(voice, voice.paused || suspended);
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice); v && !Finished(voice, *v)) {
    v->settings.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(*v);
  }
}

void MixerBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->settings.pitch = std::max(0.0f, pitch);
}

void MixerBackend::SetLoop(VoiceId voice, bool loop) {
  Voice* v = Find(voice);
  if (!v || Finished(voice, *v) || v->settings.loop == loop) return;
  v->settings.loop = loop;
  if (!loop && !v->music && !v->partial) {
    // Let the pass in progress end where the clip ends.
    const double length = v->clip->length;
    const double left = length > 0 ? length - std::fmod(Elapsed(*v), length) : 0.0;
    // For a 4 s clip that has run 9.5 s, 1.5 s of the current pass are gone and 2.5 s are left, so
    // the channel expires after 2500 ms. The value is kept at 1 or more so that a limit is set.
    mix_->ExpireChannel(v->channel, std::max(1, static_cast<int>(std::ceil(left * 1000.0))));
  }
}

double MixerBackend::Elapsed(const Voice& voice) const {
  // A held voice is measured at the moment it was held, so its position stands still.
  const std::uint64_t now = voice.held ? voice.heldAtMs : sdl::Sdl().GetTicks64();
  return voice.startPosition + static_cast<double>(now - voice.startedMs) / 1000.0;
}

bool MixerBackend::IsFinished(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return true;
  if (!Finished(voice, *v)) return false;
  // Polling also releases the voice, so later calls with this id stop at the lookup above.
  End(voice, *v);
  voices_.erase(voice);
  return true;
}

double MixerBackend::Position(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || Finished(voice, *v)) return 0.0;
  const double length = v->clip->length;
  if (v->music && v->stream) {
    const double position = mix_->GetMusicPosition(v->stream);
    // SDL_mixer reports a negative position when the format cannot tell; the clock estimate below
    // is used then.
    if (position >= 0) return position;
  }
  const double elapsed = Elapsed(*v);
  if (length <= 0) return 0.0;
  // With 7 s elapsed on a 3 s clip, a loop reads 1 s and a single pass stays at 3 s.
  return v->settings.loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

// Not const, because Finished may restart a loop while the voices are counted.
std::size_t MixerBackend::activeVoiceCount() {
  std::size_t count = 0;
  for (auto& [id, voice] : voices_)
    if (!Finished(id, voice)) ++count;
  return count;
}

bool MixerBackend::IsMusic(VoiceId voice) const {
  auto it = voices_.find(voice);
  // The mixer is not asked, so a music voice that has run out still reads true until it is erased.
  // Unknown ids read false.
  return it != voices_.end() && it->second.music;
}

}  // namespace engine::mixer
