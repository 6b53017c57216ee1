/*
 * Checks which command lines the option parser refuses and which it keeps. Each refused case
 * passes its arguments to ParseOptions and compares the whole error text, so rewording a message
 * breaks its case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player/options.h"

namespace engine {
namespace {

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::string error;
};

class RefusedOptions : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptions, AreReportedNotIgnored) {
  const ParseResult parsed = ParseOptions(GetParam().args);
  EXPECT_EQ(parsed.error, GetParam().error);
}

// The conflict between --headless and --screenshot is tried in both orders, since it must not
// depend on which comes first. Case names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedOptions,
    testing::Values(
        RefusedCase{"ScreenshotWhenHeadless", {"--headless", "--screenshot", "a.png"},
                    "--screenshot needs a window: it cannot be used with --headless"},
        RefusedCase{"HeadlessAfterScreenshot", {"--screenshot", "a.png", "--frames", "3", "--headless"},
                    "--screenshot needs a window: it cannot be used with --headless"},
        RefusedCase{"UnknownOption", {"--fast"}, "unknown option '--fast' (try --help)"},
        RefusedCase{"MissingValue", {"--screenshot"}, "--screenshot needs a value"},
        RefusedCase{"NegativeFrames", {"--frames", "-1"}, "--frames needs a whole number of frames, not '-1'"}),
    [](const testing::TestParamInfo<RefusedCase>& test) { return std::string(test.param.name); });

// The counterpart of the refused pair: without --headless the same option passes, and "60" arrives
// as a number.
TEST(Options, AScreenshotWithAWindowIsKept) {
  const ParseResult parsed = ParseOptions({"--frames", "60", "--screenshot", "start.png"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.options.headless);
  EXPECT_EQ(parsed.options.screenshot, "start.png");
  EXPECT_EQ(parsed.options.frames, 60);
}

}  // namespace
}  // namespace engine
