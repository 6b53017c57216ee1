/*
 * Records the handler calls of components as strings in a shared trace and compares the exact
 * order after creation, activation, frames and destruction. Creating, enabling and disabling act
 * within the call, Start and the updates wait for a frame, and Destroy and LoadScene are put off
 * to the frame's end. Small probe components make changes from inside handlers to test that the
 * walk over components copes with them. Since the trace is shared, many tests clear it first to
 * keep the set-up calls out of the comparison.
 */
#include <gtest/gtest.h>

#include "test_components.h"

using namespace engine;
using namespace scene_test;
using Strings = std::vector<std::string>;

namespace {

class Lifecycle : public SceneTest {
 protected:
  // Object and component share one label, so trace entries can be matched to the object.
  Tracer* Make(const std::string& label, SceneObject* parent = nullptr) {
    SceneObject* o = world.CreateObject(label, parent);
    return o->AddComponent<Tracer>(label);
  }
};

// Asks for destruction and a scene load from inside Update, then records the rest of the frame.
class FrameProbe : public Component {
  LONGSHOT_COMPONENT(FrameProbe)
  Ref<SceneObject> victim;

 protected:
  void Update() override {
    Trace().push_back("probe.update");
    // Only a request: the victim still gets its LateUpdate in this frame, and LateUpdate below
    // finds the reference filled.
    world()->Destroy(victim.get());
    world()->LoadScene("Second");
  }
  void LateUpdate() override {
    Trace().push_back(victim ? "probe.late:victim-alive" : "probe.late:victim-gone");
  }
};

TEST_F(Lifecycle, CreationRunsCreateAndEnableAtOnceAndStartBeforeFirstUpdate) {
  Make("a");
  EXPECT_EQ(Trace(), (Strings{"a.create", "a.enable"}));
  world.Step(0.02f);
  EXPECT_EQ(Trace(), (Strings{"a.create", "a.enable", "a.start", "a.update", "a.late"}));
  Trace().clear();
  world.Step(0.02f);
  EXPECT_EQ(Trace(), (Strings{"a.update", "a.late"}));
}

// The victim is created first, so its update comes before the probe's. Although both requests are
// made in Update, the victim is torn down after rendering, and the new scene's components appear
// after that.
TEST_F(Lifecycle, FrameOrderIsStartUpdateLateRenderDestroyThenSceneLoad) {
  SceneObject* victim = world.CreateObject("victim");
  victim->AddComponent<Tracer>("victim");
  auto* probe = world.CreateObject("probe")->AddComponent<FrameProbe>();
  probe->victim = victim;
  world.SetRenderCallback([] { Trace().push_back("render"); });
  Trace().clear();
  world.Step(0.02f);
  EXPECT_EQ(Trace(), (Strings{"victim.start", "victim.update", "probe.update", "victim.late", "probe.late:victim-alive",
                              "render", "victim.disable", "victim.destroy", "other.create", "other.enable"}));
  EXPECT_EQ(world.sceneName(), "Second");
}

// The step made while disabled adds no entries, and a.start does not come back after re-enabling
// because it already ran in the first frame.
TEST_F(Lifecycle, EnabledSwitchStopsUpdatesAndRunsHandlers) {
  Tracer* t = Make("a");
  world.Step(0.02f);
  Trace().clear();
  t->SetEnabled(false);
  world.Step(0.02f);
  t->SetEnabled(true);
  world.Step(0.02f);
  EXPECT_EQ(Trace(), (Strings{"a.disable", "a.enable", "a.update", "a.late"}));
}

// Start is held back, not lost: the step while disabled skips it, and it runs once in the first
// enabled frame.
TEST_F(Lifecycle, ComponentDisabledBeforeStartStartsWhenEnabled) {
  Tracer* t = Make("a");
  t->SetEnabled(false);
  world.Step(0.02f);
  t->SetEnabled(true);
  world.Step(0.02f);
  EXPECT_EQ(Trace(), (Strings{"a.create", "a.enable", "a.disable", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(Lifecycle, InactiveObjectsCreateOnFirstActivation) {
  SceneObject* parent = world.CreateObject("parent");
  parent->SetActive(false);
  // Adding a component below an inactive parent must not run its create handler yet. That happens
  // when the parent is first activated.
  Make("child", parent);
  world.Step(0.02f);
  EXPECT_TRUE(Trace().empty());
  parent->SetActive(true);
  EXPECT_EQ(Trace(), (Strings{"child.create", "child.enable"}));
  parent->SetActive(false);
  EXPECT_EQ(Trace().back(), "child.disable");
  EXPECT_FALSE(parent->child(0)->activeInHierarchy());
  // The child's own switch was never touched; it is inactive only through its parent.
  EXPECT_TRUE(parent->child(0)->activeSelf());
}

class Spawner : public Component {
  LONGSHOT_COMPONENT(Spawner)
  bool done = false;

 protected:
  void Update() override {
    if (done) return;
    // Without this flag another component would be added in each frame.
    done = true;
    object().AddComponent<Tracer>("late");
  }
};

// Create and enable run inside AddComponent, but the rest of the current frame passes the newcomer
// by, LateUpdate included.
TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  world.CreateObject("s")->AddComponent<Spawner>();
  world.Step(0.02f);
  EXPECT_EQ(Trace(), (Strings{"late.create", "late.enable"}));
  world.Step(0.02f);
  EXPECT_EQ(Trace(), (Strings{"late.create", "late.enable", "late.start", "late.update", "late.late"}));
}

TEST_F(Lifecycle, DestroyedObjectReferencesReadAsEmpty) {
  Tracer* t = Make("a");
  SceneObject* child = world.CreateObject("child", &t->object());
  Ref<SceneObject> objectRef = &t->object();
  Ref<SceneObject> childRef = child;
  Ref<Tracer> componentRef = t;
  // Takes the child object and the component along, so all three references must read as empty
  // after the step.
  world.Destroy(&t->object());
  EXPECT_TRUE(objectRef);  // still there until the frame ends
  world.Step(0.02f);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(componentRef.get(), nullptr);
  // A new object may reuse the slot; the old reference stays empty.
  SceneObject* fresh = world.CreateObject("fresh");
  EXPECT_FALSE(objectRef);
  EXPECT_NE(objectRef.get(), fresh);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  Tracer* t = Make("a");
  Ref<Tracer> ref = t;
  SceneObject* o = &t->object();
  world.DestroyNow(t);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Tracer>(), nullptr);
  EXPECT_EQ(Trace(), (Strings{"a.create", "a.enable", "a.disable", "a.destroy"}));
  world.Step(0.02f);  // nothing runs for the removed component
  EXPECT_EQ(Trace().size(), 4u);
}

TEST_F(Lifecycle, DelayedDestructionCountsGameSeconds) {
  Tracer* t = Make("a");
  Ref<SceneObject> ref = &t->object();
  world.Destroy(&t->object(), 1.0f);
  world.clock().SetTimeScale(0.5f);
  // Ten steps of 0.1 at half speed.
  for (int i = 0; i < 10; ++i) world.Step(0.1f);  // 0.5 game seconds
  EXPECT_TRUE(ref);
  world.clock().SetTimeScale(1.0f);
  // Adds 0.6 for a total of 1.1 game seconds. Five steps would land right on the deadline, where
  // float rounding could decide the result.
  for (int i = 0; i < 6; ++i) world.Step(0.1f);
  EXPECT_FALSE(ref);
}

// The parent is told about each change: child created, moved away, moved back and destroyed, which
// makes four entries.
TEST_F(Lifecycle, ChildrenChangedReachesTheParentsComponents) {
  Tracer* parent = Make("parent");
  Trace().clear();
  SceneObject* child = world.CreateObject("c", &parent->object());
  EXPECT_EQ(Trace(), (Strings{"parent.children"}));
  child->SetParent(nullptr);
  EXPECT_EQ(Trace(), (Strings{"parent.children", "parent.children"}));
  child->SetParent(&parent->object());
  world.DestroyNow(child);
  EXPECT_EQ(Trace().size(), 4u);
}

TEST_F(Lifecycle, ApplicationEventsReachLiveComponents) {
  Make("a");
  world.Step(0.02f);
  Trace().clear();
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  EXPECT_EQ(Trace(), (Strings{"a.pause", "a.resume"}));
}

TEST_F(Lifecycle, WorldTeardownDestroysEverything) {
  {
    // Becomes the current world while it lives, although the fixture's world is still there; its
    // end must hand that role back.
    World inner;
    inner.CreateObject("x")->AddComponent<Tracer>("inner");
    EXPECT_EQ(World::Current(), &inner);
  }
  EXPECT_EQ(World::Current(), &world);
  EXPECT_EQ(Trace(), (Strings{"inner.create", "inner.enable", "inner.disable", "inner.destroy"}));
}

}  // namespace

namespace {

// Records whether its object's first child is active when its enable/disable handlers run.
class ChildWatcher : public Component {
  LONGSHOT_COMPONENT(ChildWatcher)

 protected:
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }

 private:
  void Note(const char* hook) {
    SceneObject* c = object().child(0);
    // A missing child is reported as inactive, so the check cannot pass by accident while the
    // child does not exist.
    Trace().push_back(std::string(hook) + (c && c->activeInHierarchy() ? ":child-active" : ":child-inactive"));
  }
};

// The parent's handler runs with the child's state already updated: active on the way in, inactive
// on the way out. Updating object by object while calling handlers would give the opposite.
TEST_F(Lifecycle, HandlersSeeTheWholeSubtreesNewActivity) {
  SceneObject* parent = world.CreateObject("parent");
  // Keeps the watcher's enable handler from running before the child has been created.
  parent->SetActive(false);
  parent->AddComponent<ChildWatcher>();
  world.CreateObject("child", parent);
  parent->SetActive(true);
  parent->SetActive(false);
  EXPECT_EQ(Trace(), (Strings{"enable:child-active", "disable:child-inactive"}));
}

}  // namespace

namespace {

TEST(WorldCurrent, IsTheNewestLivingWorldWhicheverOrderWorldsDie) {
  // Compares with the world found at the start and does not assume that there is none.
  World* outer = World::Current();
  auto w = std::make_unique<World>();
  // The new world is built before the assignment destroys the old one, so the older dies while the
  // newer is current.
  w = std::make_unique<World>();  // the first world dies after the second was made
  EXPECT_EQ(World::Current(), w.get());
  w.reset();
  EXPECT_EQ(World::Current(), outer) << "a destroyed world must never be current";

  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  auto c = std::make_unique<World>();
  // Removes the middle world. When c dies next, the role must pass over b to a.
  b.reset();
  EXPECT_EQ(World::Current(), c.get());
  c.reset();
  EXPECT_EQ(World::Current(), a.get());
  a.reset();
  EXPECT_EQ(World::Current(), outer);
}

}  // namespace

namespace {

// Removes a sibling component from inside one of its own handlers.
class SiblingRemover : public Tracer {
  LONGSHOT_COMPONENT(SiblingRemover)
  enum class When { Create, Enable, Destroy, Message } when = When::Create;
  // Empty until the test fills it, so a create handler that runs inside AddComponent with the
  // default setting removes nothing. It reads as empty again once the victim is destroyed, which
  // makes a repeated call harmless.
  Ref<Component> victim;

 protected:
  void OnCreate() override {
    // The base handler goes first, so this component's own entry is in the trace before the
    // removal adds the victim's.
    Tracer::OnCreate();
    if (when == When::Create) RemoveVictim();
  }
  void OnEnable() override {
    Tracer::OnEnable();
    if (when == When::Enable) RemoveVictim();
  }
  void OnDestroy() override {
    Tracer::OnDestroy();
    if (when == When::Destroy) RemoveVictim();
  }
  void Messages(MessageBinder& m) override { m.Bind("OnHit", &SiblingRemover::RemoveVictim); }

 private:
  void RemoveVictim() {
    if (victim) object().RemoveComponent(victim.get());
  }
};

// Walking the component list by index would miss c: removing a while b is being handled shifts c
// into b's place, and the next index is past the end. Each case triggers that shift from a
// different handler.
TEST_F(Lifecycle, RemovingASiblingDuringAHandlerNeverSkipsTheNextComponent) {
  using When = SiblingRemover::When;
  struct Case {
    const char* why;
    When when;
    bool startActive;  // false: the handlers run when the object is activated later
  };
  for (const Case& c : std::initializer_list<Case>{{"creation on first activation", When::Create, false},
                                                   {"enable on activation", When::Enable, false},
                                                   {"teardown", When::Destroy, true}}) {
    SCOPED_TRACE(c.why);
    Trace().clear();
    SceneObject* o = world.CreateObject("o");
    o->SetActive(c.startActive);
    // The second removes the first, so the third moves up to the slot the walk just visited.
    Tracer* victim = o->AddComponent<Tracer>("a");
    auto* remover = o->AddComponent<SiblingRemover>();
    remover->label = "b";
    remover->when = c.when;
    remover->victim = victim;
    o->AddComponent<Tracer>("c");
    // The create and enable walks happen inside this call, with the components and the victim
    // reference in place.
    if (!c.startActive) o->SetActive(true);
    if (c.when == When::Destroy) {
      world.DestroyNow(o);
      EXPECT_NE(std::find(Trace().begin(), Trace().end(), "c.destroy"), Trace().end());
      // The object is gone, so the checks below, which still use it, must not run.
      continue;
    }
    // Start and update need a frame; create and enable have run already.
    world.Step(0.02f);
    for (const char* hook : {"c.create", "c.enable", "c.start", "c.update"})
      EXPECT_NE(std::find(Trace().begin(), Trace().end(), hook), Trace().end()) << hook;
    EXPECT_EQ(std::find(Trace().begin(), Trace().end(), "a.update"), Trace().end());
    EXPECT_EQ(o->components().size(), 2u) << "the removed one is gone once the walk is over";
    world.DestroyNow(o);
  }
}

// The remover is second in line and takes out the first component while the message is being
// handed round. The receiver, third in line, must still get it exactly once.
TEST_F(Lifecycle, RemovingASiblingDuringAMessageStillDeliversItToTheNext) {
  SceneObject* o = world.CreateObject("o");
  Tracer* victim = o->AddComponent<Tracer>("a");
  auto* remover = o->AddComponent<SiblingRemover>();
  remover->when = SiblingRemover::When::Message;
  remover->victim = victim;
  auto* receiver = o->AddComponent<Receiver>();
  EXPECT_TRUE(o->SendMessage("OnHit"));
  EXPECT_EQ(receiver->got, (Strings{"hit"}));
  EXPECT_EQ(o->components().size(), 2u);
}

}  // namespace
