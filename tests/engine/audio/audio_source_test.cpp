// Audio sources over the null backend: clips end on the unscaled clock, loops never do.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Each test gets a fresh world and backend, with the backend installed globally for the length of
// the test.
class NullAudio : public ::testing::Test {
 protected:
  void SetUp() override { SetAudioBackend(&backend); }
  void TearDown() override { SetAudioBackend(nullptr); }

  // A source with its clip set before it comes to life, as scene data would give it.
  AudioSource* MakeSource(double clipSeconds, bool playOnEnable, const char* name = "player") {
    // The parent stays inactive while the clip and flag are set, so the source is first enabled by
    // the last SetActive, when both are already in place. Otherwise playOnEnable could act before
    // there was a clip.
    SceneObject* holder = world.CreateObject("holder");
    holder->SetActive(false);
    SceneObject* o = world.CreateObject(name, holder);
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Create("click", clipSeconds));
    s->SetPlayOnEnable(playOnEnable);
    holder->SetActive(true);
    return s;
  }
  void Run(float seconds, float dt = 0.1f) {
    // The small margin absorbs float rounding in the summed steps, which could otherwise add one
    // step too many; 1.4 seconds at 0.1 is meant to be 14 steps.
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
  }

  // Members are destroyed in reverse order, so the backend goes before the world. TearDown has
  // cleared the global pointer by then, and sources that die with the world do not reach a dead
  // backend.
  World world;
  NullAudioBackend backend;
};

// Checks either side of the end of a 1.5 second clip: still playing at 1.4, ended at 1.5, with the
// position back at 0 and the voice released.
TEST_F(NullAudio, AClipStopsOnceItsDurationHasPassedOnTheRealClock) {
  AudioSource* s = MakeSource(1.5, false);
  world.clock().SetTimeScale(0);  // the game is paused; sounds go on
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Run(1.4f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.4f, 1e-3);
  Run(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  EXPECT_EQ(backend.activeVoiceCount(), 0u);
}

// 10.2 seconds is 20 full passes of 0.5 plus 0.2, hence the expected position. The pass then has
// 0.3 left, which is what the last Run covers.
TEST_F(NullAudio, ALoopNeverFinishes) {
  AudioSource* s = MakeSource(0.5, false);
  s->SetLoop(true);
  s->Play();
  Run(10.2f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-3) << "the position wraps";
  // Ending the loop lets the current pass play out.
  s->SetLoop(false);
  EXPECT_TRUE(s->isPlaying());
  Run(0.3f);
  EXPECT_FALSE(s->isPlaying());
}

// Without a restart the clip would have ended, since 0.8 + 0.5 is more than its 1.0 second. The
// history counts both Play calls and is not cut by Stop.
TEST_F(NullAudio, PlayRestartsAndStopEnds) {
  AudioSource* s = MakeSource(1.0, false);
  s->Play();
  Run(0.8f);
  s->Play();
  Run(0.5f);
  EXPECT_TRUE(s->isPlaying()) << "restarted from the beginning";
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_THAT(backend.history(), ::testing::SizeIs(2));
  EXPECT_EQ(backend.history()[0].clip, "click");
}

// The 5 second wait is far longer than the clip, so it would end if paused time counted. After
// UnPause the position goes from 0.4 to 0.9, still playing, and then past 1.0.
TEST_F(NullAudio, PauseHoldsThePosition) {
  AudioSource* s = MakeSource(1.0, false);
  s->Play();
  Run(0.4f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  Run(5);
  EXPECT_NEAR(s->time(), 0.4f, 1e-3);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Run(0.5f);
  EXPECT_TRUE(s->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(NullAudio, PitchChangesHowLongItLasts) {
  AudioSource* s = MakeSource(1.0, false);
  s->SetPitch(2);
  s->Play();
  Run(0.4f);
  EXPECT_NEAR(s->time(), 0.8f, 1e-3);
  s->SetPitch(1);
  Run(0.1f);
  EXPECT_TRUE(s->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

// Changes made during playback must reach the running voice. Mute sends 0 to the voice, and a
// volume of 3 is clamped to 1.
TEST_F(NullAudio, VolumeAndMuteReachTheVoice) {
  AudioSource* s = MakeSource(5, false);
  s->SetVolume(0.25f);
  s->Play();
  const VoiceId voice = 1;  // the backend's first voice
  EXPECT_FLOAT_EQ(backend.VolumeOf(voice), 0.25f);
  s->SetMute(true);
  EXPECT_FLOAT_EQ(backend.VolumeOf(voice), 0);
  s->SetMute(false);
  s->SetVolume(3);
  EXPECT_FLOAT_EQ(s->volume(), 1);
  EXPECT_FLOAT_EQ(backend.VolumeOf(voice), 1);
}

// Showing the object again starts a new voice rather than resuming the old one, hence two history
// entries. The second source shows that enabling alone starts nothing when the flag is off.
TEST_F(NullAudio, PlaysOnCreationAndWhenShownAgain) {
  AudioSource* s = MakeSource(1.0, true);
  EXPECT_TRUE(s->isPlaying());
  s->object().SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "hiding the object silences it";
  s->object().SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_THAT(backend.history(), ::testing::SizeIs(2));

  AudioSource* quiet = MakeSource(1.0, false, "pooled");
  EXPECT_FALSE(quiet->isPlaying());
  quiet->object().SetActive(false);
  quiet->object().SetActive(true);
  EXPECT_FALSE(quiet->isPlaying());
}

// The warning must contain the object's name, here MakeSource's default "player".
TEST_F(NullAudio, AHiddenSourceCannotStart) {
  AudioSource* s = MakeSource(1.0, false);
  s->object().SetActive(false);
  LogCapture log;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "player"));
}

// Unlike playing a hidden source, playing without a clip logs nothing and never reaches the
// backend.
TEST_F(NullAudio, NoClipPlaysNothingSilently) {
  AudioSource* s = MakeSource(1.0, false);
  s->SetClip(nullptr);
  LogCapture log;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(backend.history().empty());
}

TEST_F(NullAudio, DestroyingTheSourceEndsItsVoice) {
  AudioSource* s = MakeSource(10, false);
  s->Play();
  EXPECT_EQ(backend.activeVoiceCount(), 1u);
  world.DestroyNow(&s->object());
  EXPECT_EQ(backend.activeVoiceCount(), 0u);
}

// A source must not take a voice from one backend for a voice of the next; Play then starts afresh
// on the new one.
TEST_F(NullAudio, AVoiceOfAnotherBackendIsNotPlaying) {
  AudioSource* s = MakeSource(10, false);
  s->Play();
  NullAudioBackend other;
  SetAudioBackend(&other);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(other.activeVoiceCount(), 1u);
  // The local backend dies at the end of this test, so the fixture's is put back before the global
  // pointer can dangle.
  SetAudioBackend(&backend);
}

// The clip is 0.75 long and counts as finished once 0.7 + 0.05 has passed. Id 0 means that no
// voice was started, as for a null clip.
TEST(NullAudioBackendClock, AnInjectedClockDecides) {
  double now = 100;
  NullAudioBackend backend([&] { return now; });
  auto clip = AudioClip::Create("shot", 0.75);
  const VoiceId v = backend.Play(clip, {});
  ASSERT_NE(v, 0u);
  now += 0.7;
  EXPECT_FALSE(backend.IsFinished(v));
  EXPECT_NEAR(backend.Position(v), 0.7, 1e-9);
  now += 0.05;
  EXPECT_TRUE(backend.IsFinished(v));
  EXPECT_TRUE(backend.IsFinished(12345)) << "unknown voices are finished";
  EXPECT_EQ(backend.Play(nullptr, {}), 0u);
  const VoiceId w = backend.Play(clip, {});
  EXPECT_NE(w, v) << "ids are not reused";
}

TEST(AudioSourceData, LoadsItsFieldsFromSceneData) {
  RegisterAudioComponents();
  auto breath = AudioClip::Create("breath", 2);
  breath->path = "Sound/breath";
  Resources::Provide<AudioClip>("Sound/breath", breath);
  NullAudioBackend backend;
  SetAudioBackend(&backend);
  {
    // The inner block destroys the world, with its playing source, while the backend is still
    // installed.
    World world;
    const char* json = R"({"objects": [{"name": "Gun", "components": [{"type": "AudioSource", "fields": {
        "clip": "Sound/breath", "loop": true, "volume": 0.5, "pitch": 1, "mute": false, "playOnEnable": true}}]}]})";
    ASSERT_TRUE(world.LoadSceneFromJson("S", json, "s.json")) << ::testing::PrintToString(world.lastLoadErrors());
    auto* s = world.FindFirst<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(s->isPlaying()) << "played when the scene came to life";
    // The history shows the path set above, not the clip's name "breath".
    EXPECT_EQ(backend.history().at(0).clip, "Sound/breath");
  }
  SetAudioBackend(nullptr);
  // Drops the clip provided above so that later tests do not find it.
  Resources::ClearCache();
}

}  // namespace
}  // namespace engine
