// LocalAssetMgr: where packaged resources live, and a few local file operations for tools.
//
// Loaders build a path under a fixed folder per kind, load it through engine::Resources (text,
// sprites, audio clips) or engine::TemplateLibrary (template objects) and return it, or log one
// error line and return null. Load_RefData hands its result (or null) to the callback before
// returning.
//
// File operations write under EditorFilePath (the streaming-assets folder + "/Editor", taken
// from the current world when the singleton is first made). Names given to the writers must be
// plain file names: "..", absolute paths and separators are refused with an error line, so a
// name can never lead outside that folder. LoadFile/LoadPng/GetAll* take their folder from the
// caller. File-system failures are logged and reported by the result (false / empty); nothing
// throws. Main thread only; everything is synchronous.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class SearchOption { TopDirectoryOnly, AllDirectories };

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr std::string_view basic_ui = "ui/";
  static constexpr std::string_view basic_refdata = "refdata/";
  static constexpr std::string_view basic_music = "Sound/";

  LocalAssetMgr();

  // Empty when there was no world or streaming-assets folder; the writers then refuse.
  std::string EditorFilePath;

  void Load_RefData(std::string_view name, const std::function<void(std::shared_ptr<engine::TextAsset>)>& callback);
  engine::SceneObject* Load_UI(std::string_view name);
  engine::SceneObject* Load_Prefab(std::string_view name);
  engine::SceneObject* Load_UIPrefab(std::string_view name);
  std::shared_ptr<engine::Sprite> Load_UISprite(std::string_view pack, std::string_view name);
  std::shared_ptr<engine::AudioClip> Load_Music(std::string_view name);
  engine::SceneObject* Load_Avatar(std::string_view name);
  engine::SceneObject* Load_Anim(std::string_view name);

  void Load_Scene(std::string_view name);
  // Puts EditorFilePath in the platform's own separator form.
  void Init();
  void Clear() {}

  bool CreateOrOpenFile(std::string_view name, std::string_view info);
  bool LoadFile(std::string_view filePath, std::string_view name, const std::function<void(std::string)>& callback);
  bool CreatPng(std::string_view name, const engine::Texture& texture);
  bool LoadPng(std::string_view filePath, std::string_view name,
               const std::function<void(std::shared_ptr<engine::Texture>)>& callback);
  std::vector<std::string> GetAllDP(std::string_view path, SearchOption searchOption);
  std::vector<std::string> GetAllPng(std::string_view path, SearchOption searchOption);

  // A plain file name: not empty, no "/" or "\", not "." or "..", not absolute, no NUL.
  static bool IsSafeName(std::string_view name);

 private:
  engine::SceneObject* LoadTemplate(const std::string& path, std::string_view message);
  bool EnsureEditorFolder(std::string_view name);
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::SearchOption, {game::SearchOption::TopDirectoryOnly, "TopDirectoryOnly"},
                    {game::SearchOption::AllDirectories, "AllDirectories"});
