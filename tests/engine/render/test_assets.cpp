/*
 * Gives each test a temporary folder with a random name and points Resources at it, so loads find
 * the files the test wrote. SetUp remembers the earlier roots before replacing them, and TearDown
 * puts them back before deleting the folder. The write helpers create parent folders as needed,
 * and the single-colour picture goes through the same path as one made of given pixels.
 */
#include "test_assets.h"

#include <stb_image_write.h>

#include <fstream>
#include <random>

namespace engine {

void AssetFolder::SetUp() {
  previousRoots_ = Resources::Roots();
  std::random_device device;
  root = std::filesystem::temp_directory_path() / ("longshot-render-test-" + std::to_string(device()));
  std::filesystem::create_directories(root);
  Resources::SetRoot(root);
  RegisterRenderAssets();
}

void AssetFolder::TearDown() {
  Resources::SetRoot(previousRoots_.front());
  // Starts at 1 because SetRoot has already put the first root back; the order of the roots is
  // kept.
  for (std::size_t i = 1; i < previousRoots_.size(); ++i) Resources::AddRoot(previousRoots_[i]);
  // With an error code a failed removal does not throw, so leftover files do not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void AssetFolder::Write(const std::string& relative, const std::string& text) {
  auto file = root / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

void AssetFolder::WritePng(const std::string& relative, int width, int height, std::array<std::uint8_t, 4> rgba) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
  WritePngPixels(relative, width, height, pixels);
}

void AssetFolder::WritePngPixels(const std::string& relative, int width, int height,
                                 const std::vector<std::uint8_t>& pixels) {
  auto file = root / relative;
  std::filesystem::create_directories(file.parent_path());
  // The last argument is the length of a row in bytes, four per pixel. A failed assertion leaves
  // this helper only, and the calling test carries on.
  ASSERT_NE(stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4), 0);
}

}  // namespace engine
