#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <vector>

#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "test_assets.h"

namespace engine {
namespace {

using PngFile = AssetFolder;

// Bottom row red, top row blue: in the file the top (blue) row comes first.
TEST_F(PngFile, WritesTheBottomRowLast) {
  const std::vector<std::uint8_t> bottomFirst = {255, 0, 0, 255, 255, 0, 0, 255,   // bottom
                                                 0, 0, 255, 255, 0, 0, 255, 128};  // top
  const auto file = root / "deep" / "folder" / "two.png";
  ASSERT_TRUE(engine::WritePng(file, 2, 2, bottomFirst));

  int width = 0, height = 0, channels = 0;
  unsigned char* read = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(read, nullptr);
  const std::vector<std::uint8_t> topFirst(read, read + 16);
  stbi_image_free(read);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(topFirst, (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0, 255, 128, 255, 0, 0, 255, 255, 0, 0, 255}));

  // And a texture loaded from it has the same rows as the pixels written.
  auto texture = Texture::LoadFile(file);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(texture->pixels().begin(), texture->pixels().end()), bottomFirst);
}

TEST_F(PngFile, RefusesPixelsThatDoNotFillThePicture) {
  const std::vector<std::uint8_t> threePixels(12, 255);
  EXPECT_FALSE(engine::WritePng(root / "short.png", 2, 2, threePixels));
  EXPECT_FALSE(engine::WritePng(root / "empty.png", 0, 2, threePixels));
  EXPECT_FALSE(std::filesystem::exists(root / "short.png"));
}

TEST_F(PngFile, ReportsAFileThatCannotBeWritten) {
  Write("taken", "a file, not a folder");
  EXPECT_FALSE(engine::WritePng(root / "taken" / "inside.png", 1, 1, std::vector<std::uint8_t>(4, 0)));
}

}  // namespace
}  // namespace engine
