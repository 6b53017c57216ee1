/*
 * Turns short resource names into paths under fixed folders and loads them, and reads, writes and
 * lists local files for tools. The template loaders funnel through LoadTemplate, which does their
 * error logging; sprites, clips and table text go straight to engine::Resources. Both writers pass
 * EnsureEditorFolder before they build a path, so the name check and the folder creation come
 * ahead of any output. They depend on EditorFilePath, which the constructor derives from the
 * current world and Init rewrites with the platform's separators.
 */
#include "game/foundation/local_asset_mgr.h"

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

// The doubled slash counts as one separator: folder "/data/Editor", name "a" and extension ".dp"
// give "/data/Editor//a.dp", which opens /data/Editor/a.dp.
std::string Join(std::string_view folder, std::string_view name, std::string_view extension) {
  return std::string(folder) + "//" + std::string(name) + std::string(extension);
}

// Entries of `folder` with one of the extensions, in one walk: grouped by extension in the order
// given, each group sorted by path. The folder is created if missing.
std::vector<std::string> Entries(std::string_view folder, SearchOption option,
                                 std::initializer_list<std::string_view> extensions) {
  std::vector<std::string> found;
  std::error_code error;
  const fs::path root{std::string(folder)};
  // create_directories returns false for a folder that already exists, so failure is judged by the
  // error code and not by the result.
  fs::create_directories(root, error);
  if (error) {
    engine::log::Error("LocalAssetMgr: cannot create folder {0}: {1}", root.string(), error.message());
    return found;
  }
  // One group per extension, at the same index: with {".png", ".jpg"} the files b.png, a.jpg and
  // a.png come out as a.png, b.png, a.jpg. The match is case-sensitive, so "A.PNG" is skipped.
  std::vector<std::vector<std::string>> groups(extensions.size());
  auto take = [&](const fs::directory_entry& entry) {
    if (!entry.is_regular_file(error)) return;
    const auto at = std::find(extensions.begin(), extensions.end(), entry.path().extension().string());
    if (at == extensions.end()) return;
    groups[static_cast<std::size_t>(at - extensions.begin())].push_back(entry.path().string());
  };
  // increment(error) reports a failure through the code, where ++ would throw. A failure ends the
  // walk, and the entries gathered until then are still returned after the error line.
  if (option == SearchOption::AllDirectories) {
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) take(*it);
  } else {
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) take(*it);
  }
  if (error) engine::log::Error("LocalAssetMgr: cannot list {0}: {1}", root.string(), error.message());
  for (std::vector<std::string>& group : groups) {
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(group.begin(), group.end());
    found.insert(found.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
  }
  return found;
}

}  // namespace

LocalAssetMgr::LocalAssetMgr() {
  engine::World* world = engine::World::Current();
  // Without a streaming-assets folder "/Editor" would name a folder at the file-system root.
  if (world && !world->application().streamingAssetsPath().empty())
    EditorFilePath = world->application().streamingAssetsPath().string() + "/Editor";
}

void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(std::shared_ptr<engine::TextAsset>)>& callback) {
  const std::string path = std::string(basic_refdata) + std::string(name);
  auto asset = engine::Resources::Load<engine::TextAsset>(path);
  // The null test has to come before the move below, which gives the pointer away to the callback.
  if (!asset) engine::log::Error("Failed Load_RefData from {0}", path);
  if (callback) callback(std::move(asset));
}

engine::SceneObject* LocalAssetMgr::LoadTemplate(const std::string& path, std::string_view message) {
  std::vector<std::string> errors;
  if (engine::SceneObject* root = engine::TemplateLibrary::Get(path, errors)) return root;
  engine::log::Error("{0}{1}", message, path);
  // A template file that exists but does not load: its own reasons help the author.
  std::error_code error;
  // For path "ui/Win_Shop" the file checked is templates/ui/Win_Shop.json under the resource root.
  // When there is no such file, the line above is the only one logged. The error_code overload
  // keeps a failed check from throwing; it then counts as absent.
  if (fs::exists(engine::Resources::Root() / "templates" / (path + ".json"), error))
    for (const std::string& e : errors) engine::log::Error("{0}", e);
  return nullptr;
}

// The name "Shop" becomes "ui/Win_Shop", so callers leave out the prefix.
engine::SceneObject* LocalAssetMgr::Load_UI(std::string_view name) {
  return LoadTemplate(std::string(basic_ui) + "Win_" + std::string(name), "Failed UIPrb_Local from ");
}

engine::SceneObject* LocalAssetMgr::Load_Prefab(std::string_view name) {
  return LoadTemplate("Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

// Searches ui/Prefab/, while Load_Prefab searches Prefab/ at the top of the template tree.
engine::SceneObject* LocalAssetMgr::Load_UIPrefab(std::string_view name) {
  return LoadTemplate(std::string(basic_ui) + "Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<engine::Sprite> LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
  const std::string path = "Atlas/" + std::string(pack) + "/" + std::string(name);
  auto sprite = engine::Resources::Load<engine::Sprite>(path);
  if (!sprite) engine::log::Error("Load_UISprite: sprite = {0}, failed!", path);
  return sprite;
}

std::shared_ptr<engine::AudioClip> LocalAssetMgr::Load_Music(std::string_view name) {
  const std::string path = std::string(basic_music) + std::string(name);
  auto clip = engine::Resources::Load<engine::AudioClip>(path);
  if (!clip) engine::log::Error("Failed Load_Music from {0}", path);
  return clip;
}

engine::SceneObject* LocalAssetMgr::Load_Avatar(std::string_view name) {
  return LoadTemplate("Atlas/Avatar/" + std::string(name), "Failed Load_UIPrefab from ");
}

engine::SceneObject* LocalAssetMgr::Load_Anim(std::string_view name) {
  return LoadTemplate("Atlas/Anim/" + std::string(name), "Failed Load_Anim from ");
}

// Without a current world the request is dropped after the warning line.
void LocalAssetMgr::Load_Scene(std::string_view name) {
  engine::log::Warning("Load_Scene : {0}", name);
  if (engine::World* world = engine::World::Current()) world->LoadScene(std::string(name));
}

void LocalAssetMgr::Init() {
  // The platform's own separator: a backslash would break every path outside Windows.
  EditorFilePath = fs::path(EditorFilePath).make_preferred().string();
}

bool LocalAssetMgr::IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the search set; a view built from the bare literal
  // would end before it.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  // Refuses the pair anywhere in the name, so "a..b" is turned down as well.
  if (name.find("..") != std::string_view::npos) return false;
  // On Windows "C:x" holds no separator and is not absolute, being relative to that drive's
  // current folder, so the last test alone would accept it.
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  return !fs::path(std::string(name)).is_absolute();
}

// The name is tested first, so a refused one creates no folder. The empty-path test must precede
// the writers' Join, which would otherwise build a path that starts at the root.
bool LocalAssetMgr::EnsureEditorFolder(std::string_view name) {
  if (!IsSafeName(name)) {
    engine::log::Error("LocalAssetMgr: refused file name '{0}': it must be a plain name inside the Editor folder",
                       name);
    return false;
  }
  if (EditorFilePath.empty()) {
    engine::log::Error("LocalAssetMgr: no Editor folder (the streaming-assets folder is not set); {0} not written",
                       name);
    return false;
  }
  std::error_code error;
  fs::create_directories(fs::path(EditorFilePath), error);
  if (error) {
    engine::log::Error("LocalAssetMgr: cannot create folder {0}: {1}", EditorFilePath, error.message());
    return false;
  }
  return true;
}

// Replaces an existing file of that name and adds a line break at the end, so info "x" comes back
// from LoadFile with one extra character.
bool LocalAssetMgr::CreateOrOpenFile(std::string_view name, std::string_view info) {
  if (!EnsureEditorFolder(name)) return false;
  const std::string file = Join(EditorFilePath, name, ".dp");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << info << '\n';
  // Closing flushes the buffer, so testing the stream only afterwards covers a failed open, write
  // or flush in one place.
  out.close();
  if (!out) {
    engine::log::Error("LocalAssetMgr: cannot write {0}", file);
    return false;
  }
  return true;
}

// The name comes without ".dp", which is appended here. When the result is false the callback has
// not been run.
bool LocalAssetMgr::LoadFile(std::string_view filePath, std::string_view name,
                             const std::function<void(std::string)>& callback) {
  const std::string file = Join(filePath, name, ".dp");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::log::Error("LocalAssetMgr: cannot read {0}", file);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    engine::log::Error("LocalAssetMgr: cannot read {0}", file);
    return false;
  }
  if (callback) callback(std::move(text));
  return true;
}

bool LocalAssetMgr::CreatPng(std::string_view name, const engine::Texture& texture) {
  if (!EnsureEditorFolder(name)) return false;
  const std::string file = Join(EditorFilePath, name, ".png");
  if (!texture.hasPixels()) {
    engine::log::Error("LocalAssetMgr: texture has no pixels; {0} not written", file);
    return false;
  }
  if (!engine::WritePng(file, texture.width(), texture.height(), texture.pixels())) {
    engine::log::Error("LocalAssetMgr: cannot write {0}", file);
    return false;
  }
  return true;
}

// Unlike CreatPng, which appends ".png", this needs the extension in the name: a texture written
// as "a" is loaded as "a.png".
bool LocalAssetMgr::LoadPng(std::string_view filePath, std::string_view name,
                            const std::function<void(std::shared_ptr<engine::Texture>)>& callback) {
  const std::string file = Join(filePath, name, "");
  auto texture = engine::Texture::LoadFile(file);  // logs a missing or undecodable file
  if (!texture) return false;
  if (callback) callback(std::move(texture));
  return true;
}

std::vector<std::string> LocalAssetMgr::GetAllDP(std::string_view path, SearchOption searchOption) {
  return Entries(path, searchOption, {".dp"});
}

std::vector<std::string> LocalAssetMgr::GetAllPng(std::string_view path, SearchOption searchOption) {
  return Entries(path, searchOption, {".png", ".jpg"});
}

}  // namespace game
