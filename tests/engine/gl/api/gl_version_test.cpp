/*
 * Feeds ParseGlVersion the version strings that drivers report and checks whether each is read as
 * OpenGL ES and which major and minor numbers come out. The second test holds strings with no
 * usable number, where both numbers must be zero but the ES kind is still recognized.
 */
#include "engine/gl/gl_version.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine::gl {
namespace {

struct VersionCase {
  std::string_view text;
  bool es;
  int major, minor;
};

TEST(GlVersionTest, ReadsTheKindAndNumberDriversReport) {
  // The first number after any ES prefix counts: the WebGL text also contains 2.0 but gives 3.0.
  // Numbers may have several digits, as in 10.12.
  const VersionCase cases[] = {
      {"OpenGL ES 3.0 Mesa 22.3.6", true, 3, 0},
      {"OpenGL ES 3.2 NVIDIA 535.54.03", true, 3, 2},
      {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", true, 3, 0},
      {"OpenGL ES-CM 1.1 Mesa 22.3.6", true, 1, 1},
      {"3.3 (Core Profile) Mesa 22.3.6", false, 3, 3},
      {"4.6.0 NVIDIA 535.54.03", false, 4, 6},
      {"4.5 (Compatibility Profile) Mesa 23.1.0", false, 4, 5},
      {"10.12 a later driver", false, 10, 12},
  };
  for (const VersionCase& c : cases) {
    const GlVersion version = ParseGlVersion(c.text);
    EXPECT_EQ(version.es, c.es) << c.text;
    EXPECT_EQ(version.major, c.major) << c.text;
    EXPECT_EQ(version.minor, c.minor) << c.text;
  }
}

TEST(GlVersionTest, AStringWithoutANumberGivesZeroButKeepsTheKind) {
  // Both parts are needed, so "3" and "3. Mesa" give zero rather than a major version of 3.
  // Without an ES prefix the number must come first, which "Mesa 3.3" fails.
  const VersionCase cases[] = {
      {"", false, 0, 0},          {"OpenGL ES", true, 0, 0},    {"OpenGL ES-CM", true, 0, 0},
      {"Mesa 3.3", false, 0, 0},  {"3", false, 0, 0},           {"3. Mesa", false, 0, 0},
      {"OpenGL ES x.y", true, 0, 0},
  };
  for (const VersionCase& c : cases) {
    const GlVersion version = ParseGlVersion(c.text);
    // The quotes in the message keep the empty text visible when its row fails.
    EXPECT_EQ(version.es, c.es) << '"' << c.text << '"';
    EXPECT_EQ(version.major, 0) << '"' << c.text << '"';
    EXPECT_EQ(version.minor, 0) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace engine::gl
