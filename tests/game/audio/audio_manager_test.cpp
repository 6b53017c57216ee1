/*
 * Exercises the audio manager through a real world, with a null audio backend and an in-memory
 * store in place of a sound card and saved settings. The fixture writes any stored switches first,
 * because the manager a test makes on first use reads them. Tests ask the manager's static
 * functions for players and step the world so that clips run out. They then check the lists of
 * in-use and hidden players, the backend's voices and start history, or the text written back to
 * the store.
 */
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "game/audio/gui_button_play_sound.h"
#include "game/audio/register.h"
#include "game/audio/vok_audio_manager.h"
#include "game/audio/vok_play_audio.h"
#include "game/ui/widgets/gui_button.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace game::testing {
namespace {

using Manager = Vok_AudioManager;

// A fresh world over an in-memory store with the null backend; the built sounds are reachable
// by name. Each test's first use of the manager makes a new one that reads this store.
class AudioManagerTest : public ::testing::Test {
 protected:
  // An empty optional leaves its key out of the store altogether, which is a different case from
  // storing "False". The store is filled and attached before a test body can ask for the manager.
  explicit AudioManagerTest(std::optional<std::string> soundOff = {}, std::optional<std::string> musicOff = {}) {
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    RegisterAudioComponents();
    engine::SetAudioBackend(&backend);
    if (soundOff) store->SetString(Manager::soundSaveID, *soundOff);
    if (musicOff) store->SetString(Manager::musiceSaveID, *musicOff);
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
  }
  // The world goes first, while the backend is still installed and the store still exists, because
  // destroying the manager writes its switches. Only then is the global pointer to the member
  // backend cleared.
  ~AudioManagerTest() override {
    world.reset();
    engine::SetAudioBackend(nullptr);
  }

  // Frames of 0.1 s until `seconds` have passed.
  void Run(float seconds) {
    // The small margin stops rounding in the running sum from adding a frame: 0.5 gives exactly
    // five steps.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) world->Step(0.1f);
  }

  // At 0.1 s a frame, a 0.35 s clip is still playing after three frames and over in the fourth.
  // The themes last 2 s, so a 3 s run takes music past its end.
  std::shared_ptr<engine::AudioClip> beep = engine::AudioClip::Create("beep", 0.35);
  std::shared_ptr<engine::AudioClip> boop = engine::AudioClip::Create("boop", 0.35);
  std::shared_ptr<engine::AudioClip> themeA = engine::AudioClip::Create("themeA", 2.0);
  std::shared_ptr<engine::AudioClip> themeB = engine::AudioClip::Create("themeB", 2.0);
  engine::NullAudioBackend backend;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  std::unique_ptr<engine::World> world;
};

// Loading another scene is the real check of persistence: the manager must survive it, and inter()
// must still return the same object and not make a second.
TEST_F(AudioManagerTest, ManagerIsOnePersistentObjectNamedAsTheGameExpects) {
  Manager* manager = Manager::inter();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager, Manager::inter());
  EXPECT_EQ(manager->gameObject()->name(), "Vok_AudioManger");
  EXPECT_TRUE(manager->gameObject()->persistent());
  ASSERT_TRUE(world->LoadSceneFromJson("Next", R"({"objects": []})", "next.json"));
  EXPECT_EQ(Manager::inter(), manager);
}

// A player moves from the in-use list to the hidden list when its clip ends, and the next request
// takes it from there. It is renamed after the clip it plays each time.
TEST_F(AudioManagerTest, FinishedSoundReturnsItsPlayerForTheNextRequest) {
  Vok_AudioObject* first = Manager::Play(beep, false, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "beep");
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(Manager::playList().size(), 1u);
  Run(0.5f);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(Manager::playList().empty());
  ASSERT_EQ(Manager::hideList().size(), 1u);
  // The player's clock stops in the frame that ends the clip: 0.35 s is passed in the fourth
  // frame, at 0.4, and the fifth frame adds nothing.
  EXPECT_NEAR(first->time, 0.4f, 1e-4f);

  Vok_AudioObject* second = Manager::Play(boop, false, false);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->gameObject()->name(), "boop");
  EXPECT_TRUE(Manager::hideList().empty());
}

TEST_F(AudioManagerTest, OnlyOneRestartsTheSamePlayerAndOtherwiseSoundsOverlap) {
  Vok_AudioObject* a = Manager::Play(beep, false, false);
  Run(0.2f);
  Vok_AudioObject* b = Manager::Play(beep, false, false);
  EXPECT_NE(a, b) << "overlapping is the default";
  Run(0.1f);
  // At this point a is 0.3 s into its 0.35 s clip, so it is still in use and can be found and
  // restarted.
  Vok_AudioObject* again = Manager::Play(beep, false, true);
  EXPECT_EQ(again, a) << "the first in-use player with the clip";
  EXPECT_EQ(Manager::playList().size(), 2u);
  // The history counts starts, not players: two first plays and one restart make three entries for
  // two players.
  ASSERT_EQ(backend.history().size(), 3u);
  Run(0.3f);  // b (from 0.2 s) has ended; a, restarted at 0.3 s, plays on
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
}

// Music has a single player, so a second request changes its clip and does not overlap as sounds
// do. One active voice at the end shows that the first theme was silenced.
TEST_F(AudioManagerTest, SecondMusicReplacesTheFirstOnTheSamePlayer) {
  Vok_AudioObject* first = Manager::Play(themeA, true, false);
  Run(3.0f);  // longer than the clip: music loops
  EXPECT_TRUE(first->isPlaying());
  Vok_AudioObject* second = Manager::Play(themeB, true, false);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Manager::musicAudioObject(), first);
  EXPECT_EQ(first->audioClip, themeB);
  EXPECT_TRUE(first->isMusice);
  EXPECT_TRUE(first->audionSource->loop());
  EXPECT_EQ(Manager::playList().size(), 1u);
  EXPECT_EQ(backend.activeVoiceCount(), 1u);
}

TEST_F(AudioManagerTest, MusicOffAndOnAgainResumesTheLastClipFromItsStart) {
  Vok_AudioObject* music = Manager::Play(themeA, true, false);
  Run(1.0f);
  Manager::SetMusiceOff(true);
  EXPECT_FALSE(music->gameObject()->activeSelf());
  EXPECT_EQ(backend.activeVoiceCount(), 0u);
  EXPECT_EQ(Manager::musicAudioObject(), music) << "a stopped player stays in use";
  // A request made while music is off is refused and also forgotten: switching on again brings
  // back themeA, not themeB.
  EXPECT_EQ(Manager::Play(themeB, true, false), nullptr);
  Run(1.0f);
  Manager::SetMusiceOff(false);
  EXPECT_TRUE(music->gameObject()->activeSelf());
  EXPECT_EQ(music->audioClip, themeA);
  EXPECT_FLOAT_EQ(music->audionSource->time(), 0.0f);
  // Two starts are the first play and the resume; the refused themeB left no entry.
  ASSERT_EQ(backend.history().size(), 2u);
  EXPECT_EQ(backend.history().back().clip, "themeA");
}

TEST_F(AudioManagerTest, StopHidesAndKeepsThePlayerInUse) {
  Vok_AudioObject* music = Manager::Play(themeA, true, false);
  Run(0.5f);
  Manager::StopMusice();
  EXPECT_FALSE(music->gameObject()->activeSelf());
  EXPECT_NEAR(music->time, 0.5f, 1e-4f);
  // Unlike a sound that ran out, a stopped player is not handed back for reuse, so the list still
  // holds it.
  EXPECT_EQ(Manager::playList().size(), 1u);
  Manager::Stop(nullptr);  // nothing to stop
}

// The music flag picks the folder, Musice or Sound, and a name is looked up in that one only. An
// unknown name or a null clip gives no player and logs no error, unlike a file that exists but
// fails to load.
TEST_F(AudioManagerTest, NamedClipsComeFromTheirFoldersAndMissingOnesPlayNothing) {
  engine::LogCapture log;
  Vok_AudioObject* click = Manager::Play("click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->audioClip->path, "Sound/click");
  Vok_AudioObject* music = Manager::Play("bgm", true);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->audioClip->path, "Musice/bgm");
  EXPECT_TRUE(music->isMusice);
  EXPECT_EQ(Manager::Play("bgm"), nullptr) << "music is not a sound";
  EXPECT_EQ(Manager::Play("no-such-sound", false, true), nullptr);
  EXPECT_EQ(Manager::Play(std::shared_ptr<engine::AudioClip>(), false, false), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(AudioManagerTest, NamedClipWhoseFileDoesNotLoadIsLoggedAndPlaysNothing) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("longshot-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Sound");
  std::filesystem::create_directories(root / "Musice");
  for (const char* file : {"Sound/broken.wav", "Musice/broken.wav"}) {
    std::ofstream out(root / file, std::ios::binary);
    out << "not a wave file";
  }
  engine::Resources::AddRoot(root);
  ASSERT_NE(Manager::inter(), nullptr);
  const struct {
    bool isMusice;
    const char* path;
  } cases[] = {{false, "Sound/broken"}, {true, "Musice/broken"}};
  // Each case has its own log capture, so the message from the first cannot satisfy the second.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    engine::LogCapture log;
    EXPECT_EQ(Manager::Play("broken", c.isMusice), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Not Found Audion:") + c.path));
  }
  EXPECT_TRUE(Manager::playList().empty());
  std::filesystem::remove_all(root);
}

// A setting object carries the same choices as the direct arguments: with isOnlyOnePlay the second
// request returns the same player, and isMusic turns the request into music.
TEST_F(AudioManagerTest, SettingsAndThePlayComponentUseTheSameRules) {
  Vok_AudioSetting setting;
  setting.audioClip = beep;
  setting.isOnlyOnePlay = true;
  Vok_AudioObject* a = Manager::Play(setting);
  EXPECT_EQ(Manager::Play(setting), a);
  setting.isMusic = true;
  EXPECT_TRUE(Manager::Play(setting)->isMusice);

  auto* player = world->CreateObject("speaker")->AddComponent<Vok_PlayAudio>();
  player->audioClip = boop;
  player->Play();
  player->Play();
  int boops = 0;
  // Counts by clip because the list also holds the players started from the setting above.
  for (const auto& p : Manager::playList()) boops += p->audioClip == boop;
  EXPECT_EQ(boops, 2);
}

// Two clicks within one frame must give two players. Without a button the component still plays
// when OnClickPlay is called directly, which makes the third.
TEST_F(AudioManagerTest, ButtonSoundPlaysOnEveryClickOfItsButton) {
  engine::SceneObject* holder = world->CreateObject("button");
  holder->AddComponent<engine::Image>();
  auto* button = holder->AddComponent<GUI_Button>();
  auto* sound = holder->AddComponent<GUI_ButtonPlaySound>();
  sound->audioClip = beep;
  button->SetGrayShader();  // the sound follows the engine button's click, whatever the handler state
  world->Step(0.1f);
  button->button()->Click();
  button->button()->Click();
  EXPECT_EQ(Manager::playList().size(), 2u) << "overlapping";

  auto* alone = world->CreateObject("alone")->AddComponent<GUI_ButtonPlaySound>();
  alone->audioClip = boop;
  world->Step(0.1f);  // no button on its object: nothing to listen to
  alone->OnClickPlay();
  EXPECT_EQ(Manager::playList().size(), 3u);
}

// Setting a switch changes memory only; the store is written at application quit and again when
// the manager is destroyed. The second save must replace "True" with "False", so it cannot be
// skipped because quit has already saved.
TEST_F(AudioManagerTest, SwitchesAreSavedOnQuitNotWhenSet) {
  Manager::inter();
  Manager::SetSoundOff(true);
  Manager::SetMusiceOff(true);
  EXPECT_FALSE(store->HasKey(Manager::soundSaveID));
  world->SendApplicationQuit();
  EXPECT_EQ(store->GetString(Manager::soundSaveID), "True");
  EXPECT_EQ(store->GetString(Manager::musiceSaveID), "True");
  Manager::SetSoundOff(false);
  world.reset();  // destroying the manager saves too
  EXPECT_EQ(store->GetString(Manager::soundSaveID), "False");
}

// ---- stored switches -------------------------------------------------------------------

struct Stored {
  // No value means the key was never saved, which must behave as switched on.
  std::optional<std::string> soundOff, musicOff;
  bool soundPlays, musicPlays;
};

// Passes the row's texts to the base constructor, so they are in the store before the manager
// first reads it.
class StoredSwitchTest : public AudioManagerTest, public ::testing::WithParamInterface<Stored> {
 protected:
  StoredSwitchTest() : AudioManagerTest(GetParam().soundOff, GetParam().musicOff) {}
};

// Only "True", with that capital, switches something off; "true", "1", "False" and a missing key
// all leave it on. The two switches are independent, and a sound that is off is refused with or
// without the only-one flag.
TEST_P(StoredSwitchTest, SwitchesReadOnlyTheExactTextTrue) {
  EXPECT_EQ(Manager::Play(beep, false, false) != nullptr, GetParam().soundPlays);
  EXPECT_EQ(Manager::Play(boop, false, true) != nullptr, GetParam().soundPlays);
  EXPECT_EQ(Manager::Play(themeA, true, false) != nullptr, GetParam().musicPlays);
  EXPECT_EQ(Manager::soundOff(), !GetParam().soundPlays);
  EXPECT_EQ(Manager::musiceOff(), !GetParam().musicPlays);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredSwitchTest,
                         ::testing::Values(Stored{std::nullopt, std::nullopt, true, true},
                                           Stored{"True", std::nullopt, false, true},
                                           Stored{std::nullopt, "True", true, false},
                                           Stored{"False", "False", true, true},
                                           Stored{"true", "1", true, true},
                                           Stored{"True", "True", false, false}),
                         [](const ::testing::TestParamInfo<Stored>& p) {
                           // Test names must be unique, and these differ by case alone where
                           // needed: "SoundtrueMusic1" beside "SoundTrueMusicTrue".
                           return "Sound" + p.param.soundOff.value_or("Unset") + "Music" + p.param.musicOff.value_or("Unset");
                         });

}  // namespace
}  // namespace game::testing
