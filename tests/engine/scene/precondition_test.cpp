// Documented preconditions are checked in debug and sanitiser builds and name the broken rule.
#include <gtest/gtest.h>

#include "engine/core/contract.h"
#include "test_components.h"

#include <functional>

using namespace engine;
using namespace scene_test;

namespace {

// Runs `act` from inside one of its own handlers.
class SelfHarm : public Component {
  LONGSHOT_COMPONENT(SelfHarm)
  std::function<void(SelfHarm&)> onUpdate;
  // An empty hook is skipped. Tests assign it after AddComponent returns, so an enable that
  // happens during AddComponent finds nothing to run.
  std::function<void(SelfHarm&)> onEnable;

 protected:
  void OnEnable() override {
    if (onEnable) onEnable(*this);
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

// The co_return makes this a coroutine, so Clear is called from a routine's own body. The
// coroutine keeps only the pointer, so the world must outlive it.
Routine ClearsItsScheduler(World* world) {
  world->routines().Clear();
  co_return;
}

class Preconditions : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Skipping in SetUp keeps the test body from running. Without the checks nothing would report
    // the broken rules and the death expectations could not hold.
    if (!kPreconditionsChecked) GTEST_SKIP() << "preconditions are checked in debug and sanitiser builds only";
    // This style runs the test binary again for each death check, so the child process repeats
    // SetUp and the loop up to its own case.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(Preconditions, BrokenRulesStopTheProgramAndNameTheRule) {
  struct Case {
    const char* why;
    std::function<void(World&)> breakRule;
    const char* rule;
  };
  // Three cases share this text: removing the running component and destroying an ancestor count
  // as the same broken rule. EXPECT_DEATH searches stderr for it as a regular expression.
  const char* kDestroyNow = "Precondition broken: World::DestroyNow: never for the object whose handler is running";
  const Case cases[] = {
      {"an object destroyed at once from its own Update",
       [](World& w) {
         w.CreateObject("o")->AddComponent<SelfHarm>()->onUpdate = [](SelfHarm& s) {
           s.world()->DestroyNow(s.gameObject());
         };
         w.Step(0.02f);
         w.Step(0.02f);
       },
       kDestroyNow},
      {"a component removing itself from its own Update",
       [](World& w) {
         w.CreateObject("o")->AddComponent<SelfHarm>()->onUpdate = [](SelfHarm& s) { s.object().RemoveComponent(&s); };
         w.Step(0.02f);
         w.Step(0.02f);
       },
       kDestroyNow},
      {"an ancestor destroyed at once from an enable handler",
       [](World& w) {
         SceneObject* parent = w.CreateObject("parent");
         SceneObject* child = w.CreateObject("child", parent);
         // The child is inactive before the component is added, so the hook is in place by the
         // time SetActive(true) enables it. Destroying the parent would take the child down in the
         // middle of its own handler.
         child->SetActive(false);
         child->AddComponent<SelfHarm>()->onEnable = [parent](SelfHarm& s) { s.world()->DestroyNow(parent); };
         child->SetActive(true);
       },
       kDestroyNow},
      {"the routines cleared from inside a routine",
       [](World& w) {
         auto* host = w.CreateObject("o")->AddComponent<SelfHarm>();
         // No step follows, so this case counts on StartRoutine running the body as far as Clear.
         host->StartRoutine(ClearsItsScheduler(&w));
       },
       "Precondition broken: RoutineScheduler::Clear: never from inside a routine"},
      {"an empty routine handed to the scheduler",
       [](World& w) {
         auto* host = w.CreateObject("o")->AddComponent<SelfHarm>();
         (void)w.routines().Start(*host, w.clock(), Routine{}, "empty");
       },
       "Precondition broken: RoutineScheduler::Start: the routine must not be empty"},
      {"a routine for a disabled owner handed to the scheduler",
       [](World& w) {
         auto* host = w.CreateObject("o")->AddComponent<SelfHarm>();
         // The routine passed below is a real one, so the disabled owner is the only rule broken.
         host->SetEnabled(false);
         (void)w.routines().Start(*host, w.clock(), ClearsItsScheduler(&w), "late");
       },
       "Precondition broken: RoutineScheduler::Start: the owner must be active and enabled"},
      {"a document built into the live scene",
       [](World& w) {
         std::vector<std::string> errors;
         SceneBuilder::BuildDocument(R"({"objects": []})", "s.json", DocumentKind::Scene, w.scene(), errors);
       },
       "Precondition broken: SceneBuilder::BuildDocument: the tree must not be live"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The world is made inside the death statement, so each case breaks its rule in a fresh world
    // that lives only in the child process.
    EXPECT_DEATH(
        {
          World w;
          c.breakRule(w);
        },
        c.rule);
  }
}

// What the rule leaves allowed, in every build.
class AllowedDestruction : public SceneTest {};

TEST_F(AllowedDestruction, AnotherObjectAtOnceOrItsOwnAtTheEndOfTheFrame) {
  SceneObject* victim = world.CreateObject("victim");
  auto* harm = world.CreateObject("o")->AddComponent<SelfHarm>();
  // The captured victim pointer dangles after the first run. That is harmless because the same run
  // also destroys this object at the end of the frame, so the second step has no handler left to
  // call.
  harm->onUpdate = [victim](SelfHarm& s) {
    s.world()->DestroyNow(victim);            // another object
    s.world()->Destroy(s.gameObject());       // its own, at the end of the frame
  };
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(world.FindObject("victim"), nullptr);
  EXPECT_EQ(world.FindObject("o"), nullptr);
}

}  // namespace
