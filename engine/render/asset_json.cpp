#include "engine/render/asset_json.h"

#include "engine/scene/resources.h"

#include <fstream>
#include <sstream>

namespace engine::render_detail {

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.string() + ": cannot read the file");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Json j = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    errors.push_back(file.string() + ": malformed JSON");
    return std::nullopt;
  }
  return j;
}

std::string ResourcePathOf(const std::filesystem::path& fileWithoutExtension) {
  for (const auto& root : Resources::Roots()) {
    auto relative = fileWithoutExtension.lexically_relative(root);
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
  }
  return fileWithoutExtension.filename().generic_string();
}

}  // namespace engine::render_detail
