/*
 * Writes log lines and checks what listeners receive, mostly through LogCapture, which collects
 * lines from its construction to its destruction. The tests cover levels, run-time formatting,
 * format strings that cannot be used, nested captures and sinks added by hand. The fixture
 * switches the console off around each test.
 */
#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetConsoleEnabled(false); }
  // The switch outlives the test object, so it has to be put back for tests that run later in the
  // process.
  void TearDown() override { log::SetConsoleEnabled(true); }
};

TEST_F(LogTest, LevelsAreKept) {
  LogCapture capture;
  log::Info("one");
  log::Warning("two");
  log::Error("three");
  log::Error("four");
  const auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].level, LogLevel::Info);
  EXPECT_EQ(entries[1].level, LogLevel::Warning);
  EXPECT_EQ(entries[2].text, "three");
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  // The text matches on a part, "tw" in "two", but the level has to match as well.
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "tw"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "two"));
}

TEST_F(LogTest, NumberedPlaceholdersFormatAtRunTime) {
  LogCapture capture;
  // The format is an ordinary string not known at compile time. Argument 0 is 100 and argument 1
  // is "half", which is used twice.
  const std::string fromData = "{1} of {0} coins, {1} again";
  log::Info(fromData, 100, "half");
  log::Info("{} and {:.2f}", 3, 1.5);
  const auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "half of 100 coins, half again");
  EXPECT_EQ(entries[1].text, "3 and 1.50");
}

TEST_F(LogTest, BadFormatStringIsWrittenRawWithoutThrowing) {
  LogCapture capture;
  // In turn: a second argument that was not passed, an unclosed brace, an unknown format type and
  // a lone closing brace.
  for (const char* bad : {"{0} {1}", "unclosed {", "{0:q}", "}"}) {
    EXPECT_NO_THROW(log::Warning(bad, 1)) << bad;
    EXPECT_TRUE(capture.Contains(std::string(bad) + " [bad log format]")) << bad;
  }
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
}

TEST_F(LogTest, TextWithoutArgumentsIsStillFormatted) {
  LogCapture capture;
  // Doubled braces become single even with no arguments, so literal braces in a message have to be
  // doubled.
  log::Info("braces {{kept}}");
  EXPECT_EQ(capture.Entries().at(0).text, "braces {kept}");
}

TEST_F(LogTest, CapturesNestAndSeeOnlyTheirLifetime) {
  LogCapture outer;
  log::Info("before");
  {
    LogCapture inner;
    log::Info("during");
    EXPECT_FALSE(inner.Contains("before"));
    EXPECT_TRUE(inner.Contains("during"));
  }
  log::Info("after");
  const auto entries = outer.Entries();
  // The outer capture also holds "during": an inner capture does not take lines away from it.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].text, "after");
  outer.Clear();
  EXPECT_TRUE(outer.Entries().empty());
}

struct SinkLog {
  std::vector<std::string> lines;
};

TEST_F(LogTest, ExtraSinksReceiveLinesUntilRemoved) {
  SinkLog sinkLog;
  // The lambda captures nothing and gets its state through the context pointer, so sinkLog must
  // live until the sink is removed. It stores each line as its own string.
  const int id = log::AddSink(
      [](void* context, LogLevel, std::string_view text) { static_cast<SinkLog*>(context)->lines.emplace_back(text); },
      &sinkLog);
  log::Info("to the sink {0}", 1);
  log::RemoveSink(id);
  log::Info("not to the sink");
  EXPECT_THAT(sinkLog.lines, ::testing::ElementsAre("to the sink 1"));
}

}  // namespace
}  // namespace engine
