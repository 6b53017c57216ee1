// When routines run, who owns them, how they end, and what happens when they misbehave.
#include "routine_fixture.h"

#include "engine/scene/scene_object.h"

#include <memory>
#include <stdexcept>

using namespace engine;
using namespace routine_test;

namespace {

// Starts small coroutines on a host component, steps the world a frame at a time and checks when
// they resume and when their frames are destroyed. The bodies report in two ways: they append to a
// trace, which shows order, and they hold a guard whose destructor bumps a counter, which shows
// that the coroutine frame is gone. The tests compare both with what the returned handle says.
// Since bodies keep references to counters, traces and hosts, those must outlive the last use; the
// fixture's counters are declared before its world for that reason.
Routine Steps3(Trace& t, std::string label, int* guards = nullptr) {
  std::unique_ptr<Guard> g;
  if (guards) g = std::make_unique<Guard>(guards);
  for (int i = 1; i <= 3; ++i) {
    t.push_back(label + "." + std::to_string(i));
    co_await NextFrame{};
  }
  t.push_back(label + ".end");
}

// The first entry is pushed inside StartRoutine. Two steps then add r.2 and r.3, and the third
// step resumes after the last wait, leaves the loop and pushes r.end.
TEST_F(RoutineTest, FirstPartRunsAtOnceThenOncePerFrame) {
  Trace t;
  RoutineHandle h = MakeHost()->StartRoutine(Steps3(t, "r"), "r");
  EXPECT_EQ(t, (Trace{"r.1"}));
  EXPECT_TRUE(h.running());
  EXPECT_EQ(h.name(), "r");
  Steps(2);
  EXPECT_EQ(t, (Trace{"r.1", "r.2", "r.3"}));
  Steps(1);
  EXPECT_EQ(t.back(), "r.end");
  EXPECT_FALSE(h.running());
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesResumeAfterUpdateAndBeforeLateUpdateInStartOrder) {
  Trace t;
  Host* host = MakeHost();
  host->onUpdate = [&] {
    t.push_back("update");
    // Runs inside Update of frame 2, so late-start.1 lands between "update" and a.3. Its first
    // wait must skip the routine step of that same frame, which is why late-start.2 shows up in
    // frame 3, behind the older a and b.
    if (world.clock().frameCount() == 2) host->StartRoutine(Steps3(t, "late-start"));
  };
  host->onLateUpdate = [&] { t.push_back("lateupdate"); };
  host->StartRoutine(Steps3(t, "a"));
  host->StartRoutine(Steps3(t, "b"));
  // Drops a.1 and b.1, which were pushed during the two StartRoutine calls.
  t.clear();
  Steps(3);
  EXPECT_EQ(t, (Trace{"update", "a.2", "b.2", "lateupdate",                   // frame 1
                      "update", "late-start.1", "a.3", "b.3", "lateupdate",   // frame 2: first part in Update
                      "update", "a.end", "b.end", "late-start.2", "lateupdate"}));
}

// ---- ending with the component

struct EndCase {
  // Names the test case and also decides the expectation for the neighbour: a label starting with
  // "component" means that the object itself lives on.
  const char* label;
  void (*act)(World&, SceneObject& parent, SceneObject& object, Host& host);
  bool needsFrame;  // deferred destruction ends it at the end of the frame
};

class EndsWithComponent : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

// The loop has no exit, so the guard can count only when the frame is destroyed from outside. The
// 0.1 second wait is shorter than the fixture's 0.25 second step, which gives one resume per
// frame.
Routine Forever(int& guards, int& resumes) {
  Guard g(&guards);
  for (;;) {
    co_await WaitSeconds{0.1f};
    ++resumes;
  }
}

TEST_P(EndsWithComponent, FrameIsDestroyedAndItNeverResumesAgain) {
  SceneObject* parent = world.CreateObject("parent");
  SceneObject* object = world.CreateObject("x", parent);
  Host* host = object->AddComponent<Host>();
  // A second host on the same object tells apart the end of one component from the end of the
  // whole object.
  Host* neighbour = object->AddComponent<Host>();
  int resumes = 0;
  int neighbourResumes = 0;
  RoutineHandle h = host->StartRoutine(Forever(guards, resumes));
  Steps(2);
  EXPECT_EQ(resumes, 2);
  // True for the three cases that act on the component alone. Deactivating or destroying the
  // object or its parent must end the neighbour's routine too.
  const bool neighbourSurvives = std::string_view(GetParam().label).starts_with("component");
  RoutineHandle n = neighbour->StartRoutine(Forever(otherGuards, neighbourResumes));

  GetParam().act(world, *parent, *object, *host);
  if (GetParam().needsFrame) {
    // Deferred destruction leaves the frame alive right after the request; the following step
    // carries it out.
    EXPECT_EQ(guards, 0);
    Steps(1);
  }
  EXPECT_EQ(guards, 1);
  EXPECT_FALSE(h.running());
  // Taken after the extra step, because a deferred case may still resume once in the frame that
  // ends it. What counts is that the number stays put from here on.
  const int resumesAtEnd = resumes;
  Steps(3);
  EXPECT_EQ(resumes, resumesAtEnd);
  EXPECT_EQ(n.running(), neighbourSurvives);
  EXPECT_EQ(otherGuards, neighbourSurvives ? 0 : 1);
}

// The last argument turns each label into a test name, so labels must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Routine, EndsWithComponent,
    ::testing::Values(
        EndCase{"component_disabled", [](World&, SceneObject&, SceneObject&, Host& h) { h.SetEnabled(false); }, false},
        EndCase{"component_destroyed_now", [](World& w, SceneObject&, SceneObject&, Host& h) { w.DestroyNow(&h); },
                false},
        EndCase{"component_destroyed_at_frame_end", [](World& w, SceneObject&, SceneObject&, Host& h) { w.Destroy(&h); },
                true},
        EndCase{"object_deactivated", [](World&, SceneObject&, SceneObject& o, Host&) { o.SetActive(false); }, false},
        EndCase{"parent_deactivated", [](World&, SceneObject& p, SceneObject&, Host&) { p.SetActive(false); }, false},
        EndCase{"object_destroyed_at_frame_end", [](World& w, SceneObject&, SceneObject& o, Host&) { w.Destroy(&o); },
                true},
        EndCase{"parent_destroyed_now", [](World& w, SceneObject& p, SceneObject&, Host&) { w.DestroyNow(&p); }, false}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.label); });

// Had the routine survived the off and on switch, three steps of 0.25 seconds would have made
// resumes 3.
TEST_F(RoutineTest, ReenablingDoesNotBringAStoppedRoutineBack) {
  Host* host = MakeHost();
  int resumes = 0;
  RoutineHandle h = host->StartRoutine(Forever(guards, resumes));
  host->SetEnabled(false);
  host->SetEnabled(true);
  Steps(3);
  EXPECT_EQ(resumes, 0);
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, WorldTeardownEndsEveryRoutine) {
  int resumes = 0;
  // Lives outside the inner block so that it can be queried after the world that issued it is
  // gone.
  RoutineHandle h;
  {
    World local;
    h = local.CreateObject("x")->AddComponent<Host>()->StartRoutine(Forever(guards, resumes));
    local.Step(0.25f);
  }
  EXPECT_EQ(guards, 1);
  EXPECT_FALSE(h.running());
  world.routines().Stop(h);  // a handle outliving its world is harmless
}

// ---- refused starts

Routine HoldsToken(std::shared_ptr<int> token, bool& ran) {
  // Comes before the first wait, so it would be set even if nothing but the first part had run.
  ran = true;
  co_await NextFrame{};
  (void)token;
}

TEST_F(RoutineTest, StartingOnADisabledOrInactiveComponentIsRefusedAndDropsTheRoutine) {
  Host* disabled = MakeHost("disabled");
  disabled->SetEnabled(false);
  SceneObject* inactive = world.CreateObject("inactive");
  Host* onInactive = inactive->AddComponent<Host>();
  inactive->SetActive(false);

  for (Host* host : {disabled, onInactive}) {
    LogCapture log;
    // The routine's by-value parameter holds a second reference inside the coroutine frame. A
    // count back at 1 shows that the refused frame was destroyed and not kept or leaked.
    auto token = std::make_shared<int>(0);
    bool ran = false;
    RoutineHandle h = host->StartRoutine(HoldsToken(token, ran), "Blink");
    EXPECT_TRUE(h.empty());
    EXPECT_FALSE(h.running());
    EXPECT_FALSE(ran);
    EXPECT_EQ(token.use_count(), 1) << "the unstarted frame still holds its arguments";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Blink'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not started"));
  }
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// A default-constructed Routine has no coroutine behind it. It must give an empty handle and
// exactly one error.
TEST_F(RoutineTest, StartingAnEmptyRoutineIsRefused) {
  LogCapture log;
  Routine empty;
  RoutineHandle h = MakeHost()->StartRoutine(std::move(empty));
  EXPECT_TRUE(h.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// ---- stopping

TEST_F(RoutineTest, StopByHandleByNameAndAll) {
  Host* host = MakeHost();
  Host* other = MakeHost("other");
  Trace t;
  // Two routines share the name "a" on this host and a third uses it on another host. Stopping by
  // name must end both of the first and leave the third running.
  RoutineHandle a1 = host->StartRoutine(Steps3(t, "a1"), "a");
  RoutineHandle a2 = host->StartRoutine(Steps3(t, "a2"), "a");
  RoutineHandle b = host->StartRoutine(Steps3(t, "b"), "b");
  RoutineHandle unnamed = host->StartRoutine(Steps3(t, "u"));
  RoutineHandle otherA = other->StartRoutine(Steps3(t, "oa"), "a");

  host->StopRoutine("a");
  EXPECT_FALSE(a1.running());
  EXPECT_FALSE(a2.running());
  EXPECT_TRUE(b.running());
  EXPECT_TRUE(otherA.running()) << "names are per component";

  // Copies of a handle refer to the same routine, so stopping through the copy must show in the
  // original.
  RoutineHandle copy = b;
  host->StopRoutine(copy);
  EXPECT_FALSE(b.running());
  host->StopRoutine(b);  // again: nothing happens
  host->StopRoutine("a");

  EXPECT_TRUE(unnamed.running());
  host->StopAllRoutines();
  EXPECT_FALSE(unnamed.running());
  EXPECT_TRUE(otherA.running());

  // Keeps just what resumes after the stops, so a stopped routine that still ran would add an
  // entry beside oa.2.
  t.clear();
  Steps(1);
  EXPECT_EQ(t, (Trace{"oa.2"}));
}

// A component may stop by handle only what it owns. The call leaves the routine running and logs
// one warning.
TEST_F(RoutineTest, StoppingAnotherComponentsRoutineByHandleIsIgnoredWithAWarning) {
  Host* host = MakeHost();
  Host* other = MakeHost("other");
  Trace t;
  RoutineHandle h = other->StartRoutine(Steps3(t, "o"), "o");
  LogCapture log;
  host->StopRoutine(h);
  EXPECT_TRUE(h.running());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

Routine StopsItself(Host& host, RoutineHandle& self, Trace& t, int& guards) {
  Guard g(&guards);
  t.push_back("start");
  // The caller can store the handle only once StartRoutine has returned. This wait gives it that
  // time, so self is filled in when the next line reads it.
  co_await NextFrame{};
  // The frame is executing here and cannot be freed yet. The stop takes effect at the next
  // co_await, so the push below still happens.
  host.StopRoutine(self);
  t.push_back("runs on to its next wait");
  co_await NextFrame{};
  t.push_back("never");
}

// The stopping routine sits between two others in start order. Their trace over three frames shows
// that ending it in the middle of a routine step neither skips nor reorders its neighbours.
TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  Host* host = MakeHost();
  RoutineHandle self;
  Trace t;
  Trace others;
  host->StartRoutine(Steps3(others, "before"));
  self = host->StartRoutine(StopsItself(*host, self, t, guards));
  host->StartRoutine(Steps3(others, "after"));
  Steps(1);
  EXPECT_EQ(t, (Trace{"start", "runs on to its next wait"}));
  EXPECT_EQ(guards, 1);
  EXPECT_FALSE(self.running());
  Steps(2);
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(others, (Trace{"before.1", "after.1", "before.2", "after.2", "before.3", "after.3", "before.end", "after.end"}));
}

// The flag works in both directions: true proves that code after SetEnabled still ran, and it
// would turn false again if the routine were resumed past its second wait.
Routine DisablesItsOwner(Host& host, int& guards, bool& after) {
  Guard g(&guards);
  co_await NextFrame{};
  host.SetEnabled(false);
  after = true;
  co_await NextFrame{};
  after = false;
}

TEST_F(RoutineTest, RoutineDisablingItsOwnComponentEndsAtItsNextWait) {
  Host* host = MakeHost();
  bool after = false;
  RoutineHandle h = host->StartRoutine(DisablesItsOwner(*host, guards, after));
  Steps(3);
  EXPECT_TRUE(after);
  EXPECT_EQ(guards, 1);
  EXPECT_FALSE(h.running());
}

// A local whose destructor stops the sibling routines while its own routine is being torn down.
struct StopsSiblingsOnExit {
  Host* host;
  ~StopsSiblingsOnExit() { host->StopAllRoutines(); }
};

Routine WithExitAction(Host& host, int& guards) {
  // Declared before the guard and therefore destroyed after it: the guard has already counted when
  // the siblings get stopped.
  StopsSiblingsOnExit exit{&host};
  Guard g(&guards);
  for (;;) co_await NextFrame{};
}

// Stopping the first routine runs its exit action, which stops the others; the second has the same
// action and calls StopAllRoutines again from inside that. Each frame must still be destroyed
// once, which gives 1 + 1 + 1 = 3.
TEST_F(RoutineTest, StoppingFromADyingRoutinesDestructorIsSafe) {
  Host* host = MakeHost();
  RoutineHandle first = host->StartRoutine(WithExitAction(*host, guards), "x");
  RoutineHandle second = host->StartRoutine(WithExitAction(*host, guards), "x");
  // Also passes guards as the resume counter. That adds nothing to the total, because no step runs
  // before the stop.
  RoutineHandle third = host->StartRoutine(Forever(guards, guards));
  host->StopRoutine(first);
  EXPECT_EQ(guards, 3);
  EXPECT_FALSE(second.running());
  EXPECT_FALSE(third.running());
  // One more frame makes the scheduler walk its routines after the nested stops.
  Steps(1);
}

// ---- starting from inside a routine

Routine Spawner(Host& host, Trace& t, int count, int& guards) {
  co_await NextFrame{};
  // Each start runs the child's first part before returning, so the childN.1 entries come ahead of
  // spawner.after.
  for (int i = 0; i < count; ++i) host.StartRoutine(Steps3(t, "child" + std::to_string(i), &guards));
  t.push_back("spawner.after");
  co_await NextFrame{};
  t.push_back("spawner.end");
}

// The children are added while the scheduler is in its routine step. They must not be resumed
// again in that step, and in the next frame they come after the spawner that started them.
TEST_F(RoutineTest, RoutinesStartedDuringTheRoutineStepRunTheirFirstPartAtOnceAndResumeNextFrame) {
  Host* host = MakeHost();
  Trace t;
  host->StartRoutine(Spawner(*host, t, 2, guards));
  Steps(1);
  EXPECT_EQ(t, (Trace{"child0.1", "child1.1", "spawner.after"}));
  Steps(1);
  EXPECT_EQ(t, (Trace{"child0.1", "child1.1", "spawner.after", "spawner.end", "child0.2", "child1.2"}));
}

TEST_F(RoutineTest, ManyStartsDuringTheRoutineStepAreSafe) {
  Host* host = MakeHost();
  Trace t;
  constexpr int kChildren = 1000;  // well past the scheduler's reserved room
  host->StartRoutine(Spawner(*host, t, kChildren, guards));
  Steps(1);
  // The extra one is the spawner, which is still waiting at its second NextFrame.
  EXPECT_EQ(world.routines().runningCount(), kChildren + 1u);
  // The children push their first entry in frame 1 and reach their end in frame 4, so five frames
  // in total leave one to spare.
  Steps(4);
  EXPECT_EQ(guards, kChildren);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// ---- exceptions

Routine FailsAt(int step, int& guards) {
  Guard g(&guards);
  // Throws before any suspension, so the exception arises while StartRoutine is still on the
  // stack.
  if (step == 0) throw std::runtime_error("bad first part");
  co_await NextFrame{};
  throw std::runtime_error("bad later part");
}

// The exception must not escape to the caller of StartRoutine. It becomes an error entry with the
// routine's name and message, and unwinding destroys the guard.
TEST_F(RoutineTest, ExceptionInTheFirstPartIsLoggedWithTheNameAndEndsTheRoutine) {
  LogCapture log;
  RoutineHandle h;
  EXPECT_NO_THROW(h = MakeHost()->StartRoutine(FailsAt(0, guards), "Loader"));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(guards, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Loader'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad first part"));
}

TEST_F(RoutineTest, ExceptionInALaterPartIsLoggedAndOtherRoutinesGoOn) {
  Host* host = MakeHost();
  LogCapture log;
  Trace t;
  RoutineHandle bad = host->StartRoutine(FailsAt(1, guards), "Shaky");
  // Started after the failing routine, so it is resumed after the throw in the same routine step;
  // ok.2 proves that the step went on.
  host->StartRoutine(Steps3(t, "ok"));
  EXPECT_NO_THROW(Steps(1));
  EXPECT_FALSE(bad.running());
  EXPECT_EQ(guards, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Shaky'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad later part"));
  EXPECT_EQ(t, (Trace{"ok.1", "ok.2"}));
}

Routine ThrowingCondition(int& guards, int& tests) {
  Guard g(&guards);
  co_await WaitUntil{[&]() -> bool {
    // The first test happens when the wait begins, inside StartRoutine, and the second in frame 1.
    // The throw therefore comes from a test made while the routine is suspended.
    if (++tests == 2) throw std::logic_error("condition broke");
    return false;
  }};
}

TEST_F(RoutineTest, ExceptionInAWaitConditionIsLoggedAndEndsTheRoutine) {
  LogCapture log;
  int tests = 0;
  RoutineHandle h = MakeHost()->StartRoutine(ThrowingCondition(guards, tests), "Picky");
  EXPECT_NO_THROW(Steps(1));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(guards, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "condition broke"));
  Steps(2);
  // Two further frames must not test the condition again.
  EXPECT_EQ(tests, 2);
}

// A condition that stops its own routine must not have its frame freed under it.
Routine StopsItselfFromItsCondition(Host& host, RoutineHandle& self, int& guards) {
  Guard g(&guards);
  co_await NextFrame{};
  co_await WaitUntil{[&] {
    // The lambda is part of the awaitable stored in the coroutine frame. Freeing the frame during
    // this call would destroy the closure while it is still running.
    host.StopRoutine(self);
    return false;
  }};
}

TEST_F(RoutineTest, ConditionStoppingItsOwnRoutineIsSafe) {
  Host* host = MakeHost();
  RoutineHandle self;
  self = host->StartRoutine(StopsItselfFromItsCondition(*host, self, guards));
  Steps(1);  // the first test runs in await_ready, inside the routine
  EXPECT_FALSE(self.running());
  EXPECT_EQ(guards, 1);
}

}  // namespace
