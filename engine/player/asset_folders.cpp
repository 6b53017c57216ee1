/*
 * Builds the ordered list of asset roots by probing the disk around the executable.
 * LocateAssetFolders tries the installed layout first and reads the development list only when
 * that gives nothing, so the two are not mixed. An override goes in front of whatever was found,
 * and one that is no folder ends the search with an error even if other folders exist.
 */
#include "engine/player/asset_folders.h"

#include <fstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
  // With an error_code the check does not throw: a path that is missing or cannot be examined
  // counts as no folder.
  std::error_code error;
  return fs::is_directory(path, error);
}

std::vector<fs::path> InstalledFolders(const fs::path& executableFolder) {
  const fs::path share = (executableFolder / ".." / "share" / "longshot").lexically_normal();
  if (IsFolder(share / "scenes")) return {share};
  return {};
}

// Lines naming folders that no longer exist are dropped, so a moved build fails with the
// message below instead of loading half of its assets.
std::vector<fs::path> DevelopmentFolders(const fs::path& executableFolder) {
  std::ifstream list(executableFolder / kDevelopmentAssetList);
  std::vector<fs::path> folders;
  for (std::string line; std::getline(list, line);) {
    // A list with CRLF line ends would otherwise leave '\r' in each folder name, and no folder
    // would match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const fs::path folder(line);
    if (folder.is_absolute() && IsFolder(folder)) folders.push_back(folder);
  }
  // The first folder kept becomes the root unless there is an override, so it must hold the
  // scenes; otherwise the whole list is refused.
  if (!folders.empty() && !IsFolder(folders.front() / "scenes")) return {};
  return folders;
}

}  // namespace

AssetFolders LocateAssetFolders(const AssetSearch& search) {
  AssetFolders result;
  std::vector<fs::path> found;
  if (!search.executableFolder.empty()) {
    found = InstalledFolders(search.executableFolder);
    if (found.empty()) found = DevelopmentFolders(search.executableFolder);
  }
  if (!search.override.empty()) {
    if (!IsFolder(search.override)) {
      result.error = "no asset folder at " + search.override.string();
      return result;
    }
    result.roots.push_back(search.override);
  }
  result.roots.insert(result.roots.end(), found.begin(), found.end());
  if (!result.roots.empty()) return result;
  if (search.executableFolder.empty()) {
    result.error = "no assets found (the executable's folder is unknown); give the folder with --assets DIR";
  } else {
    const fs::path& at = search.executableFolder;
    result.error = "no assets found: expected " + (at / ".." / "share" / "longshot").lexically_normal().string() +
                   " or " + (at / kDevelopmentAssetList).string() + "; give the folder with --assets DIR";
  }
  return result;
}

}  // namespace engine
