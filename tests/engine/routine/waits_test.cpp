// What each awaitable waits for, on which clock, and in which frame the routine carries on.
#include "routine_fixture.h"

#include <cmath>
#include <limits>
#include <string>

using namespace engine;
using namespace routine_test;

namespace {

// Checks for each awaitable the exact frame in which a routine continues. The bodies write the
// world's frame count to a variable of the test after the wait, and the test steps the world and
// compares. The count is 0 before the first step, so a resume at 0 means that the wait did not
// suspend, and -1 can stand for no resume. The later tests cover waiting on handles and nested
// routines, where start order decides whether the end is seen in the same frame or the next.
constexpr std::int64_t kNever = -1;

Routine RecordFrameAfter(World& world, float seconds, bool real, std::int64_t* resumedAt) {
  if (real) co_await WaitRealSeconds{seconds};
  else co_await WaitSeconds{seconds};
  *resumedAt = world.clock().frameCount();
}

struct ScaleCase {
  const char* label;
  float seconds;
  float dt;
  float scale;            // from the start
  // Compared with a loop counter that starts at 1, so 0 matches no frame.
  int changeAfterFrame;   // 0: no change
  float laterScale;       // set after that frame (applies from the next one)
  std::int64_t expectedFrame;
};

class GameSeconds : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

// Steps until the routine reports back, with a limit of 40 frames so that the paused case ends
// too. A changed scale is set after the step and therefore counts from the next frame.
TEST_P(GameSeconds, ResumeInTheFirstFrameWhoseScaledTimeReachesTheDeadline) {
  const ScaleCase& c = GetParam();
  world.clock().SetTimeScale(c.scale);
  std::int64_t resumedAt = kNever;
  RoutineHandle h = MakeHost()->StartRoutine(RecordFrameAfter(world, c.seconds, false, &resumedAt));
  for (int f = 1; f <= 40 && resumedAt == kNever; ++f) {
    world.Step(c.dt);
    if (f == c.changeAfterFrame) world.clock().SetTimeScale(c.laterScale);
  }
  EXPECT_EQ(resumedAt, c.expectedFrame);
  EXPECT_EQ(h.running(), c.expectedFrame == kNever);
}

// With slowed_midway, two frames of 0.25 give 0.5 seconds, then four of 0.125 give the rest: frame
// 6. With paused_then_resumed, four frames add nothing and four add 0.25 each: frame 8. In
// bullet_time each frame adds 0.25 * 0.03 = 0.0075, and four reach 0.03. The capped case needs two
// frames although a single uncapped second would cover its half second.
INSTANTIATE_TEST_SUITE_P(
    Routine, GameSeconds,
    ::testing::Values(ScaleCase{"normal", 1.0f, 0.25f, 1.0f, 0, 0, 4},
                      ScaleCase{"double_speed", 1.0f, 0.25f, 2.0f, 0, 0, 2},
                      ScaleCase{"half_speed", 1.0f, 0.25f, 0.5f, 0, 0, 8},
                      ScaleCase{"paused_never_ends", 1.0f, 0.25f, 0.0f, 0, 0, kNever},
                      ScaleCase{"slowed_midway", 1.0f, 0.25f, 1.0f, 2, 0.5f, 6},
                      ScaleCase{"paused_then_resumed", 1.0f, 0.25f, 0.0f, 4, 1.0f, 8},
                      ScaleCase{"bullet_time", 0.03f, 0.25f, 0.03f, 0, 0, 4},
                      ScaleCase{"long_frames_are_capped", 0.5f, 1.0f, 1.0f, 0, 0, 2},
                      ScaleCase{"zero_waits_one_frame", 0.0f, 0.25f, 1.0f, 0, 0, 1},
                      ScaleCase{"zero_waits_one_frame_even_paused", 0.0f, 0.25f, 0.0f, 0, 0, 1},
                      ScaleCase{"negative_waits_one_frame", -3.0f, 0.25f, 1.0f, 0, 0, 1}),
    [](const ::testing::TestParamInfo<ScaleCase>& p) { return std::string(p.param.label); });

class RealSeconds : public RoutineTest, public ::testing::WithParamInterface<float> {};

// Four steps of 0.25 seconds make the full second at any scale, including 0. After three steps
// only 0.75 seconds have passed.
TEST_P(RealSeconds, IgnoreTheTimeScale) {
  world.clock().SetTimeScale(GetParam());
  std::int64_t resumedAt = kNever;
  MakeHost()->StartRoutine(RecordFrameAfter(world, 1.0f, true, &resumedAt));
  Steps(3);
  EXPECT_EQ(resumedAt, kNever);
  Steps(1);
  EXPECT_EQ(resumedAt, 4);
}

INSTANTIATE_TEST_SUITE_P(Routine, RealSeconds, ::testing::Values(0.0f, 0.03f, 1.0f, 4.0f),
                         [](const ::testing::TestParamInfo<float>& p) {
                           // A test name cannot contain a dot, so a scale of 0.03 is written as
                           // 30ms.
                           return std::to_string(static_cast<int>(std::lround(p.param * 1000))) + "ms";
                         });

TEST_F(RoutineTest, RealSecondsCountWholeLongFramesUncapped) {
  std::int64_t resumedAt = kNever;
  MakeHost()->StartRoutine(RecordFrameAfter(world, 2.0f, true, &resumedAt));
  // The single real step of 2.5 seconds covers the wait of 2, so the routine continues in frame 1.
  world.Step(2.5f);  // the game clock only advances by the maximum frame time here
  EXPECT_EQ(resumedAt, 1);
}

TEST_F(RoutineTest, NextFrameStartedInUpdateWaitsForTheNextFrameNotThisFramesRoutineStep) {
  Host* host = MakeHost();
  Trace trace;
  // The lambda captures nothing on purpose: captures of a coroutine lambda stay in the closure
  // object, while parameters are kept in the coroutine frame.
  auto body = [](Trace& t, World& w) -> Routine {
    t.push_back("first " + std::to_string(w.clock().frameCount()));
    co_await NextFrame{};
    t.push_back("second " + std::to_string(w.clock().frameCount()));
    // A wait of zero seconds still gives up the rest of the frame, hence "third 3" and not "third
    // 2".
    co_await WaitSeconds{0};
    t.push_back("third " + std::to_string(w.clock().frameCount()));
  };
  host->onUpdate = [&] {
    // Update comes before the routine step, so a NextFrame that merely waited for the next routine
    // step would resume in frame 1 already.
    if (world.clock().frameCount() == 1) host->StartRoutine(body(trace, world));
  };
  Steps(4);
  EXPECT_EQ(trace, (Trace{"first 1", "second 2", "third 3"}));
}

// ---- conditions

Routine WaitForFlag(const bool& flag, int& tests, bool useWhile, std::int64_t& resumedAt, World& world) {
  // Both branches wait for the flag to become true and count their tests. WaitWhile gets the
  // negated condition, so one set of expectations fits both.
  if (useWhile) {
    co_await WaitWhile{[&] {
      ++tests;
      return !flag;
    }};
  } else {
    co_await WaitUntil{[&] {
      ++tests;
      return flag;
    }};
  }
  resumedAt = world.clock().frameCount();
}

class Conditions : public RoutineTest, public ::testing::WithParamInterface<bool> {};

// The condition is tested once when the wait begins and once in each frame: 1 after the start, 3
// after two frames, 4 in frame 3 when it holds. The last two steps show that testing then stops.
TEST_P(Conditions, AreTestedOncePerFrameAndResumeInTheFrameTheyHold) {
  bool flag = false;
  int tests = 0;
  std::int64_t resumedAt = kNever;
  Host* host = MakeHost();
  host->onUpdate = [&] {
    if (world.clock().frameCount() == 3) flag = true;
  };
  RoutineHandle h = host->StartRoutine(WaitForFlag(flag, tests, GetParam(), resumedAt, world));
  EXPECT_EQ(tests, 1);
  Steps(2);
  EXPECT_EQ(tests, 3);
  EXPECT_TRUE(h.running());
  Steps(1);  // set in Update, seen in the routine step of the same frame
  EXPECT_EQ(resumedAt, 3);
  EXPECT_FALSE(h.running());
  Steps(2);
  EXPECT_EQ(tests, 4);
}

// The test made at the start succeeds, so the routine runs to its end inside StartRoutine, at
// frame count 0.
TEST_P(Conditions, ThatAlreadyHoldDoNotSuspend) {
  bool flag = true;
  int tests = 0;
  std::int64_t resumedAt = kNever;
  RoutineHandle h = MakeHost()->StartRoutine(WaitForFlag(flag, tests, GetParam(), resumedAt, world));
  EXPECT_EQ(resumedAt, 0);
  EXPECT_FALSE(h.running());
}

INSTANTIATE_TEST_SUITE_P(Routine, Conditions, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "WaitWhile" : "WaitUntil"; });

// ---- waiting for another routine

Routine Frames(int n) {
  // Ends in the nth frame after it was started; with n = 0 it ends during StartRoutine.
  for (int i = 0; i < n; ++i) co_await NextFrame{};
}

// Takes the handle by value, so the frame keeps its own copy while it waits.
Routine AwaitHandle(RoutineHandle other, World& world, std::int64_t& resumedAt) {
  co_await other;
  resumedAt = world.clock().frameCount();
}

// The worker comes first in start order and ends in frame 2 before the waiter is looked at, so
// both finish in that frame.
TEST_F(RoutineTest, WaitingForARoutineStartedEarlierResumesInTheFrameItEnds) {
  Host* host = MakeHost();
  std::int64_t resumedAt = kNever;
  RoutineHandle worker = host->StartRoutine(Frames(2));
  host->StartRoutine(AwaitHandle(worker, world, resumedAt));
  Steps(1);
  EXPECT_EQ(resumedAt, kNever);
  Steps(1);
  EXPECT_FALSE(worker.running());
  EXPECT_EQ(resumedAt, 2);
}

TEST_F(RoutineTest, WaitingForARoutineStartedLaterResumesTheFrameAfterItEnds) {
  Host* host = MakeHost();
  Host* other = MakeHost("other");
  std::int64_t resumedAt = kNever;
  RoutineHandle worker;
  // The waiter starts before the worker exists, so it gets the address of the handle and not its
  // value.
  RoutineHandle* slot = &worker;
  // The waiter comes first in the order; it can only see the worker's end one frame late.
  auto waiter = [](RoutineHandle* s, World& w, std::int64_t& at) -> Routine {
    // Delays reading the handle until frame 1, after the test has stored the worker in it.
    co_await NextFrame{};
    co_await *s;
    at = w.clock().frameCount();
  };
  host->StartRoutine(waiter(slot, world, resumedAt));
  worker = other->StartRoutine(Frames(3));
  // The worker ends in frame 3, but the waiter had its turn earlier in that frame and still saw it
  // running.
  Steps(3);
  EXPECT_FALSE(worker.running());
  EXPECT_EQ(resumedAt, kNever);
  Steps(1);
  EXPECT_EQ(resumedAt, 4);
}

TEST_F(RoutineTest, WaitingForAStoppedEndedOrEmptyRoutine) {
  Host* host = MakeHost();
  std::int64_t stoppedAt = kNever;
  std::int64_t endedAt = kNever;
  std::int64_t emptyAt = kNever;
  // Far too long to end by itself here, so a resume in frame 3 can only come from the stop after
  // frame 2.
  RoutineHandle longOne = host->StartRoutine(Frames(100), "long");
  RoutineHandle ended = host->StartRoutine(Frames(0));
  host->StartRoutine(AwaitHandle(longOne, world, stoppedAt));
  host->StartRoutine(AwaitHandle(ended, world, endedAt));
  host->StartRoutine(AwaitHandle(RoutineHandle{}, world, emptyAt));
  EXPECT_EQ(endedAt, 0);  // already over: no suspension
  EXPECT_EQ(emptyAt, 0);
  Steps(2);
  host->StopRoutine(longOne);
  Steps(1);
  EXPECT_EQ(stoppedAt, 3);
}

// ---- nested routines

Routine Inner(Trace& t, int& guards) {
  Guard g(&guards);
  t.push_back("inner.1");
  co_await NextFrame{};
  t.push_back("inner.2");
  co_await NextFrame{};
  t.push_back("inner.3");
}

Routine Outer(Trace& t, int& guards) {
  Guard g(&guards);
  t.push_back("outer.1");
  co_await Inner(t, guards);
  t.push_back("outer.2");
  co_await NextFrame{};
  t.push_back("outer.3");
}

// The inner routine's last part and the outer one's continuation share frame 2: inner.3 and
// outer.2 appear in the same step, with no frame lost between them.
TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheOuterOneCarriesOnInTheFrameItEnds) {
  Trace t;
  RoutineHandle h = MakeHost()->StartRoutine(Outer(t, guards), "outer");
  EXPECT_EQ(t, (Trace{"outer.1", "inner.1"}));
  Steps(1);
  EXPECT_EQ(t, (Trace{"outer.1", "inner.1", "inner.2"}));
  Steps(1);
  EXPECT_EQ(t, (Trace{"outer.1", "inner.1", "inner.2", "inner.3", "outer.2"}));
  EXPECT_EQ(guards, 1);  // the inner frame is gone once it ended
  Steps(1);
  EXPECT_EQ(t.back(), "outer.3");
  EXPECT_EQ(guards, 2);
  EXPECT_FALSE(h.running());
}

// Stops the outer routine while it is the inner one that waits. Both frames must go, whether the
// end comes from a stop by name or from disabling the component.
TEST_F(RoutineTest, NestedRoutineBelongsToTheSameOwnerAndHandle) {
  Trace t;
  Host* host = MakeHost();
  RoutineHandle h = host->StartRoutine(Outer(t, guards), "outer");
  Steps(1);
  host->StopRoutine("outer");
  EXPECT_EQ(guards, 2);  // inner and outer locals both released
  EXPECT_FALSE(h.running());
  Steps(3);
  EXPECT_EQ(t, (Trace{"outer.1", "inner.1", "inner.2"}));

  t.clear();
  h = host->StartRoutine(Outer(t, guards));
  Steps(1);
  host->SetEnabled(false);
  // Two from the first run and two from this one.
  EXPECT_EQ(guards, 4);
  EXPECT_FALSE(h.running());
}

Routine Throwing(int& guards) {
  Guard g(&guards);
  // Puts the throw into a later resume, so the exception has to travel from the routine step into
  // the awaiting frame.
  co_await NextFrame{};
  throw std::runtime_error("jammed");
}

Routine Catching(int& guards, std::string& caught) {
  try {
    co_await Throwing(guards);
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
  // Placed after the handler because C++ does not allow co_await inside a catch block. It shows
  // that the outer routine can still wait after catching.
  co_await NextFrame{};
  caught += " and carried on";
}

TEST_F(RoutineTest, ExceptionFromANestedRoutineReachesTheAwaitingRoutine) {
  std::string caught;
  LogCapture log;
  RoutineHandle h = MakeHost()->StartRoutine(Catching(guards, caught));
  Steps(1);
  EXPECT_EQ(caught, "jammed");
  EXPECT_EQ(guards, 1);
  Steps(1);
  EXPECT_EQ(caught, "jammed and carried on");
  // A caught exception is the routine's own business and must not be logged as an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RoutineTest, AwaitingAnEmptyRoutineCarriesOnAtOnce) {
  bool after = false;
  auto body = [](bool& done) -> Routine {
    co_await Routine{};
    done = true;
  };
  MakeHost()->StartRoutine(body(after));
  // No step has run, so awaiting an empty routine did not suspend.
  EXPECT_TRUE(after);
}

}  // namespace
