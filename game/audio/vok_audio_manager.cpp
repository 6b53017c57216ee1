/*
 * Plays clips through pooled player objects created under one persistent manager. A play request
 * takes a player from hideAudios, or creates one, and lists it in playAudios; when its clip ends,
 * the player's Update calls PlayFinish, whose callback moves it back. Sounds may use many players
 * at once, while music keeps to one. The two off switches are loaded when the manager is created
 * and saved from its shutdown hooks.
 */
#include "game/audio/vok_audio_manager.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/foundation/local_save.h"
#include "game/foundation/singleton.h"

#include <algorithm>
#include <exception>
#include <string>

namespace game {
namespace {

float GameTime() {
  engine::World* w = engine::World::Current();
  return w ? w->clock().time() : 0.0f;
}

// A sound file of a kind the clip loader reads exists under one of the resource roots.
bool HasClipFile(const std::string& path) {
  for (const auto& root : engine::Resources::Roots())
    if (!engine::Resources::FindFile(root / path, {".wav", ".ogg"}).empty()) return true;
  return false;
}

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == item; });
}

}  // namespace

// ---- player ------------------------------------------------------------------------------

engine::AudioSource* Vok_AudioObject::AddSource() {
  if (!audionSource) audionSource = object().AddMissingComponent<engine::AudioSource>();
  return audionSource.get();
}

void Vok_AudioObject::Play(std::shared_ptr<engine::AudioClip> clip, bool loop) {
  engine::AudioSource* source = AddSource();
  // Switched off before the object is activated below, so that playback starts from the explicit
  // Play call and not from activation.
  source->SetPlayOnEnable(false);
  // Looping and being music are one and the same here; the manager finds its music player by this
  // flag.
  isMusice = loop;
  source->SetLoop(loop);
  if (clip) object().SetName(clip->name);
  source->SetClip(clip);
  audioClip = std::move(clip);
  _isPlaying = true;
  object().SetActive(true);
  source->Play();
}

void Vok_AudioObject::Play() { Play(audioClip, isMusice); }

void Vok_AudioObject::Stop() {
  if (engine::AudioSource* source = audionSource.get()) source->Stop();
  object().SetActive(false);
  _isPlaying = false;
}

void Vok_AudioObject::PlayFinish() {
  time = GameTime();
  // The callback runs before the player is switched off, so a handler that restarted this same
  // player would have it deactivated again by the next lines.
  if (onPlayFinish) onPlayFinish(this);
  object().SetActive(false);
  _isPlaying = false;
}

void Vok_AudioObject::Update() {
  if (!_isPlaying) return;
  engine::AudioSource* source = audionSource.get();
  // A looping source never finishes here. A missing source counts as finished, which returns the
  // player to the pool.
  if (source && (source->isPlaying() || source->loop())) return;
  PlayFinish();
}

// ---- manager -----------------------------------------------------------------------------

Vok_AudioManager* Vok_AudioManager::inter() {
  // The reference reads null once the manager is destroyed, so the next call builds a new one and
  // reloads the switches.
  if (Vok_AudioManager* live = _inter.get()) return live;
  Vok_AudioManager* manager = CreatePersistentHolder<Vok_AudioManager>(kObjectName);
  if (!manager) return nullptr;
  // Players of an earlier manager went with it.
  playAudios.clear();
  hideAudios.clear();
  _inter = manager;
  Load();
  return manager;
}

void Vok_AudioManager::DropMissing() {
  std::erase_if(playAudios, [](const engine::Ref<Vok_AudioObject>& r) { return !r; });
  std::erase_if(hideAudios, [](const engine::Ref<Vok_AudioObject>& r) { return !r; });
}

void Vok_AudioManager::SetMusiceOff(bool value) {
  // Makes sure the saved switches are loaded before the comparison; a later first load would
  // overwrite the value set here.
  inter();
  if (value == _musiceOff) return;
  if (Vok_AudioObject* music = musicAudioObject()) {
    // The stopped player stays in playAudios with its clip and music flag, which is how switching
    // music on again finds and resumes it. That resume calls the player directly, because
    // _musiceOff is still true at this point and the manager's own Play would refuse.
    if (value) Stop(music);
    else music->Play(music->audioClip, true);
  }
  _musiceOff = value;
}

Vok_AudioObject* Vok_AudioManager::musicAudioObject() {
  for (const auto& player : playAudios)
    if (player && player->isMusice) return player.get();
  return nullptr;
}

Vok_AudioObject* Vok_AudioManager::Play(const Vok_AudioSetting& setting) {
  return Play(setting.audioClip, setting.isMusic, setting.isOnlyOnePlay);
}

Vok_AudioObject* Vok_AudioManager::Play(const std::shared_ptr<engine::AudioClip>& clip, bool isMusice, bool isOnlyOne,
                                        float) {
  return Play(clip, isMusice, isOnlyOne);
}

Vok_AudioObject* Vok_AudioManager::Play(const std::shared_ptr<engine::AudioClip>& clip, bool isMusice,
                                        bool isOnlyOne) {
  // The clip is tested first, so a null clip does not create a manager.
  if (!clip || !inter()) return nullptr;
  if (!isMusice) {
    if (_soundOff) return nullptr;
    if (isOnlyOne) {
      // Restarts the player already listed with this clip instead of adding a second one.
      if (Vok_AudioObject* same = PlayListHaveAudio(clip)) {
        same->Play(clip, false);
        return same;
      }
    }
    Vok_AudioObject* player = GetAudioObject();
    if (player) player->Play(clip, false);
    return player;
  }
  if (_musiceOff) return nullptr;
  // The current music player is reused, so new music replaces the old rather than playing over it.
  Vok_AudioObject* player = musicAudioObject();
  if (!player) player = GetAudioObject();
  if (player) player->Play(clip, true);
  return player;
}

Vok_AudioObject* Vok_AudioManager::Play(std::string_view name) { return Play(name, false, false); }

Vok_AudioObject* Vok_AudioManager::Play(std::string_view name, bool isMusice) { return Play(name, isMusice, false); }

Vok_AudioObject* Vok_AudioManager::Play(std::string_view name, bool isMusice, bool isOnlyOne) {
  // The name "click" becomes "Sound/click" as a sound and "Musice/click" as music.
  const std::string path = std::string(isMusice ? "Musice/" : "Sound/") + std::string(name);
  std::shared_ptr<engine::AudioClip> clip;
  bool loaded = true;
  try {
    clip = engine::Resources::Load<engine::AudioClip>(path);
  } catch (const std::exception&) {
    loaded = false;
  }
  // The engine's loaders report a broken file by returning null rather than throwing; a clip
  // that is there but does not load is the game's load error, a clip that is not there is not.
  if (!loaded || (!clip && HasClipFile(path))) {
    engine::log::Error("Not Found Audion:{0}", path);
    return nullptr;
  }
  // A clip with no file arrives here as null, and Play returns null without logging.
  return Play(clip, isMusice, isOnlyOne);
}

Vok_AudioObject* Vok_AudioManager::PlayListHaveAudio(const std::shared_ptr<engine::AudioClip>& clip) {
  // Compares the shared pointers, not names or contents.
  for (const auto& player : playAudios)
    if (player && player->audioClip == clip) return player.get();
  return nullptr;
}

Vok_AudioObject* Vok_AudioManager::GetAudioObject() {
  Vok_AudioManager* manager = inter();
  if (!manager) return nullptr;
  // Destroyed players leave null references behind; dropping them first means the one taken from
  // the back below is live.
  DropMissing();
  if (hideAudios.empty()) {
    engine::World* world = manager->world();
    engine::SceneObject* holder = world->CreateObject("Vok_AudioObject", manager->gameObject());
    auto* player = holder->AddComponent<Vok_AudioObject>();
    player->onPlayFinish = &Vok_AudioManager::OnPlayFinish;
    // A new player goes through the hidden list too, so both cases are handed out by the same
    // steps.
    hideAudios.emplace_back(player);
  }
  engine::Ref<Vok_AudioObject> taken = hideAudios.back();
  hideAudios.pop_back();
  playAudios.push_back(taken);
  return taken.get();
}

void Vok_AudioManager::OnPlayFinish(Vok_AudioObject* player) {
  std::erase_if(playAudios, [&](const engine::Ref<Vok_AudioObject>& r) { return r.get() == player; });
  // Guards against a second entry, which would let one player be handed out for two clips at once.
  if (!Holds(hideAudios, player)) hideAudios.emplace_back(player);
}

void Vok_AudioManager::Stop(Vok_AudioObject* player) {
  if (!player) return;
  // Only notes the time and deactivates the object; the lists and the player's clip are left as
  // they are.
  player->time = GameTime();
  player->gameObject()->SetActive(false);
}

void Vok_AudioManager::StopMusice() { Stop(musicAudioObject()); }

void Vok_AudioManager::Load() {
  // Only the exact text "True" switches music off; any other stored text leaves it on. The sound
  // switch works the same way.
  _musiceOff = LocalSave::GetString(musiceSaveID, "") == "True";
  _soundOff = LocalSave::GetString(soundSaveID, "") == "True";
}

void Vok_AudioManager::Save() {
  LocalSave::SetString(musiceSaveID, _musiceOff ? "True" : "False");
  LocalSave::SetString(soundSaveID, _soundOff ? "True" : "False");
}

// More than one of these hooks may run as the game closes; a repeat just writes the current
// switches again.
void Vok_AudioManager::OnDisable() { Save(); }
void Vok_AudioManager::OnDestroy() { Save(); }
void Vok_AudioManager::OnApplicationQuit() { Save(); }

}  // namespace game
