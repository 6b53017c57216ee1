// PlayerSettings on its own: the defaults of an empty store, what a damaged or hand-edited store
// reads as, the steps a range keeps to, and the keys each setting is written under at once.
#include "game/settings/player_settings.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/audio/vok_audio_manager.h"
#include "game/foundation/ref_language.h"
#include "game/marksman/feature_switches.h"
#include "game/missions/daily_missions_switch.h"
#include "game/registration/registration.h"
#include "tests/game/foundation/language_table_scope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace game {
namespace {

using engine::SystemLanguage;

// Checks the static PlayerSettings calls from both ends: a test either writes a raw value to the
// key-value store and reads it through a typed getter, or calls a setter and looks at the raw key.
// The calls are handed no world or store, so each test needs the live world that the constructor
// makes and links to the store. The fixture owns the store and the world only borrows it, which
// lets NewWorld drop the world and keep what was written. That is how a test tells a stored value
// from one merely held in memory.
class PlayerSettingsTest : public ::testing::Test {
 protected:
  PlayerSettingsTest() {
    RegisterAllComponents();
    engine::SetAudioBackend(&audio);
    NewWorld();
  }
  ~PlayerSettingsTest() override {
    // The world goes while the audio backend is still in place. The global backend pointer is then
    // cleared before the member it points to is destroyed.
    world.reset();
    engine::SetAudioBackend(nullptr);
  }
  // Another process on the same store.
  void NewWorld() {
    // Destroys the old world before the next is built. Assigning the new one directly would have
    // both alive for a moment.
    world.reset();
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
  }

  engine::NullAudioBackend audio;
  // Worlds get a plain pointer to this store, so it has to outlive each of them.
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  std::unique_ptr<engine::World> world;
  testing::LanguageTableScope table{"c\nKey\tCN\nStart\t开始\n"};
};

TEST_F(PlayerSettingsTest, AnEmptyStoreGivesTheDefaults) {
  // Music and sound keep the off state under their keys, with "True" meaning off, so a missing key
  // has to read as on.
  EXPECT_TRUE(PlayerSettings::Get(SwitchSetting::Music));
  EXPECT_TRUE(PlayerSettings::Get(SwitchSetting::Sound));
  EXPECT_EQ(PlayerSettings::languageChoice(), LanguageChoice::FollowDevice);
  EXPECT_FLOAT_EQ(PlayerSettings::aimSensitivity(), 1.0f);
  EXPECT_FALSE(PlayerSettings::reducedMotion());
  EXPECT_EQ(PlayerSettings::reticleColour(), ReticleColour::Classic);
  EXPECT_EQ(PlayerSettings::reticleThickness(), ReticleThickness::Standard);
  EXPECT_EQ(PlayerSettings::textSize(), TextSize::Normal);
}

TEST_F(PlayerSettingsTest, StoredValuesOutsideTheirRangeReadAsTheNearestAllowed) {
  struct Case {
    float stored;
    float read;
  };
  // The range is 0.5 to 2.0 in steps of 0.1: 9 comes down to 2.0, -3 and 0 come up to 0.5, and
  // 1.26 goes to the nearest step, 1.3. NaN has no nearest value, so it reads as the default 1.0.
  const Case cases[] = {
      {9.0f, 2.0f}, {-3.0f, 0.5f}, {0.0f, 0.5f}, {1.26f, 1.3f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f},
  };
  for (const Case& c : cases) {
    // Written past PlayerSettings::Set, so the correction has to happen on reading.
    store->SetFloat(PlayerSettings::kAimSensitivityKey, c.stored);
    EXPECT_NEAR(PlayerSettings::aimSensitivity(), c.read, 1e-5f) << c.stored;
  }
  // Stored names match by exact case: "English" is a valid language choice, "english" is not and
  // falls back to the default.
  for (const char* stored : {"Klingon", "", "english"}) {
    store->SetString(PlayerSettings::kLanguageKey, stored);
    EXPECT_EQ(PlayerSettings::languageChoice(), LanguageChoice::FollowDevice) << stored;
    for (const auto key : {PlayerSettings::kReticleColourKey, PlayerSettings::kReticleThicknessKey,
                           PlayerSettings::kTextSizeKey})
      store->SetString(key, stored);
    EXPECT_EQ(PlayerSettings::reticleColour(), ReticleColour::Classic) << stored;
    EXPECT_EQ(PlayerSettings::reticleThickness(), ReticleThickness::Standard) << stored;
    EXPECT_EQ(PlayerSettings::textSize(), TextSize::Normal) << stored;
  }
  store->SetInt(PlayerSettings::kReducedMotionKey, -4);
  EXPECT_TRUE(PlayerSettings::reducedMotion()) << "anything but 0 is on";
}

// The aiming aids and the daily missions read their own keys; the panel's switches must write
// exactly those.
TEST_F(PlayerSettingsTest, TheFeatureSwitchesAreTheFeaturesOwnStoredSwitches) {
  struct Case {
    SwitchSetting setting;
    std::string_view key;
    // The feature's own reader of the switch, so that both users of the key are compared.
    bool (*aidOn)();
  };
  const Case cases[] = {{SwitchSetting::ShotReview, marksman::kShotReviewKey, marksman::ShotReviewOn},
                        {SwitchSetting::WhyMissed, marksman::kWhyMissedKey, marksman::WhyMissedOn},
                        {SwitchSetting::HoldBreath, marksman::kHoldBreathKey, marksman::HoldBreathOn},
                        {SwitchSetting::DailyMissions, kDailyMissionsKey, DailyMissionsOn}};
  for (const Case& c : cases) {
    const char* name = engine::EnumToName(c.setting).data();
    EXPECT_TRUE(PlayerSettings::Get(c.setting)) << name << " is on by default";
    PlayerSettings::Set(c.setting, false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->GetInt(c.key, -1), 0) << name;
    EXPECT_FALSE(c.aidOn()) << name;
    // Now the other way round: the key changes behind the panel's back, and Get has to see it
    // rather than remember the false set above.
    store->SetInt(c.key, 1);
    EXPECT_TRUE(PlayerSettings::Get(c.setting)) << name;
  }
}

TEST_F(PlayerSettingsTest, TheTextSizeIsTheScaleEveryLabelLaysOutWith) {
  // Largest has to stay last, because the check after the new world expects its 1.3 to be the
  // stored size.
  const std::pair<TextSize, float> cases[] = {{TextSize::Normal, 1.0f}, {TextSize::Large, 1.15f}, {TextSize::Largest, 1.3f}};
  for (const auto& [size, scale] : cases) {
    PlayerSettings::Set(ChoiceSetting::TextSize, static_cast<int>(size));
    EXPECT_FLOAT_EQ(world->application().textScale(), scale) << engine::EnumToName(size);
  }
  // The scale belongs to the world's application and starts at 1.0. The stored size reaches it
  // only through ApplyTextSize.
  NewWorld();
  EXPECT_FLOAT_EQ(world->application().textScale(), 1.0f) << "a new world waits for start-up";
  PlayerSettings::ApplyTextSize();
  EXPECT_FLOAT_EQ(world->application().textScale(), 1.3f);
}

TEST_F(PlayerSettingsTest, EachChangeIsStoredAtOnceUnderItsKey) {
  PlayerSettings::Set(SwitchSetting::Music, false);
  EXPECT_EQ(store->GetString(Vok_AudioManager::musiceSaveID, ""), "True");
  EXPECT_TRUE(Vok_AudioManager::musiceOff()) << "the game hears it at once";
  PlayerSettings::Set(SwitchSetting::Sound, false);
  EXPECT_EQ(store->GetString(Vok_AudioManager::soundSaveID, ""), "True");
  EXPECT_TRUE(Vok_AudioManager::soundOff());

  // 1.73 lies 12.3 steps of 0.1 above 0.5. It rounds to 12 steps, which gives 1.7.
  PlayerSettings::Set(RangeSetting::AimSensitivity, 1.73f);
  EXPECT_NEAR(store->GetFloat(PlayerSettings::kAimSensitivityKey, 0), 1.7f, 1e-5f) << "kept to its steps";
  // Infinity is dropped, not clamped to 2.0, so the 1.7 set before stays.
  PlayerSettings::Set(RangeSetting::AimSensitivity, std::numeric_limits<float>::infinity());
  EXPECT_NEAR(PlayerSettings::aimSensitivity(), 1.7f, 1e-5f) << "a value that is no number is ignored";

  PlayerSettings::SetLanguageChoice(LanguageChoice::Chinese);
  EXPECT_EQ(store->GetString(PlayerSettings::kLanguageKey, ""), "Chinese");
  PlayerSettings::Set(ChoiceSetting::Language, 7);
  EXPECT_EQ(PlayerSettings::languageChoice(), LanguageChoice::Chinese) << "an index out of range is ignored";

  // From here the values can only be right if they were written when set, as nothing was saved
  // before the old world went.
  NewWorld();
  EXPECT_FALSE(PlayerSettings::Get(SwitchSetting::Music));
  EXPECT_FALSE(PlayerSettings::Get(SwitchSetting::Sound));
  EXPECT_NEAR(PlayerSettings::aimSensitivity(), 1.7f, 1e-5f);
  EXPECT_EQ(PlayerSettings::languageChoice(), LanguageChoice::Chinese);
}

TEST_F(PlayerSettingsTest, TheLanguageShownFollowsTheChoiceOrTheDevice) {
  struct Case {
    LanguageChoice choice;
    SystemLanguage device;
    SystemLanguage shown;
  };
  // Following the device passes its language through unchanged, even French. A fixed choice
  // overrides the device, and Chinese is shown as ChineseSimplified.
  const Case cases[] = {
      {LanguageChoice::FollowDevice, SystemLanguage::Chinese, SystemLanguage::Chinese},
      {LanguageChoice::FollowDevice, SystemLanguage::French, SystemLanguage::French},
      {LanguageChoice::English, SystemLanguage::ChineseSimplified, SystemLanguage::English},
      {LanguageChoice::Chinese, SystemLanguage::English, SystemLanguage::ChineseSimplified},
  };
  for (const Case& c : cases) {
    // The first two cases make the same choice on different devices, so repeating a choice still
    // has to bring up the new device's language.
    world->application().SetSystemLanguage(c.device);
    PlayerSettings::SetLanguageChoice(c.choice);
    EXPECT_EQ(RefLanguage::CurLang(), c.shown) << engine::EnumToName(c.choice);
    EXPECT_EQ(PlayerSettings::DisplayLanguage(c.choice, c.device), c.shown);
  }
}

}  // namespace
}  // namespace game
