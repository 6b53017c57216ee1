// PlayerSettings: the player's own settings, each under a named key of the key-value store,
// read and written through one place so that every screen agrees on their keys and defaults.
//
// Kinds, so that the settings panel's rows can name the setting they show:
//   switches (on/off)   Music, Sound — the audio manager's stored switches ("AudionSetting_…"),
//                       written at once when changed here and audible at once;
//                       ReducedMotion — "SettingReducedMotion" (1 on, absent or 0 off): no camera
//                       shake and no slow-motion chase, read by the shooter when a game starts;
//                       ShotReview, WhyMissed, HoldBreath — the aiming aids' own switches
//                       (game/marksman/feature_switches.h: 1 on, 0 off, absent on);
//                       DailyMissions — the daily missions panel's switch
//                       (game/missions/daily_missions_switch.h, the same convention);
//   choices (an index)  Language — "SettingLanguage": "FollowDevice" (absent or unknown),
//                       "English" or "Chinese";
//                       ReticleColour — "SettingReticleColour": "Classic" (default), "Yellow",
//                       "White"; ReticleThickness — "SettingReticleThickness": "Standard"
//                       (default), "Thick", "ExtraThick"; both read by the reticle when shown;
//                       TextSize — "SettingTextSize": "Normal" (default), "Large", "Largest",
//                       the factor textScale() on every label, applied at once (ApplyTextSize);
//                       choices are stored by name, so an unknown name reads as the default;
//   ranges (a number)   AimSensitivity — "SettingAimSensitivity": the factor on the shooter's
//                       drag-to-turn, 0.5 to 2 in steps of 0.1, 1 when absent.
// To add a setting: a value in its kind's enum, its key, and a case in that kind's Get and Set.
// Every Set stores at once; reads clamp what the store holds into range, so a damaged or
// hand-edited value never reaches the game. Main thread only; needs a world with a store
// (without one, reads give the defaults and writes are dropped, as LocalSave does).
#pragma once

#include "engine/core/application.h"
#include "engine/core/enum_names.h"

#include <string_view>

namespace game {

enum class SwitchSetting { Music, Sound, ReducedMotion, ShotReview, WhyMissed, HoldBreath, DailyMissions };
enum class ChoiceSetting { Language, ReticleColour, ReticleThickness, TextSize };
enum class RangeSetting { AimSensitivity };

// The language the player picked: the device's, or one of the two the table holds.
enum class LanguageChoice { FollowDevice = 0, English = 1, Chinese = 2 };
// Classic: the sight's own black lines and red dot. Yellow and White draw lines and dot in one
// colour on a black outline, readable without telling red from green.
enum class ReticleColour { Classic = 0, Yellow = 1, White = 2 };
enum class ReticleThickness { Standard = 0, Thick = 1, ExtraThick = 2 };
enum class TextSize { Normal = 0, Large = 1, Largest = 2 };

}  // namespace game

LONGSHOT_ENUM_NAMES(game::SwitchSetting, {game::SwitchSetting::Music, "Music"}, {game::SwitchSetting::Sound, "Sound"},
                    {game::SwitchSetting::ReducedMotion, "ReducedMotion"},
                    {game::SwitchSetting::ShotReview, "ShotReview"}, {game::SwitchSetting::WhyMissed, "WhyMissed"},
                    {game::SwitchSetting::HoldBreath, "HoldBreath"},
                    {game::SwitchSetting::DailyMissions, "DailyMissions"});
LONGSHOT_ENUM_NAMES(game::ChoiceSetting, {game::ChoiceSetting::Language, "Language"},
                    {game::ChoiceSetting::ReticleColour, "ReticleColour"},
                    {game::ChoiceSetting::ReticleThickness, "ReticleThickness"},
                    {game::ChoiceSetting::TextSize, "TextSize"});
LONGSHOT_ENUM_NAMES(game::RangeSetting, {game::RangeSetting::AimSensitivity, "AimSensitivity"});
LONGSHOT_ENUM_NAMES(game::LanguageChoice, {game::LanguageChoice::FollowDevice, "FollowDevice"},
                    {game::LanguageChoice::English, "English"}, {game::LanguageChoice::Chinese, "Chinese"});
LONGSHOT_ENUM_NAMES(game::ReticleColour, {game::ReticleColour::Classic, "Classic"},
                    {game::ReticleColour::Yellow, "Yellow"}, {game::ReticleColour::White, "White"});
LONGSHOT_ENUM_NAMES(game::ReticleThickness, {game::ReticleThickness::Standard, "Standard"},
                    {game::ReticleThickness::Thick, "Thick"}, {game::ReticleThickness::ExtraThick, "ExtraThick"});
LONGSHOT_ENUM_NAMES(game::TextSize, {game::TextSize::Normal, "Normal"}, {game::TextSize::Large, "Large"},
                    {game::TextSize::Largest, "Largest"});

namespace game {

class PlayerSettings {
 public:
  static constexpr std::string_view kLanguageKey = "SettingLanguage";
  static constexpr std::string_view kAimSensitivityKey = "SettingAimSensitivity";
  static constexpr std::string_view kReducedMotionKey = "SettingReducedMotion";
  static constexpr std::string_view kReticleColourKey = "SettingReticleColour";
  static constexpr std::string_view kReticleThicknessKey = "SettingReticleThickness";
  static constexpr std::string_view kTextSizeKey = "SettingTextSize";

  struct Range {
    float min = 0, max = 1, step = 0, defaultValue = 0;
  };

  // ---- switches: true means on (music playing, sounds heard)
  static bool Get(SwitchSetting setting);
  static void Set(SwitchSetting setting, bool on);

  // ---- choices: an index below ChoiceCount
  static int ChoiceCount(ChoiceSetting setting);
  static int Get(ChoiceSetting setting);
  // An index out of range is ignored (logged). Language applies at once (see ApplyLanguage).
  static void Set(ChoiceSetting setting, int index);

  // ---- ranges
  static Range RangeOf(RangeSetting setting);
  static float Get(RangeSetting setting);
  // Clamped into the range and rounded to its step; a non-finite value is ignored (logged).
  static void Set(RangeSetting setting, float value);

  // ---- typed conveniences over the above
  static LanguageChoice languageChoice() { return static_cast<LanguageChoice>(Get(ChoiceSetting::Language)); }
  static void SetLanguageChoice(LanguageChoice choice) { Set(ChoiceSetting::Language, static_cast<int>(choice)); }
  static float aimSensitivity() { return Get(RangeSetting::AimSensitivity); }
  static bool reducedMotion() { return Get(SwitchSetting::ReducedMotion); }
  static ReticleColour reticleColour() { return static_cast<ReticleColour>(Get(ChoiceSetting::ReticleColour)); }
  static ReticleThickness reticleThickness() {
    return static_cast<ReticleThickness>(Get(ChoiceSetting::ReticleThickness));
  }
  static TextSize textSize() { return static_cast<TextSize>(Get(ChoiceSetting::TextSize)); }

  // The factor on every label's font size for a text size: 1, 1.15, 1.3.
  static float TextScaleOf(TextSize size);
  // Makes the stored text size the current world's text scale (engine::Application), which
  // every Text lays itself out with.
  static void ApplyTextSize();

  // The language to show for a choice on a device whose system language is `device`.
  static engine::SystemLanguage DisplayLanguage(LanguageChoice choice, engine::SystemLanguage device);
  // Makes the stored choice the language table's current language (on the current world's
  // device language), which sends LangChange so that every label listening relabels itself.
  static void ApplyLanguage();
};

}  // namespace game
