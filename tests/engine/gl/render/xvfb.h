// A private X server for rendering tests: starts Xvfb on a free display (it picks the number
// and reports it through -displayfd) before the first test, points DISPLAY at it, and stops it
// after the last. Mesa's software renderer draws behind it, so pictures are the same on every
// machine. The server dies with the test process (PR_SET_PDEATHSIG) even if the test crashes.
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

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace engine::testing_support
