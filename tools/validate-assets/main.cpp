// validate-assets: loads every scene and template under an asset folder without running
// anything, and reports unknown component types, unknown fields, wrong value types and
// dangling references with file and JSON path, then the game-content faults of
// content_rules.h (levels, level managers, ring targets, falling-target arrangements) with
// file and object path. Exits 1 if anything is wrong.
//
// Usage: validate-assets [ASSET_DIR [MORE_ROOTS...]]   (default: ./assets)
// MORE_ROOTS are further resource folders searched after ASSET_DIR (the built assets: generated
// textures, sounds and fonts), so references to generated files resolve.
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "game/registration/registration.h"
#include "tools/validate-assets/content_rules.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> JsonFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path("assets");
  if (!fs::is_directory(root)) {
    std::fprintf(stderr, "validate-assets: %s is not a folder\n", root.string().c_str());
    return 2;
  }
  engine::log::SetConsoleEnabled(false);
  engine::Resources::SetRoot(root);
  for (int i = 2; i < argc; ++i) engine::Resources::AddRoot(argv[i]);
  game::RegisterAllComponents();

  std::size_t files = 0, failed = 0;
  for (const fs::path& file : JsonFiles(root / "templates")) {
    ++files;
    std::string path = fs::relative(file, root / "templates").replace_extension().generic_string();
    std::vector<std::string> errors;
    const engine::SceneObject* templateRoot = engine::TemplateLibrary::Get(path, errors);
    if (!templateRoot) {
      if (errors.empty()) errors.push_back(file.string() + ": not loaded");
    } else {
      errors = validate_assets::CheckContent(*templateRoot, file.string());
    }
    if (!errors.empty()) {
      ++failed;
      for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    }
  }
  for (const fs::path& file : JsonFiles(root / "scenes")) {
    ++files;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::ObjectTree tree;  // not live: nothing runs
    std::vector<std::string> errors;
    if (engine::SceneBuilder::BuildDocument(text.str(), file.string(), engine::DocumentKind::Scene, tree, errors)) {
      for (const auto& sceneRoot : tree.roots) {
        std::vector<std::string> faults = validate_assets::CheckContent(*sceneRoot, file.string());
        errors.insert(errors.end(), faults.begin(), faults.end());
      }
    }
    if (!errors.empty()) {
      ++failed;
      for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    }
  }
  std::printf("validate-assets: %zu files, %zu with errors\n", files, failed);
  return failed == 0 ? 0 : 1;
}
