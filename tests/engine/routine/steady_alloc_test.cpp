// Waiting routines must not touch the heap frame after frame.
#include "routine_fixture.h"
#include "tests/support/alloc_counter.h"

#include <fmt/format.h>

using namespace engine;
using namespace routine_test;

namespace {

// Keeps four kinds of waiting routine and a follower of another routine alive on 100 hosts, and
// checks that stepping the world makes no heap allocation once they have settled.
Routine Ticker(int& ticks) {
  for (;;) {
    co_await NextFrame{};
    ++ticks;
  }
}

Routine Sleeper(bool real) {
  for (;;) {
    if (real) co_await WaitRealSeconds{0.05f};
    else co_await WaitSeconds{0.05f};
  }
}

Routine Watcher(const int& ticks) {
  for (;;) {
    co_await WaitUntil{[&] { return ticks % 7 == 0; }};
    co_await NextFrame{};  // a condition that holds does not suspend
  }
}

Routine Follower(RoutineHandle other) { co_await other; }

TEST_F(RoutineTest, SteadyFramesOfWaitingRoutinesMakeNoHeapAllocation) {
  int ticks = 0;
  for (int i = 0; i < 100; ++i) {
    Host* host = MakeHost(fmt::format("h{0}", i));
    RoutineHandle ticker = host->StartRoutine(Ticker(ticks), "tick");
    host->StartRoutine(Sleeper(false));
    host->StartRoutine(Sleeper(true));
    host->StartRoutine(Watcher(ticks));
    host->StartRoutine(Follower(ticker));
  }
  // Warm-up frames, kept outside the counted scope, so that one-time growth is not measured.
  Steps(3, 0.016f);
  engine::test::AllocationScope scope;
  Steps(120, 0.016f);
  EXPECT_EQ(scope.count(), 0u);
  // 100 tickers times 3 + 120 frames, which proves that the routines really ran.
  EXPECT_EQ(ticks, 100 * 123);
}

}  // namespace
