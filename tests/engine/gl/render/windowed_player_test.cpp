#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/deferred_audio_backend.h"
#include "engine/mixer/mixer_backend.h"
#include "engine/platform/windowed_player.h"
#include "engine/player/headless_player.h"
#include "engine/render/register.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "xvfb.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

class Lifecycle : public Component {
  LONGSHOT_COMPONENT(Lifecycle)

 public:
  std::vector<std::string> calls;

 protected:
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

// Starts a looping sound in its first frame, as a scene's music would.
class AudioProbe : public Component {
  LONGSHOT_COMPONENT(AudioProbe)

 public:
  VoiceId voice = 0;

 protected:
  void Start() override {
    VoiceSettings settings;
    settings.loop = true;
    voice = GetAudioBackend().Play(AudioClip::Create("tune", 2.0), settings);
  }
};

// A booted player over a one-camera scene (red clear) and a hidden window of 180×320 points.
class Windowed : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_XVFB();
    folder = fs::temp_directory_path() / ("longshot_windowed_" + std::to_string(::getpid()));
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "Probe.json") << R"({"objects": [{"name": "Main Camera", "components": [
        {"type": "Camera", "fields": {"backgroundColor": [1, 0, 0, 1]}}]}]})";
    roots = Resources::Roots();
    RegisterRenderComponents();
    PlayerOptions options;
    options.scene = "Probe";
    options.assets = folder;
    options.dataDir = folder / "data";
    options.fixedStep = fixedStep;
    player = std::make_unique<Player>(options);
    ASSERT_TRUE(player->Boot());
    windowed = std::make_unique<WindowedPlayer>(*player);
    WindowOptions window;
    window.hidden = true;
    window.width = 180;
    window.height = 320;
    ASSERT_TRUE(windowed->Open(window));
  }
  void TearDown() override {
    windowed.reset();
    player.reset();
    if (!roots.empty()) {
      Resources::SetRoot(roots[0]);
      for (std::size_t i = 1; i < roots.size(); ++i) Resources::AddRoot(roots[i]);
    }
    Resources::ClearCache();
    fs::remove_all(folder);
  }
  Application& app() { return player->world().application(); }

  // The PNG's size and the colour of its centre.
  static bool ReadPng(const fs::path& file, int& width, int& height, unsigned char centre[4]) {
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return false;
    const unsigned char* p = pixels + (static_cast<std::size_t>(height / 2) * width + width / 2) * 4;
    std::copy(p, p + 4, centre);
    stbi_image_free(pixels);
    return true;
  }

  bool fixedStep = false;   // set before SetUp by a fixture that wants fixed frames
  fs::path folder;
  std::vector<fs::path> roots;
  std::unique_ptr<Player> player;
  std::unique_ptr<WindowedPlayer> windowed;
};

TEST_F(Windowed, TheScreenIsTheWindowsDrawable) {
  ASSERT_TRUE(windowed->RunFrame());
  const glm::ivec2 drawable = windowed->window()->drawablePixels();
  EXPECT_EQ(app().screenWidth(), drawable.x);
  EXPECT_EQ(app().screenHeight(), drawable.y);
  EXPECT_FALSE(windowed->mapping().scaled());
}

TEST_F(Windowed, ScreenshotRequestsBecomePngsInTheDataFolder) {
  app().RequestScreenshot("probe.png", 2);
  ASSERT_TRUE(windowed->RunFrame());
  int width = 0, height = 0;
  unsigned char centre[4];
  ASSERT_TRUE(ReadPng(folder / "data" / "probe.png", width, height, centre));
  EXPECT_EQ(width, app().screenWidth() * 2);
  EXPECT_EQ(height, app().screenHeight() * 2);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 0);
}

TEST_F(Windowed, AFullScreenResolutionKeepsItsSizeAndIsDrawnScaled) {
  app().SetResolution(90, 160, true);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(windowed->RunFrame());
  EXPECT_EQ(app().screenWidth(), 90);
  EXPECT_EQ(app().screenHeight(), 160);
  EXPECT_EQ(windowed->mapping().screenPixels(), glm::ivec2(90, 160));
  app().RequestScreenshot("scaled.png");
  ASSERT_TRUE(windowed->RunFrame());
  int width = 0, height = 0;
  unsigned char centre[4];
  ASSERT_TRUE(ReadPng(folder / "data" / "scaled.png", width, height, centre));
  EXPECT_EQ(width, 90);
  EXPECT_EQ(height, 160);
  EXPECT_EQ(centre[0], 255);
}

TEST_F(Windowed, QuittingEndsTheLoopAndPlatformEventsReachComponents) {
  auto* lifecycle = player->world().CreateObject("lifecycle")->AddComponent<Lifecycle>();
  SDL_Event event{};
  event.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&event);
  event.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&event);
  ASSERT_TRUE(windowed->RunFrame());
  EXPECT_EQ(lifecycle->calls, (std::vector<std::string>{"pause", "resume"}));

  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  EXPECT_FALSE(windowed->RunFrame());
  EXPECT_TRUE(app().quitRequested());
  EXPECT_EQ(windowed->Run(), 0);   // returns at once: the quit stands
}

// The page's hidden/shown path: the same pause and resume as the background events, once each.
TEST_F(Windowed, GoingToTheBackgroundPausesOnceAndReturningResumesOnce) {
  auto* lifecycle = player->world().CreateObject("lifecycle")->AddComponent<Lifecycle>();
  windowed->SetBackground(true);
  windowed->SetBackground(true);
  ASSERT_TRUE(windowed->RunFrame());
  SDL_Event event{};
  event.type = SDL_APP_WILLENTERBACKGROUND;   // already there: nothing more
  SDL_PushEvent(&event);
  ASSERT_TRUE(windowed->RunFrame());
  windowed->SetBackground(false);
  windowed->SetBackground(false);
  EXPECT_EQ(lifecycle->calls, (std::vector<std::string>{"pause", "resume"}));
}

// Fixed frames: the game advances 1/targetFrameRate per frame whatever time the frame took.
class WindowedFixedStep : public Windowed {
 protected:
  WindowedFixedStep() { fixedStep = true; }
};

TEST_F(WindowedFixedStep, EveryFrameAdvancesTheGameByOneFixedStep) {
  app().SetTargetFrameRate(30);
  float expected = 0;
  for (int frame = 0; frame < 4; ++frame) {
    ASSERT_TRUE(windowed->RunFrame());
    expected += 1.0f / 30.0f;
    if (frame == 1) usleep(100'000);   // a slow frame changes nothing
  }
  EXPECT_FLOAT_EQ(player->world().clock().time(), expected);
  EXPECT_FLOAT_EQ(player->world().clock().unscaledTime(), expected);
  EXPECT_FLOAT_EQ(FixedFrameStep(app()), 1.0f / 30.0f);
  app().SetTargetFrameRate(0);
  EXPECT_FLOAT_EQ(FixedFrameStep(app()), 1.0f / 60.0f);
}

// The audio device opens on its own thread while the window is made and the first frames run;
// a sound the first frame starts must not be lost, but reach the mixer once it is open. (The
// tests' audio driver is SDL's dummy, which always opens.)
TEST_F(Windowed, TheFirstFrameDoesNotWaitForTheAudioDeviceAndLosesNoSound) {
  auto* probe = player->world().CreateObject("probe")->AddComponent<AudioProbe>();
  ASSERT_TRUE(windowed->RunFrame());
  ASSERT_NE(probe->voice, 0u);
  EXPECT_EQ(&GetAudioBackend(), windowed->sounds()) << "the world plays through the deferred backend";
  for (int frame = 0; frame < 600 && !windowed->sounds()->attached(); ++frame) ASSERT_TRUE(windowed->RunFrame());
  auto* mixer = dynamic_cast<mixer::MixerBackend*>(windowed->sounds()->device());
  ASSERT_NE(mixer, nullptr) << "the device opened and was handed the sounds";
  EXPECT_EQ(mixer->activeVoiceCount(), 1u) << "the first frame's sound plays on it";
  EXPECT_FALSE(GetAudioBackend().IsFinished(probe->voice));
}

}  // namespace
}  // namespace engine::platform
