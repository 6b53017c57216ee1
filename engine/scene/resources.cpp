/*
 * Turns an asset type and a relative path into a shared asset. LoadAny tries the cache, checks the
 * path, then runs the type's loader against each root in order until one returns an asset. Roots,
 * loaders and cache are function-local statics, built on first use.
 */
#include "engine/scene/resources.h"

#include "engine/core/whole_file.h"


namespace engine {
namespace {

std::vector<std::filesystem::path>& RootPaths() {
  static std::vector<std::filesystem::path> roots{"assets"};
  return roots;
}

std::shared_ptr<Asset> LoadText(const std::filesystem::path& base) {
  auto file = Resources::FindFile(base, {".txt", ".json", ".csv", ".tsv", ".bytes"});
  if (file.empty()) return nullptr;
  auto asset = std::make_shared<TextAsset>();
  if (!ReadWholeFile(file, asset->text)) return nullptr;
  return asset;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
  // Replaces the whole list, so roots added earlier are lost: call this before AddRoot. The list
  // keeps at least one entry, which Root() relies on.
  RootPaths() = {std::move(root)};
  ClearCache();
}

void Resources::AddRoot(std::filesystem::path root) {
  RootPaths().push_back(std::move(root));
  ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPaths().front(); }
const std::vector<std::filesystem::path>& Resources::Roots() { return RootPaths(); }

std::map<std::type_index, Resources::Loader>& Resources::Loaders() {
  static std::map<std::type_index, Loader> loaders = [] {
    std::map<std::type_index, Loader> builtIn;
    builtIn[std::type_index(typeid(TextAsset))] = &LoadText;
    return builtIn;
  }();
  return loaders;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& Resources::Cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
  return cache;
}

void Resources::ClearCache() { Cache().clear(); }

std::filesystem::path Resources::FindFile(const std::filesystem::path& withoutExtension,
                                          std::initializer_list<std::string_view> extensions) {
  std::error_code ec;
  for (std::string_view ext : extensions) {
    std::filesystem::path candidate = withoutExtension;
    // Appends to the name as text, so "v1.2" with ".txt" becomes "v1.2.txt"; replace_extension
    // would drop the ".2".
    candidate += std::string(ext);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

namespace {

// Paths are data: keep them inside the asset root.
bool SafeRelative(std::string_view path) {
  // A leading slash is refused because joining an absolute path to a root discards the root.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Compares whole segments: "a/../b" is refused, while "a..b" passes.
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

std::shared_ptr<Asset> Resources::LoadAny(std::type_index type, std::string_view path) {
  auto key = std::make_pair(type, std::string(path));
  auto& cache = Cache();
  // The cache is read before the path check, so an asset stored through Provide is found under any
  // name, even without a loader for its type.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (!SafeRelative(path)) return nullptr;
  auto& loaders = Loaders();
  auto loader = loaders.find(type);
  if (loader == loaders.end()) return nullptr;
  std::shared_ptr<Asset> asset;
  for (const auto& root : RootPaths()) {
    asset = loader->second(root / std::string(path));
    if (asset) break;
  }
  // Failures are not cached, so a file that appears later is found by the next call.
  if (!asset) return nullptr;
  asset->path = std::string(path);
  std::size_t slash = asset->path.rfind('/');
  // "Sound/click" gives the name "click"; a path without a slash is its own name.
  asset->name = slash == std::string::npos ? asset->path : asset->path.substr(slash + 1);
  cache[key] = asset;
  return asset;
}

}  // namespace engine
