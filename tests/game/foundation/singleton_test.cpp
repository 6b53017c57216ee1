/*
 * Exercises three ways of sharing one instance: a plain object built on first read, a scene
 * component that is found or created when read, and a scene component that its own creation
 * handler registers. The component accessors take no world argument, so a test builds its World
 * before reading them. Destruction is checked after a world step, which gives a requested removal
 * time to happen. Log captures are opened before the components they watch are added.
 */
#include "game/foundation/singleton.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The counter is static and covers the whole process, so the expected count of 1 holds only while
// nothing else constructs a Counted.
struct Counted {
  Counted() { ++constructed; }
  static inline int constructed = 0;
  int value = 0;
};
struct CountedHolder : Singleton<Counted> {};

TEST(Singleton, CreatesOnFirstUseAndKeepsIt) {
  Counted& first = CountedHolder::Instance();
  first.value = 5;
  EXPECT_EQ(&CountedHolder::Instance(), &first);
  EXPECT_EQ(CountedHolder::Instance().value, 5);
  EXPECT_EQ(Counted::constructed, 1);
}

class Runner : public SingletonComponent<Runner> {
  LONGSHOT_COMPONENT(Runner)
};

// Declares its own creation handler, which replaces the duplicate check.
class Tolerant : public SingletonComponent<Tolerant> {
  LONGSHOT_COMPONENT(Tolerant)
 protected:
  void OnCreate() override {}
};

TEST(SingletonComponent, CreatesAnObjectNamedAfterTheTypeOnce) {
  engine::World world;
  Runner* first = Runner::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Runner");
  EXPECT_EQ(Runner::Instance(), first);
  EXPECT_EQ(world.FindAll<Runner>().size(), 1u);
}

TEST(SingletonComponent, FindsOneAlreadyInTheScene) {
  engine::World world;
  // The object's name differs from the type name, so finding no "Runner" object afterwards proves
  // that the read did not create a second one.
  Runner* placed = world.CreateObject("Placed")->AddComponent<Runner>();
  EXPECT_EQ(Runner::Instance(), placed);
  EXPECT_EQ(world.FindObject("Runner"), nullptr);
}

TEST(SingletonComponent, SecondComponentIsDestroyedWithItsObject) {
  engine::World world;
  engine::LogCapture log;
  Runner* first = world.CreateObject("First")->AddComponent<Runner>();
  // A Ref turns false once its object is gone, which is what the test reads after the step. A raw
  // pointer would dangle there.
  engine::Ref<engine::SceneObject> secondObject = world.CreateObject("Second");
  secondObject->AddComponent<Runner>();
  // The text is matched literally, so it has to change together with the logged message.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has instance destory Runner"));
  world.Step(0.016f);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Runner::Instance(), first);
}

TEST(SingletonComponent, OwnCreationHandlerKeepsDuplicates) {
  engine::World world;
  engine::LogCapture log;
  world.CreateObject("A")->AddComponent<Tolerant>();
  world.CreateObject("B")->AddComponent<Tolerant>();
  // Without this step a pending destruction would not have run yet, and counting two components
  // would prove nothing.
  world.Step(0.016f);
  EXPECT_EQ(world.FindAll<Tolerant>().size(), 2u);
  EXPECT_FALSE(log.Contains("has instance destory"));
}

TEST(SingletonComponent, DestroyedInstanceIsReplacedOnNextRead) {
  engine::World world;
  Runner* first = Runner::Instance();
  world.Destroy(first->gameObject());
  world.Step(0.016f);
  // `first` dangles by now and its address may be reused, so the checks look at the new object's
  // name and the count instead of comparing pointers.
  Runner* fresh = Runner::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject()->name(), "Runner");
  EXPECT_EQ(world.FindAll<Runner>().size(), 1u);
}

class Screen : public Vok_ComponentSingletonObject<Screen> {
  LONGSHOT_COMPONENT(Screen)
};

// Overrides the creation handler and still registers, as screens must.
class BusyScreen : public Vok_ComponentSingletonObject<BusyScreen> {
  LONGSHOT_COMPONENT(BusyScreen)
 public:
  bool prepared = false;

 protected:
  void OnCreate() override {
    // The override replaces the base handler, so without this call instance() would stay null for
    // a BusyScreen.
    Vok_ComponentSingletonObject::OnCreate();
    prepared = true;
  }
};

TEST(ComponentSingletonObject, EmptyUntilOneIsCreatedAndShowDoesNothing) {
  engine::World world;
  EXPECT_EQ(Screen::instance(), nullptr);
  Screen probe;  // never placed: only its Show/Hide are exercised
  probe.Show();
  probe.Hide();
  EXPECT_EQ(world.FindFirst<Screen>(true), nullptr);
}

TEST(ComponentSingletonObject, LastCreatedIsTheInstanceUntilDestroyed) {
  engine::World world;
  Screen* first = world.CreateObject("first")->AddComponent<Screen>();
  EXPECT_EQ(Screen::instance(), first);
  Screen* second = world.CreateObject("second")->AddComponent<Screen>();
  EXPECT_EQ(Screen::instance(), second);
  world.Destroy(second->gameObject());
  world.Step(0.016f);
  // The older screen is still in the world, yet the instance does not fall back to it.
  EXPECT_EQ(Screen::instance(), nullptr);

  BusyScreen* busy = world.CreateObject("busy")->AddComponent<BusyScreen>();
  EXPECT_EQ(BusyScreen::instance(), busy);
  EXPECT_TRUE(busy->prepared);
}

TEST(ComponentSingletonObject, ShowAndHideActOnTheRegisteredInstance) {
  engine::World world;
  // Creation order matters: the screen added last is the one that Show and Hide reach, whichever
  // object they are called on.
  Screen* other = world.CreateObject("other")->AddComponent<Screen>();
  Screen* registered = world.CreateObject("registered")->AddComponent<Screen>();
  other->Hide();
  EXPECT_FALSE(registered->gameObject()->activeSelf());
  EXPECT_TRUE(other->gameObject()->activeSelf());
  other->Show();
  EXPECT_TRUE(registered->gameObject()->activeSelf());
}

TEST(ComponentSingletonObject, ScreenOfAnUnloadedSceneReadsEmpty) {
  {
    engine::World world;
    world.CreateObject("screen")->AddComponent<Screen>();
    ASSERT_NE(Screen::instance(), nullptr);
  }
  // The inner world has been destroyed with its screen still registered. A stale pointer would
  // show up here as a non-null instance.
  engine::World next;
  EXPECT_EQ(Screen::instance(), nullptr);
}

}  // namespace
}  // namespace game
