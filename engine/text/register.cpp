/*
 * Builds a Font from a resource path: the face list starts with the requested file and goes on
 * with the fallback faces found in the resource roots.
 */
#include "engine/text/register.h"

#include "engine/text/font.h"

#include <system_error>

namespace engine {
namespace {

std::filesystem::path FindFace(const std::filesystem::path& withoutExtension) {
  return Resources::FindFile(withoutExtension, {".ttf", ".otf", ".ttc"});
}

std::shared_ptr<Asset> LoadFont(const std::filesystem::path& withoutExtension) {
  std::filesystem::path file = FindFace(withoutExtension);
  if (file.empty()) return nullptr;
  std::vector<std::filesystem::path> faces{file};
  std::error_code ec;
  for (const std::string& fallback : Font::FallbackFonts()) {
    for (const auto& root : Resources::Roots()) {
      std::filesystem::path face = FindFace(root / fallback);
      if (face.empty()) continue;
      bool known = false;
      // Compares the files themselves, not their path strings, so a fallback that is also the
      // requested font is listed once.
      for (const auto& f : faces) known = known || std::filesystem::equivalent(f, face, ec);
      if (!known) faces.push_back(face);
      // The first root holding the fallback settles it, even if that face was already listed.
      break;
    }
  }
  return Font::FromFiles(std::move(faces));
}

}  // namespace

void RegisterTextAssets() { Resources::RegisterLoader<Font>(&LoadFont); }

}  // namespace engine
