/*
 * Reads and writes the player's settings in the key-value store without keeping a copy here. A
 * switch is either an int under its own key or, for music and sound, a flag held by the audio
 * manager. A choice is an index to callers but a name in the store, and a range is a float snapped
 * to its step both when written and when read. Changing the language or the text size stores the
 * value first and then calls the matching Apply method, which reads it back and passes it to the
 * language table or the world.
 */
#include "game/settings/player_settings.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/audio/vok_audio_manager.h"
#include "game/foundation/local_save.h"
#include "game/foundation/ref_language.h"
// Only the aiming aids' key names (constants); the settings do not link the aids.
#include "game/marksman/feature_switches.h"
#include "game/missions/daily_missions_switch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace game {

namespace {

// A choice stored by its name: an absent or unknown name reads as the first (the default).
template <class Choice>
int GetNamedChoice(std::string_view key) {
  // Choice{} is the enumerator numbered 0, so that one is the default whatever the order of the
  // names. The index returned is the enumerator's own number, so the choice enums must stay
  // numbered from 0 without gaps to fit ChoiceCount.
  const std::string stored = LocalSave::GetString(key, "");
  return static_cast<int>(engine::EnumFromName<Choice>(stored).value_or(Choice{}));
}

template <class Choice>
void SetNamedChoice(std::string_view key, int index) {
  // The cast checks nothing: the caller must have tested the index, because a number without an
  // enumerator has no name to store.
  LocalSave::SetString(key, engine::EnumToName(static_cast<Choice>(index)));
}

// The switches kept as an int under a key of their own (not the audio manager's): the key and
// the value when absent.
struct StoredSwitch {
  std::string_view key;
  bool defaultOn = false;
};

// An empty result means that the audio manager holds the switch. Get and Set both ask here first,
// so a new switch with its own key needs just a case in this function.
std::optional<StoredSwitch> StoredSwitchOf(SwitchSetting setting) {
  switch (setting) {
    case SwitchSetting::ReducedMotion: return StoredSwitch{PlayerSettings::kReducedMotionKey, false};
    case SwitchSetting::ShotReview: return StoredSwitch{marksman::kShotReviewKey, true};
    case SwitchSetting::WhyMissed: return StoredSwitch{marksman::kWhyMissedKey, true};
    case SwitchSetting::HoldBreath: return StoredSwitch{marksman::kHoldBreathKey, true};
    case SwitchSetting::DailyMissions: return StoredSwitch{kDailyMissionsKey, true};
    case SwitchSetting::Music:
    case SwitchSetting::Sound: break;
  }
  return std::nullopt;
}

}  // namespace

bool PlayerSettings::Get(SwitchSetting setting) {
  // Any stored number other than 0 reads as on, though Set writes only 1 or 0.
  if (const auto stored = StoredSwitchOf(setting)) return LocalSave::GetInt(stored->key, stored->defaultOn ? 1 : 0) != 0;
  // The manager reads its stored switches when it is made; make sure it has.
  Vok_AudioManager::inter();
  switch (setting) {
    // The manager's flags say "off", so the value is inverted here and again in Set.
    case SwitchSetting::Music: return !Vok_AudioManager::musiceOff();
    case SwitchSetting::Sound: return !Vok_AudioManager::soundOff();
    default: break;
  }
  return false;
}

void PlayerSettings::Set(SwitchSetting setting, bool on) {
  if (const auto stored = StoredSwitchOf(setting)) {
    LocalSave::SetInt(stored->key, on ? 1 : 0);
    return;
  }
  Vok_AudioManager::inter();
  switch (setting) {
    case SwitchSetting::Music: Vok_AudioManager::SetMusiceOff(!on); break;
    case SwitchSetting::Sound: Vok_AudioManager::SetSoundOff(!on); break;
    default: break;
  }
  // The manager itself saves only when it goes away; a setting must survive a killed process.
  Vok_AudioManager::Save();
}

// These counts must match the enums: Set refuses any index from the count upwards, so a fourth
// text size would be rejected until its count became 4.
int PlayerSettings::ChoiceCount(ChoiceSetting setting) {
  switch (setting) {
    case ChoiceSetting::Language: return 3;
    case ChoiceSetting::ReticleColour: return 3;
    case ChoiceSetting::ReticleThickness: return 3;
    case ChoiceSetting::TextSize: return 3;
  }
  return 0;
}

int PlayerSettings::Get(ChoiceSetting setting) {
  switch (setting) {
    case ChoiceSetting::Language: return GetNamedChoice<LanguageChoice>(kLanguageKey);
    case ChoiceSetting::ReticleColour: return GetNamedChoice<ReticleColour>(kReticleColourKey);
    case ChoiceSetting::ReticleThickness: return GetNamedChoice<ReticleThickness>(kReticleThicknessKey);
    case ChoiceSetting::TextSize: return GetNamedChoice<TextSize>(kTextSizeKey);
  }
  return 0;
}

void PlayerSettings::Set(ChoiceSetting setting, int index) {
  // This test is what makes the cast in SetNamedChoice valid. With three text sizes, index 3 is
  // logged and the stored choice stays as it was.
  if (index < 0 || index >= ChoiceCount(setting)) {
    engine::log::Warning("PlayerSettings: choice {0} out of range for {1}", index, engine::EnumToName(setting));
    return;
  }
  switch (setting) {
    case ChoiceSetting::Language:
      // The store comes first, because ApplyLanguage takes the choice from there and not from the
      // index. In the other order it would apply the previous language.
      SetNamedChoice<LanguageChoice>(kLanguageKey, index);
      ApplyLanguage();
      break;
    case ChoiceSetting::ReticleColour: SetNamedChoice<ReticleColour>(kReticleColourKey, index); break;
    case ChoiceSetting::ReticleThickness: SetNamedChoice<ReticleThickness>(kReticleThicknessKey, index); break;
    case ChoiceSetting::TextSize:
      SetNamedChoice<TextSize>(kTextSizeKey, index);
      ApplyTextSize();
      break;
  }
}

// The values are minimum, maximum, step and default, in the order of Range's fields.
PlayerSettings::Range PlayerSettings::RangeOf(RangeSetting setting) {
  switch (setting) {
    case RangeSetting::AimSensitivity: return {0.5f, 2.0f, 0.1f, 1.0f};
  }
  return {};
}

namespace {

float Snap(const PlayerSettings::Range& range, float value) {
  float snapped = std::clamp(value, range.min, range.max);
  if (range.step > 0) snapped = range.min + std::round((snapped - range.min) / range.step) * range.step;
  return std::clamp(snapped, range.min, range.max);
}

std::string_view KeyOf(RangeSetting setting) {
  switch (setting) {
    case RangeSetting::AimSensitivity: return PlayerSettings::kAimSensitivityKey;
  }
  return {};
}

}  // namespace

float PlayerSettings::Get(RangeSetting setting) {
  const Range range = RangeOf(setting);
  const float stored = LocalSave::GetFloat(KeyOf(setting), range.defaultValue);
  // Tested before Snap because a NaN passes through std::clamp unchanged. A stored infinity gives
  // the default too, rather than the nearer end of the range.
  return std::isfinite(stored) ? Snap(range, stored) : range.defaultValue;
}

void PlayerSettings::Set(RangeSetting setting, float value) {
  if (!std::isfinite(value)) {
    engine::log::Warning("PlayerSettings: {0} is not a number for {1}", value, engine::EnumToName(setting));
    return;
  }
  LocalSave::SetFloat(KeyOf(setting), Snap(RangeOf(setting), value));
}

engine::SystemLanguage PlayerSettings::DisplayLanguage(LanguageChoice choice, engine::SystemLanguage device) {
  switch (choice) {
    case LanguageChoice::English: return engine::SystemLanguage::English;
    case LanguageChoice::Chinese: return engine::SystemLanguage::ChineseSimplified;
    case LanguageChoice::FollowDevice: break;
  }
  return device;
}

void PlayerSettings::ApplyLanguage() {
  engine::World* world = engine::World::Current();
  // Without a world there is no device to ask, so English stands in for its language.
  const engine::SystemLanguage device =
      world ? world->application().systemLanguage() : engine::SystemLanguage::English;
  RefLanguage::SetCurLang(DisplayLanguage(languageChoice(), device));
}

float PlayerSettings::TextScaleOf(TextSize size) {
  switch (size) {
    case TextSize::Normal: return 1.0f;
    case TextSize::Large: return 1.15f;
    case TextSize::Largest: return 1.3f;
  }
  return 1.0f;
}

void PlayerSettings::ApplyTextSize() {
  // Without a world nothing is applied.
  if (engine::World* world = engine::World::Current()) world->application().SetTextScale(TextScaleOf(textSize()));
}

}  // namespace game
