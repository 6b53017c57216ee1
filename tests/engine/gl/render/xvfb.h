// A private X server for rendering tests: starts Xvfb on a free display (it picks the number
// and reports it through -displayfd) before the first test, points DISPLAY at it, and stops it
// after the last. Mesa's software renderer draws behind it, so pictures are the same on every
// machine. The server dies with the test process (PR_SET_PDEATHSIG) even if the test crashes.
//
// A server that does not start must fail the run, never skip it: the environment records why
// (XvfbFailure) and every fixture that needs the display asserts on it with RequireXvfb().
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>

namespace engine::testing_support {

class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  const std::string& display() const { return display_; }
  // Empty while the server runs; otherwise why it did not start.
  const std::string& failure() const { return failure_; }

 private:
  void Fail(std::string why);

  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
};

// Why the test process has no X server ("" when it has one).
const std::string& XvfbFailure();

}  // namespace engine::testing_support

// For a fixture's SetUp: fails the test at once when the display did not start.
#define REQUIRE_XVFB() \
  ASSERT_TRUE(::engine::testing_support::XvfbFailure().empty()) << ::engine::testing_support::XvfbFailure()
