/*
 * Reads JSON asset files and turns file paths into resource paths, reporting bad files through the
 * caller's error list rather than by exceptions.
 */
#include "engine/render/asset_json.h"

#include "engine/core/whole_file.h"
#include "engine/scene/resources.h"

namespace engine::render_detail {

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    errors.push_back(file.string() + ": cannot read the file");
    return std::nullopt;
  }
  // With exceptions off, a syntax error gives a discarded value, which is tested next.
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    errors.push_back(file.string() + ": malformed JSON");
    return std::nullopt;
  }
  return j;
}

std::string ResourcePathOf(const std::filesystem::path& fileWithoutExtension) {
  for (const auto& root : Resources::Roots()) {
    // Under root /a, /a/UI/Button gives "UI/Button"; a file outside the root gives a path starting
    // with ".." and the next root is tried. Outside them all, the bare file name is used.
    auto relative = fileWithoutExtension.lexically_relative(root);
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
  }
  return fileWithoutExtension.filename().generic_string();
}

}  // namespace engine::render_detail
