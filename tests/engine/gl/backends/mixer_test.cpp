/*
 * Plays short generated sound files through a mixer backend and checks what each voice reports as
 * real time passes. Before each test the fixture writes a 0.15-second and a one-second clip into a
 * temporary folder, and it removes the folder afterwards. A test has to call Open before Play,
 * because no backend exists until then, and afterwards it asks about the sound through the voice
 * id that Play returned. To see an end the tests poll with WaitUntil; to show that a voice goes
 * on, or is held, they sleep for a fixed time and look again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/mixer/mixer_backend.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::mixer {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono PCM tone of the given length.
void WriteWav(const fs::path& file, double seconds, int rate = 22050) {
  // The cast drops a fraction of a frame: 0.15 s at 22050 Hz is 3307.5, so 3307 frames or 6614
  // bytes are written.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  // WAV integers are little-endian and these helpers copy the host's bytes unchanged, so the file
  // is valid when written on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two-byte samples, so 44100 at the default rate.
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
}

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look after the deadline, so a condition that came true during the final sleep still
  // counts, and a wait of zero seconds tests it once.
  return condition();
}

// SDL's dummy audio driver consumes sound at the real rate without a sound card.
class Mixer : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its audio starts, so it has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("longshot_mixer_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    WriteWav(folder / "short.wav", 0.15);
    WriteWav(folder / "long.wav", 1.0);
  }
  void TearDown() override {
    // The backend goes before the files, so no voice can still be reading one when the folder is
    // deleted.
    backend.reset();
    fs::remove_all(folder);
  }
  void Open(int channels = 8) {
    // 256 frames at 22050 Hz are about 12 ms of sound, short against even the 0.15-second clip.
    backend = MixerBackend::Open({.frequency = 22050, .channels = channels, .bufferFrames = 256});
    ASSERT_NE(backend, nullptr);
  }
  std::shared_ptr<AudioClip> Clip(const char* file, const char* path = "Sound/clip") {
    auto clip = AudioClip::LoadFile(folder / file);
    // Replaces the path after loading, so a test can place the same file under a sound or a music
    // folder as far as the backend can tell.
    clip->path = path;
    return clip;
  }

  fs::path folder;
  std::unique_ptr<MixerBackend> backend;
};

TEST_F(Mixer, ASoundFinishesAfterItsLength) {
  Open();
  auto clip = Clip("short.wav");
  const VoiceId voice = backend->Play(clip, {});
  ASSERT_NE(voice, 0u);
  EXPECT_FALSE(backend->IsFinished(voice));
  EXPECT_FALSE(backend->IsMusic(voice));
  EXPECT_TRUE(WaitUntil([&] { return backend->IsFinished(voice); }, 3.0));
  // An ended voice reports zero, not the length of its clip.
  EXPECT_EQ(backend->Position(voice), 0.0);
}

TEST_F(Mixer, ALoopingSoundGoesOnUntilStopped) {
  Open();
  const VoiceId voice = backend->Play(Clip("short.wav"), {.loop = true});
  std::this_thread::sleep_for(std::chrono::milliseconds(400));   // more than two passes
  EXPECT_FALSE(backend->IsFinished(voice));
  // The position counts within the current pass: after 400 ms of a 150 ms loop it must still be at
  // most 0.15, not 0.4.
  EXPECT_LT(backend->Position(voice), 0.15 + 1e-9);
  backend->Stop(voice);
  EXPECT_TRUE(backend->IsFinished(voice));
}

TEST_F(Mixer, LoopSwitchedOnDuringAPassKeepsItGoing) {
  Open();
  const VoiceId voice = backend->Play(Clip("short.wav"), {});
  // This follows Play at once, well inside the first 150 ms pass; without the loop the voice would
  // be over by the end of the sleep below.
  backend->SetLoop(voice, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(backend->IsFinished(voice));
  backend->SetLoop(voice, false);   // the current pass ends it
  EXPECT_TRUE(WaitUntil([&] { return backend->IsFinished(voice); }, 3.0));
}

TEST_F(Mixer, AClipMadeInCodePlaysSilenceForItsLength) {
  Open();
  const VoiceId voice = backend->Play(AudioClip::Create("beep", 0.1), {});
  ASSERT_NE(voice, 0u);
  EXPECT_FALSE(backend->IsFinished(voice));
  EXPECT_TRUE(WaitUntil([&] { return backend->IsFinished(voice); }, 3.0));
}

TEST_F(Mixer, LoopingMusicStreamsAndANewTrackReplacesTheOld) {
  Open();
  const VoiceId first = backend->Play(Clip("long.wav", "Musice/theme"), {.loop = true});
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(backend->IsMusic(first));
  // Not music: a loop from the sound folder shorter than the music threshold.
  const VoiceId loopSound = backend->Play(Clip("short.wav"), {.loop = true});
  EXPECT_FALSE(backend->IsMusic(loopSound));

  const VoiceId second = backend->Play(Clip("long.wav", "Musice/battle"), {.loop = true});
  EXPECT_TRUE(backend->IsMusic(second));
  // The first track loops and so cannot have run out by itself; no wait is needed, as the
  // replacement has ended it by the time Play returns.
  EXPECT_TRUE(backend->IsFinished(first));
  EXPECT_FALSE(backend->IsFinished(second));
  EXPECT_FALSE(backend->IsFinished(loopSound));
}

TEST_F(Mixer, PauseHoldsThePositionAndResumeGoesOn) {
  Open();
  const VoiceId voice = backend->Play(Clip("long.wav"), {});
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  backend->Pause(voice);
  // Read after Pause, since a position taken before it could still move on and break the exact
  // comparison.
  const double held = backend->Position(voice);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_DOUBLE_EQ(backend->Position(voice), held);
  EXPECT_FALSE(backend->IsFinished(voice));
  backend->Resume(voice);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_GT(backend->Position(voice), held);
}

TEST_F(Mixer, SuspendHoldsEveryVoiceAndKeepsTheGamesOwnPause) {
  // The one-second clip outlasts any mixing buffer the device fills ahead of time.
  Open();
  // Let the device start mixing before suspending it (a fresh device otherwise reports its first
  // voices as ended).
  const VoiceId warmUp = backend->Play(Clip("short.wav"), {});
  ASSERT_TRUE(WaitUntil([&] { return backend->IsFinished(warmUp); }, 3.0));
  const VoiceId playing = backend->Play(Clip("long.wav"), {});
  const VoiceId paused = backend->Play(Clip("long.wav"), {});
  // The game's pause is set before the suspension, so lifting the suspension must resume one voice
  // and leave the other held.
  backend->Pause(paused);
  backend->Suspend(true);
  const double heldAt = backend->Position(playing);
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));   // longer than the clip
  EXPECT_FALSE(backend->IsFinished(playing));
  EXPECT_DOUBLE_EQ(backend->Position(playing), heldAt);
  backend->Suspend(false);
  EXPECT_TRUE(WaitUntil([&] { return backend->IsFinished(playing); }, 5.0));
  EXPECT_FALSE(backend->IsFinished(paused));   // still held by the game
}

TEST_F(Mixer, StoppingAnEndedVoiceLeavesTheNextSoundOnItsChannelAlone) {
  // A single channel forces the second sound onto the one the first has just left, so the stale id
  // and the live one meet there.
  Open(1);
  auto clip = Clip("short.wav");
  const VoiceId first = backend->Play(clip, {});
  ASSERT_TRUE(WaitUntil([&] { return backend->IsFinished(first); }, 3.0));
  const VoiceId second = backend->Play(clip, {});
  ASSERT_NE(second, 0u);
  backend->Stop(first);
  EXPECT_FALSE(backend->IsFinished(second));
}

TEST_F(Mixer, WithEveryChannelBusyANewSoundIsDropped) {
  Open(1);
  const VoiceId first = backend->Play(Clip("long.wav"), {});
  ASSERT_NE(first, 0u);
  // Zero is the id for no voice: the sound is refused and the one already playing keeps its
  // channel.
  EXPECT_EQ(backend->Play(Clip("short.wav"), {}), 0u);
  EXPECT_FALSE(backend->IsFinished(first));
}

TEST_F(Mixer, DrivesAnAudioSourceToTheEndOfItsClip) {
  Open();
  // The inner block destroys the world and its source while the backend is still set; the pointer
  // is then cleared before TearDown deletes the backend.
  SetAudioBackend(backend.get());
  {
    World world;
    auto* source = world.CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetPlayOnEnable(false);
    source->SetClip(Clip("short.wav"));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !source->isPlaying(); }, 3.0));
  }
  SetAudioBackend(nullptr);
}

}  // namespace
}  // namespace engine::mixer
