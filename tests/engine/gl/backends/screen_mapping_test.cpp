#include <gtest/gtest.h>

#include "engine/platform/screen_mapping.h"

namespace engine::platform {
namespace {

struct MappingCase {
  const char* name;
  glm::ivec2 window, drawable, logical;
  glm::vec2 point;      // window points, origin top-left
  glm::vec2 expected;   // screen pixels, origin bottom-left
  float tolerance = 0.01f;
};

class MappingTable : public testing::TestWithParam<MappingCase> {};

TEST_P(MappingTable, MapsWindowPointsToScreenPixels) {
  const MappingCase& c = GetParam();
  ScreenMapping mapping(c.window, c.drawable, c.logical);
  const glm::vec2 got = mapping.FromWindowPoint(c.point);
  EXPECT_NEAR(got.x, c.expected.x, c.tolerance);
  EXPECT_NEAR(got.y, c.expected.y, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MappingTable,
    testing::Values(
        MappingCase{"TopLeftIsTheTopRow", {540, 960}, {540, 960}, {0, 0}, {0, 0}, {0, 959}},
        MappingCase{"BottomRightIsRowZero", {540, 960}, {540, 960}, {0, 0}, {539, 959}, {539, 0}},
        // High DPI: two pixels per point.
        MappingCase{"HighDpiDoublesPoints", {540, 960}, {1080, 1920}, {0, 0}, {100, 200}, {200, 1519}},
        // A 1080×2220 screen fitted into a 1080×1920 drawable: 0.8649 scale, bars of 73 pixels
        // left and right; the drawable's centre is the screen's centre (pixel indices, so the
        // middle of 1080 pixels is 539.5).
        MappingCase{"FittedScreenCentre", {1080, 1920}, {1080, 1920}, {1080, 2220}, {539.5f, 959.5f}, {539.5f, 1109.5f}},
        // The first pixel of the content is the first pixel of the screen (within the rounding
        // of the content's width to whole pixels).
        MappingCase{"FittedScreenLeftEdge", {1080, 1920}, {1080, 1920}, {1080, 2220}, {73, 959.5f}, {0, 1109.5f}, 0.1f},
        // A point in the bar lies outside the screen.
        MappingCase{"FittedScreenBar", {1080, 1920}, {1080, 1920}, {1080, 2220}, {10, 959.5f}, {-72.8f, 1109.5f}, 0.2f}),
    [](const testing::TestParamInfo<MappingCase>& param) { return param.param.name; });

TEST(ScreenMapping, FittedScreenKeepsItsAspectAndCentres) {
  ScreenMapping mapping({1080, 1920}, {1080, 1920}, {1080, 2220});
  EXPECT_TRUE(mapping.scaled());
  EXPECT_EQ(mapping.screenPixels(), glm::ivec2(1080, 2220));
  const PixelRect content = mapping.contentRect();
  EXPECT_EQ(content.height, 1920);
  EXPECT_EQ(content.width, 934);   // 1080 × 1920 / 2220, rounded
  EXPECT_EQ(content.x, 73);
  EXPECT_EQ(content.y, 0);
}

TEST(ScreenMapping, UnscaledScreenIsTheDrawable) {
  ScreenMapping mapping({540, 960}, {1080, 1920});
  EXPECT_FALSE(mapping.scaled());
  EXPECT_EQ(mapping.screenPixels(), glm::ivec2(1080, 1920));
  EXPECT_EQ(mapping.contentRect(), (PixelRect{0, 0, 1080, 1920}));
}

TEST(ScreenMapping, TouchesAreNormalisedToTheWindow) {
  ScreenMapping mapping({540, 960}, {1080, 1920});
  const glm::vec2 centre = mapping.FromNormalisedTouch({0.5f, 0.5f});
  EXPECT_NEAR(centre.x, 540.0f, 0.01f);
  EXPECT_NEAR(centre.y, 959.0f, 0.01f);
}

}  // namespace
}  // namespace engine::platform
