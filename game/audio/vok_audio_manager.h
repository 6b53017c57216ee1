// Audio manager: sounds and music through a pool of reusable players, under two stored switches.
//
// Vok_AudioManager is a process-wide singleton reached through inter(): the first use creates the
// persistent object "Vok_AudioManger" with the manager and loads the switches. Every static
// operation goes through inter() and does nothing (returns null) without a world.
// Players (Vok_AudioObject, each on its own child object of the manager) circulate between the
// idle list (hideAudios) and the in-use list (playAudios); they are never destroyed. A sound that
// ends by itself goes back to the idle list; a stopped player stays in use (hidden), so that a
// stopped music player can be resumed. At most one looping player carries the music.
// Switches: "AudionSetting_MusiceOff" / "AudionSetting_SoundOff" hold "True" or "False" (anything
// else, or nothing, reads as false). They are read when the manager is made and written when the
// application quits or the manager is disabled or destroyed; setting one does not save it.
// Named clips load from "Sound/<name>" (sounds) and "Musice/<name>" (music); a missing one plays
// nothing quietly, one whose file is there but does not load is logged as "Not Found Audion:"
// followed by the path. Main thread only.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A clip with its play options, set in scenes and templates.
struct Vok_AudioSetting {
  std::shared_ptr<engine::AudioClip> audioClip;
  bool isOnlyOnePlay = false;
  bool isMusic = false;

  void Fields(engine::FieldVisitor& v) {
    v.Field("audioClip", audioClip);
    v.Field("isOnlyOnePlay", isOnlyOnePlay);
    v.Field("isMusic", isMusic);
  }
};

// One pooled player: an AudioSource on the same object, shown while it plays.
class Vok_AudioObject : public engine::Component {
  LONGSHOT_COMPONENT(Vok_AudioObject)

 public:
  // Plays the clip from its start, looping for music; names the object after the clip.
  void Play(std::shared_ptr<engine::AudioClip> clip, bool loop);
  // Replays the last clip in its mode.
  void Play();
  void Stop();
  // The end of a non-looping sound: notes the time, tells onPlayFinish, hides the object.
  void PlayFinish();
  // The object's AudioSource, added when missing.
  engine::AudioSource* AddSource();
  bool isPlaying() const { return _isPlaying; }

  std::function<void(Vok_AudioObject*)> onPlayFinish;
  engine::Ref<engine::AudioSource> audionSource;
  bool isMusice = false;
  float time = 0.0f;  // game time of the last stop or end
  bool _isPlaying = false;
  std::shared_ptr<engine::AudioClip> audioClip;

 protected:
  void Update() override;
};

class Vok_AudioManager : public engine::Component {
  LONGSHOT_COMPONENT(Vok_AudioManager)

 public:
  static constexpr std::string_view musiceSaveID = "AudionSetting_MusiceOff";
  static constexpr std::string_view soundSaveID = "AudionSetting_SoundOff";
  static constexpr std::string_view kObjectName = "Vok_AudioManger";

  // The instance, created (with its persistent object) on first use; null without a world.
  static Vok_AudioManager* inter();

  static bool musiceOff() { return _musiceOff; }
  // Turning music off stops the music player, turning it on replays its clip from the start.
  static void SetMusiceOff(bool value);
  static bool soundOff() { return _soundOff; }
  // Sounds already playing go on.
  static void SetSoundOff(bool value) { _soundOff = value; }
  // The first in-use player in music mode, or null.
  static Vok_AudioObject* musicAudioObject();

  static Vok_AudioObject* Play(const Vok_AudioSetting& setting);
  // Null clip, or a switch that is off: nothing plays and null is returned. A sound with
  // isOnlyOne restarts the in-use player that has the same clip; music replaces the music
  // player's clip.
  static Vok_AudioObject* Play(const std::shared_ptr<engine::AudioClip>& clip, bool isMusice, bool isOnlyOne);
  // The float has no effect.
  static Vok_AudioObject* Play(const std::shared_ptr<engine::AudioClip>& clip, bool isMusice, bool isOnlyOne, float);
  static Vok_AudioObject* Play(std::string_view name);
  static Vok_AudioObject* Play(std::string_view name, bool isMusice);
  static Vok_AudioObject* Play(std::string_view name, bool isMusice, bool isOnlyOne);
  static Vok_AudioObject* PlayListHaveAudio(const std::shared_ptr<engine::AudioClip>& clip);
  // An idle player (made when there is none) moved to the end of the in-use list.
  static Vok_AudioObject* GetAudioObject();
  // Notes the time and hides the player; it stays in the in-use list.
  static void Stop(Vok_AudioObject* player);
  static void StopMusice();
  static void Load();
  static void Save();

  static const std::vector<engine::Ref<Vok_AudioObject>>& playList() { return playAudios; }
  static const std::vector<engine::Ref<Vok_AudioObject>>& hideList() { return hideAudios; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  static void OnPlayFinish(Vok_AudioObject* player);
  static void DropMissing();

  static inline engine::Ref<Vok_AudioManager> _inter;
  static inline bool _musiceOff = false;
  static inline bool _soundOff = false;
  static inline std::vector<engine::Ref<Vok_AudioObject>> playAudios;
  static inline std::vector<engine::Ref<Vok_AudioObject>> hideAudios;
};

}  // namespace game
