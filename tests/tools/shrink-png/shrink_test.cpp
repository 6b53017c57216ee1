// The README pictures' downscaler: each output pixel is the covered-area mean of its source
// pixels, the aspect ratio is kept, and nothing is ever scaled up.
#include "tools/shrink-png/shrink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tools {
namespace {

// A one-row image of grey levels (alpha opaque).
PixelImage Row(const std::vector<int>& greys) {
  PixelImage image{static_cast<int>(greys.size()), 1, {}};
  for (const int g : greys)
    for (const int v : {g, g, g, 255}) image.rgba.push_back(static_cast<std::uint8_t>(v));
  return image;
}

std::vector<int> Greys(const PixelImage& image) {
  std::vector<int> greys;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) greys.push_back(image.rgba[i]);
  return greys;
}

TEST(ShrinkToWidth, AveragesTheSourcePixelsEachOutputPixelCovers) {
  struct Case {
    const char* name;
    std::vector<int> source;
    int width;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"halving pairs", {0, 100, 200, 250}, 2, {50, 225}},
      // 3 → 2: each output covers one whole pixel and half of the middle one.
      {"three into two", {0, 90, 180}, 2, {30, 150}},
      {"all into one", {10, 20, 30, 40, 50}, 1, {30}},
  };
  for (const Case& c : cases) {
    const PixelImage out = ShrinkToWidth(Row(c.source), c.width);
    EXPECT_EQ(out.width, c.width) << c.name;
    EXPECT_EQ(Greys(out), c.expected) << c.name;
  }
}

TEST(ShrinkToWidth, KeepsTheAspectRatioAndAveragesRowsToo) {
  // 4 × 6, top half black and bottom half white, to 2 wide: 2 × 3, the middle row half grey.
  PixelImage tall{4, 6, {}};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x)
      for (const int v : {y < 3 ? 0 : 255, y < 3 ? 0 : 255, y < 3 ? 0 : 255, 255})
        tall.rgba.push_back(static_cast<std::uint8_t>(v));
  const PixelImage out = ShrinkToWidth(tall, 2);
  ASSERT_EQ(out.height, 3);
  EXPECT_EQ(Greys(out), (std::vector<int>{0, 0, 128, 128, 255, 255}));
  EXPECT_EQ(out.rgba[3], 255) << "alpha is averaged like the colours";
}

TEST(ShrinkToWidth, NeverScalesUpAndKeepsAtLeastOneRow) {
  const PixelImage narrow = Row({1, 2, 3});
  EXPECT_EQ(Greys(ShrinkToWidth(narrow, 360)), Greys(narrow));
  const PixelImage wide = ShrinkToWidth(Row(std::vector<int>(100, 7)), 10);
  EXPECT_EQ(wide.height, 1);
  EXPECT_EQ(Greys(wide), std::vector<int>(10, 7));
}

}  // namespace
}  // namespace tools
