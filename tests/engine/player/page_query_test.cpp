/*
 * Checks that a web page's query string turns into the arguments a command line would have. Each
 * row goes through ArgumentsFromQuery with the two name lists below, and either the exact argument
 * list or a fragment of the error must match.
 */
#include "engine/player/page_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A flag becomes a bare argument for 1, true or no value, and disappears for 0 or false.
const std::vector<std::string> kFlags = {"autoplay"};
// A name in neither list is refused, as data-dir and headless show. Values are decoded first:
// 0%2F3 becomes 0/3.
const std::vector<std::string> kValued = {"level", "steadiness", "seed", "scene"};

struct QueryCase {
  std::string query;
  std::vector<std::string> args;   // expected when error is empty
  std::string error;               // a part of the expected error
};

TEST(PageQuery, MapsTheAddressOntoCommandLineArguments) {
  const QueryCase cases[] = {
      {"", {}, ""},
      {"?", {}, ""},
      {"?autoplay=1&level=0/2&steadiness=0.8",
       {"--autoplay", "--level", "0/2", "--steadiness", "0.8"}, ""},
      {"autoplay=true&seed=7", {"--autoplay", "--seed", "7"}, ""},
      {"?autoplay", {"--autoplay"}, ""},
      {"?autoplay=0&autoplay=false&level=1/1", {"--level", "1/1"}, ""},
      {"?level=0%2F3&&scene=Scene01&", {"--level", "0/3", "--scene", "Scene01"}, ""},
      {"?scene=My+Scene%21", {"--scene", "My Scene!"}, ""},
      // Errors: nothing is taken, and the error names what is wrong.
      {"?autoplay=1&data-dir=/tmp", {}, "'data-dir'"},
      {"?headless=1", {}, "'headless'"},
      {"?autoplay=yes", {}, "autoplay=yes"},
      {"?level", {}, "level without a value"},
      {"?level=", {}, "level without a value"},
      {"?level=0%2", {}, "broken escape"},
      {"?level=%zz", {}, "broken escape"},
  };
  for (const QueryCase& c : cases) {
    // Adds the query to any failure message, since all rows share the same checks.
    SCOPED_TRACE(c.query);
    const QueryArguments result = ArgumentsFromQuery(c.query, kFlags, kValued);
    if (c.error.empty()) {
      EXPECT_EQ(result.error, "");
      EXPECT_EQ(result.args, c.args);
    } else {
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
      EXPECT_TRUE(result.args.empty());
    }
  }
}

}  // namespace
}  // namespace engine
