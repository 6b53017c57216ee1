// Where the game's assets are: the one rule for every way the game is started.
//
//   1. --assets DIR comes first: scenes and templates are read from DIR; resources DIR lacks
//      are still looked up in the folders found below, in order.
//   2. An installed game: <executable folder>/../share/longshot (it holds "scenes").
//   3. A development build: the folders listed in <executable folder>/asset-folders.txt, one
//      absolute path per line, which the build writes beside the executable (source assets
//      first, then the assets generated at build time). Never installed.
//
// The result is the list for Resources::SetRoot / AddRoot, the first entry being the root.
// Reads the file system only; no global state.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

inline constexpr const char* kDevelopmentAssetList = "asset-folders.txt";

struct AssetSearch {
  std::filesystem::path override;           // --assets DIR; empty when not given
  std::filesystem::path executableFolder;   // the running executable's folder; empty if unknown
};

struct AssetFolders {
  std::vector<std::filesystem::path> roots;   // empty when nothing was found (see error)
  std::string error;                          // why there are no roots; empty on success
};

AssetFolders LocateAssetFolders(const AssetSearch& search);

}  // namespace engine
