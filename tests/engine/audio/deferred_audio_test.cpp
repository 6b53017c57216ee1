// The backend sounds play through while the device opens: voices keep time until it arrives,
// then go on there from where they had got to.
#include "engine/audio/deferred_audio_backend.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// A device that records what it is asked; voices end only when a test says so.
class RecordingDevice final : public AudioBackend {
 public:
  struct Started {
    std::string clip;
    VoiceSettings settings;
  };
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override {
    started.push_back({clip->name, settings});
    live[next] = true;
    return next++;
  }
  void Stop(VoiceId voice) override { calls.push_back("stop " + std::to_string(voice)); live.erase(voice); }
  void Pause(VoiceId voice) override { calls.push_back("pause " + std::to_string(voice)); }
  void Resume(VoiceId voice) override { calls.push_back("resume " + std::to_string(voice)); }
  void SetVolume(VoiceId voice, float v) override { calls.push_back("volume " + std::to_string(voice) + " " + std::to_string(v)); }
  void SetPitch(VoiceId voice, float) override { calls.push_back("pitch " + std::to_string(voice)); }
  void SetLoop(VoiceId voice, bool) override { calls.push_back("loop " + std::to_string(voice)); }
  bool IsFinished(VoiceId voice) override { return !live.contains(voice); }
  double Position(VoiceId voice) override { return live.contains(voice) ? 0.25 : 0; }

  std::vector<Started> started;
  std::vector<std::string> calls;
  std::map<VoiceId, bool> live;
  VoiceId next = 100;   // unlike the deferred backend's own ids, so a leak would show
};

class DeferredAudio : public ::testing::Test {
 protected:
  VoiceId Play(const char* name, double seconds, bool loop = false) {
    VoiceSettings settings;
    settings.loop = loop;
    return audio.Play(AudioClip::Create(name, seconds), settings);
  }

  double now = 0;
  DeferredAudioBackend audio{[this] { return now; }};
  RecordingDevice device;
};

TEST_F(DeferredAudio, BeforeTheDeviceArrivesVoicesKeepTimeOnTheClock) {
  const VoiceId click = Play("click", 1.0);
  ASSERT_NE(click, 0u);
  now = 0.4;
  EXPECT_FALSE(audio.IsFinished(click));
  EXPECT_NEAR(audio.Position(click), 0.4, 1e-9);
  now = 1.1;
  EXPECT_TRUE(audio.IsFinished(click));
  EXPECT_EQ(audio.Play(nullptr, {}), 0u);
}

TEST_F(DeferredAudio, TheDeviceTakesOverWhatIsStillSoundingFromWhereItHadGot) {
  const VoiceId music = Play("music", 0.3, true);
  const VoiceId speech = Play("speech", 1.0);
  const VoiceId blip = Play("blip", 0.2);
  const VoiceId held = Play("held", 1.0);
  const VoiceId cut = Play("cut", 1.0);
  audio.Pause(held);
  audio.SetVolume(speech, 0.5f);
  audio.Stop(cut);
  now = 0.4;
  audio.Attach(&device);

  // blip has ended and cut was stopped: neither starts on the device.
  ASSERT_EQ(device.started.size(), 3u);
  std::map<std::string, VoiceSettings> byClip;
  for (const auto& s : device.started) byClip[s.clip] = s.settings;
  ASSERT_TRUE(byClip.contains("music") && byClip.contains("speech") && byClip.contains("held"));
  EXPECT_NEAR(byClip["music"].startSeconds, 0.1, 1e-9) << "a loop goes on within its clip";
  EXPECT_TRUE(byClip["music"].loop);
  EXPECT_NEAR(byClip["speech"].startSeconds, 0.4, 1e-9);
  EXPECT_FLOAT_EQ(byClip["speech"].volume, 0.5f);
  EXPECT_NEAR(byClip["held"].startSeconds, 0.0, 1e-9) << "a paused voice had not moved";
  ASSERT_EQ(device.calls.size(), 1u);
  EXPECT_TRUE(device.calls[0].starts_with("pause ")) << "and stays paused";
  EXPECT_TRUE(audio.IsFinished(blip));
  EXPECT_TRUE(audio.IsFinished(cut));

  // The ids handed out before go on meaning the same voices, now on the device.
  device.calls.clear();
  audio.Resume(held);
  audio.Stop(music);
  EXPECT_FALSE(audio.IsFinished(speech));
  EXPECT_DOUBLE_EQ(audio.Position(speech), 0.25);
  ASSERT_EQ(device.calls.size(), 2u);
  EXPECT_TRUE(device.calls[0].starts_with("resume "));
  EXPECT_TRUE(device.calls[1].starts_with("stop "));
  EXPECT_TRUE(audio.IsFinished(music));
  device.live.clear();   // everything on the device ends
  EXPECT_TRUE(audio.IsFinished(speech));
}

TEST_F(DeferredAudio, AfterTheDeviceArrivesEveryCallGoesThere) {
  audio.Attach(&device);
  const VoiceId voice = Play("shot", 1.0);
  ASSERT_NE(voice, 0u);
  ASSERT_EQ(device.started.size(), 1u);
  EXPECT_NE(voice, 100u) << "callers see the deferred backend's ids only";
  audio.SetLoop(voice, true);
  audio.SetPitch(voice, 2);
  audio.Stop(voice);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"loop 100", "pitch 100", "stop 100"}));
  EXPECT_TRUE(audio.IsFinished(voice));
  // Ended voices are let go of, so a long game does not pile them up.
  for (int i = 0; i < 50; ++i) {
    Play("shot", 1.0);
    device.live.clear();
  }
  EXPECT_LE(audio.voiceCount(), 1u);
}

TEST_F(DeferredAudio, WithoutADeviceItGoesOnKeepingTimeSilently) {
  const VoiceId voice = Play("click", 1.0);
  audio.Attach(nullptr);
  audio.Attach(&device);   // once only
  EXPECT_TRUE(audio.attached());
  EXPECT_EQ(audio.device(), nullptr);
  EXPECT_TRUE(device.started.empty());
  now = 0.5;
  EXPECT_NEAR(audio.Position(voice), 0.5, 1e-9);
  EXPECT_NE(Play("later", 1.0), 0u);
}

}  // namespace
}  // namespace engine
