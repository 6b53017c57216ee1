/*
 * Pins down what an Event does when handlers are added, removed, expired or destroyed, above all
 * while it is firing. A table of actions runs from inside the second of three handlers, and the
 * recorded call order shows which handlers the current, nested and next firings reach. Further
 * cases cover the identity of bound methods, lifetime tokens, Connection and ScopedConnection
 * ownership, and the rule that firing doesn't allocate. Handlers write to logs or counters that
 * the assertions then compare.
 */
#include "engine/core/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/alloc_counter.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three handlers A, B, C connected in that order; B runs the case's action on its first call.
struct Firing {
  // Held by pointer so that an action can destroy the event in the middle of its own firing.
  std::unique_ptr<Event<>> event = std::make_unique<Event<>>();
  std::vector<std::string> calls;
  // Lets an action disconnect a handler by its name.
  std::map<std::string, Connection> connections;
  std::function<void(Firing&)> action;
  int depth = 0;
  int bCalls = 0;

  void Add(const std::string& name) {
    // The handler captures the address of this Firing, so the object must stay where it is for as
    // long as the event can fire.
    connections[name] = event->Connect([this, name] {
      calls.push_back(name);
      // The counter goes up before the action runs. A nested Fire inside the action therefore
      // finds bCalls at 1 and doesn't start the action again, which would recurse without end.
      if (name == "B" && bCalls++ == 0 && action) action(*this);
    });
  }
  void Fire() {
    ++depth;
    (*event)();
    --depth;
  }
};

struct FiringCase {
  const char* name;
  std::function<void(Firing&)> action;
  // The calls recorded during the first Fire, including any nested one, and then those of a second
  // Fire with no action.
  std::vector<std::string> first;
  std::vector<std::string> second;
};

class EventDuringFiring : public ::testing::TestWithParam<FiringCase> {};

TEST_P(EventDuringFiring, RunsTheHandlersPresentWhenItBegan) {
  const FiringCase& c = GetParam();
  Firing f;
  f.action = c.action;
  for (const char* name : {"A", "B", "C"}) f.Add(name);
  f.Fire();
  EXPECT_EQ(f.calls, c.first);
  f.calls.clear();
  // The action may have destroyed the event. In that case nothing fires and the expected second
  // list is empty.
  if (f.event) f.Fire();
  EXPECT_EQ(f.calls, c.second);
}

// A handler removed before its turn is skipped at once, while one added waits for the next firing
// to begin. The nested case reads A, B, then the inner A, B, C, then the outer C.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventDuringFiring,
    ::testing::Values(
        FiringCase{"Nothing", nullptr, {"A", "B", "C"}, {"A", "B", "C"}},
        FiringCase{"RemoveLater", [](Firing& f) { f.connections["C"].Disconnect(); }, {"A", "B"}, {"A", "B"}},
        FiringCase{"RemoveEarlier", [](Firing& f) { f.connections["A"].Disconnect(); }, {"A", "B", "C"}, {"B", "C"}},
        FiringCase{"RemoveSelf", [](Firing& f) { f.connections["B"].Disconnect(); }, {"A", "B", "C"}, {"A", "C"}},
        FiringCase{"Add", [](Firing& f) { f.Add("D"); }, {"A", "B", "C"}, {"A", "B", "C", "D"}},
        FiringCase{"AddManyGrowsStorage",
                   [](Firing& f) {
                     // Enough additions to make growing storage move while B is still running. The
                     // new handlers record nothing, so the expected lists stay at A, B, C.
                     for (int i = 0; i < 50; ++i) f.event->Connect([] {});
                   },
                   {"A", "B", "C"},
                   {"A", "B", "C"}},
        FiringCase{"DisconnectAll", [](Firing& f) { f.event->DisconnectAll(); }, {"A", "B"}, {}},
        FiringCase{"DisconnectAllThenAdd",
                   [](Firing& f) {
                     // This removes B while it runs and C before its turn. D, connected
                     // afterwards, must survive the clearing but wait for the next firing.
                     f.event->DisconnectAll();
                     f.Add("D");
                   },
                   {"A", "B"},
                   {"D"}},
        FiringCase{"Nested", [](Firing& f) { f.Fire(); }, {"A", "B", "A", "B", "C", "C"}, {"A", "B", "C"}},
        FiringCase{"AddThenNested",
                   [](Firing& f) {
                     // The outer firing began with three handlers, so it goes on to C and stops. D
                     // shows up once, in the nested firing.
                     f.Add("D");
                     f.Fire();  // the nested firing began after D was added
                   },
                   {"A", "B", "A", "B", "C", "D", "C"},
                   {"A", "B", "C", "D"}},
        FiringCase{"NestedRemovalReachesTheOuterFiring",
                   [](Firing& f) {
                     // C is gone before the nested firing starts, and the outer one must notice
                     // too when it resumes: neither calls C.
                     f.connections["C"].Disconnect();
                     f.Fire();
                   },
                   {"A", "B", "A", "B"},
                   {"A", "B"}},
        FiringCase{"DestroyTheEvent", [](Firing& f) { f.event.reset(); }, {"A", "B"}, {}}),
    [](const ::testing::TestParamInfo<FiringCase>& param) { return std::string(param.param.name); });

TEST(Event, RemovedHandlersAreNotCountedDuringAFiring) {
  Event<> event;
  std::size_t sizeSeen = 0;
  // Declared ahead of Connect so the lambda can capture it by reference; it has its value by the
  // time the event fires.
  Connection self;
  self = event.Connect([&] {
    self.Disconnect();
    // Read while the firing is still going on: the removed handler no longer counts, which leaves
    // 1.
    sizeSeen = event.size();
  });
  event.Connect([] {});
  event();
  EXPECT_EQ(sizeSeen, 1u);
  EXPECT_EQ(event.size(), 1u);
}

TEST(Event, NoHandlerDoesNothing) {
  Event<int> event;
  EXPECT_TRUE(event.empty());
  event(3);
  event.Invoke(4);
  event.DisconnectAll();
  Event<int> moved = std::move(event);
  event(5);  // NOLINT: a moved-from event is empty and harmless
  EXPECT_TRUE(moved.empty());
  // Calling an empty std::function would throw, so it is refused on connection and the returned
  // Connection is unconnected.
  EXPECT_TRUE(event.Connect(std::function<void(int)>()).connected() == false);
}

TEST(Event, ArgumentsReachEveryHandler) {
  Event<int, const std::string&> event;
  std::vector<std::string> seen;
  event.Connect([&](int n, const std::string& s) { seen.push_back(s + std::to_string(n)); });
  event.Connect([&](int n, const std::string& s) { seen.push_back(std::to_string(n) + s); });
  event(7, "x");
  EXPECT_THAT(seen, ElementsAre("x7", "7x"));

  // The handlers share the caller's variable and run in connection order: (1 + 1) · 10 = 20. The
  // reverse order would give 11.
  Event<int&> byReference;
  byReference.Connect([](int& n) { n += 1; });
  byReference.Connect([](int& n) { n *= 10; });
  int value = 1;
  byReference(value);
  EXPECT_EQ(value, 20);
}

// Logs each call as name, method letter and argument, such as "x.A1", so one log shows which
// object and method ran and in what order. The log is borrowed and must outlive the listener's
// calls.
struct Listener {
  Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  std::vector<std::string>* log;
  std::string name;
  void OnA(int n) { log->push_back(name + ".A" + std::to_string(n)); }
  void OnB(int n) { log->push_back(name + ".B" + std::to_string(n)); }
  void OnConst(int n) const { log->push_back(name + ".C" + std::to_string(n)); }
  virtual void OnVirtual(int n) { log->push_back(name + ".V" + std::to_string(n)); }
  virtual ~Listener() = default;
};

// A binding is identified by the object and the method together, so removing x with OnA leaves y
// with OnA and x with OnB. Disconnect returns whether it found a match.
TEST(Event, BoundHandlersAreEqualByObjectAndMethod) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  Event<int> event;
  event.Connect(&x, &Listener::OnA);
  event.Connect(&y, &Listener::OnA);
  event.Connect(&x, &Listener::OnB);

  EXPECT_TRUE(event.Contains(&x, &Listener::OnA));
  EXPECT_TRUE(event.Contains(&y, &Listener::OnA));
  EXPECT_FALSE(event.Contains(&y, &Listener::OnB));

  EXPECT_TRUE(event.Disconnect(&x, &Listener::OnA));  // two objects of one class
  EXPECT_FALSE(event.Contains(&x, &Listener::OnA));
  EXPECT_TRUE(event.Contains(&y, &Listener::OnA));
  EXPECT_TRUE(event.Contains(&x, &Listener::OnB));  // two methods of one object

  EXPECT_FALSE(event.Disconnect(&x, &Listener::OnA));
  EXPECT_FALSE(event.Disconnect(&y, &Listener::OnB));
  event(1);
  EXPECT_THAT(log, ElementsAre("y.A1", "x.B1"));
}

// Connecting the same binding twice keeps two entries. One Disconnect leaves the other in place,
// so the event still calls it once.
TEST(Event, DisconnectRemovesOnlyTheFirstOfDuplicates) {
  std::vector<std::string> log;
  Listener x{&log, "x"};
  Event<int> event;
  event.Connect(&x, &Listener::OnA);
  event.Connect(&x, &Listener::OnA);
  EXPECT_EQ(event.size(), 2u);
  EXPECT_TRUE(event.Disconnect(&x, &Listener::OnA));
  EXPECT_TRUE(event.Contains(&x, &Listener::OnA));
  event(2);
  EXPECT_THAT(log, ElementsAre("x.A2"));
}

TEST(Event, ConstAndVirtualMethodsBind) {
  std::vector<std::string> log;
  Listener x{&log, "x"};
  const Listener& cx = x;
  Event<int> event;
  event.Connect(&cx, &Listener::OnConst);
  event.Connect(&x, &Listener::OnVirtual);
  EXPECT_TRUE(event.Contains(&cx, &Listener::OnConst));
  EXPECT_TRUE(event.Contains(&x, &Listener::OnVirtual));
  event(3);
  EXPECT_THAT(log, ElementsAre("x.C3", "x.V3"));
  EXPECT_TRUE(event.Disconnect(&cx, &Listener::OnConst));
  EXPECT_TRUE(event.Disconnect(&x, &Listener::OnVirtual));
  EXPECT_TRUE(event.empty());
}

struct Other {
  virtual ~Other() = default;
  int padding = 0;
};
// Listener sits second, so its subobject does not start at the object's address.
struct Derived : Other, Listener {
  explicit Derived(std::vector<std::string>* l) : Listener(l, "d") {}
  void Own(int n) { log->push_back("own" + std::to_string(n)); }
};

TEST(Event, BaseClassMethodsBindThroughADerivedObject) {
  std::vector<std::string> log;
  Derived d(&log);
  // The conversion moves the pointer to the Listener part inside Derived, so the raw addresses
  // differ. The binding must compare as the method's own class for the two to match.
  Listener* asBase = &d;
  Event<int> event;
  event.Connect(&d, &Listener::OnA);
  event.Connect(&d, &Derived::Own);
  EXPECT_TRUE(event.Contains(asBase, &Listener::OnA));  // same binding seen through the base
  event(4);
  EXPECT_THAT(log, ElementsAre("d.A4", "own4"));
  EXPECT_TRUE(event.Disconnect(asBase, &Listener::OnA));
  EXPECT_FALSE(event.Contains(&d, &Listener::OnA));
  EXPECT_TRUE(event.Contains(&d, &Derived::Own));
}

TEST(Event, LambdasHaveNoBindingIdentity) {
  std::vector<std::string> log;
  Listener x{&log, "x"};
  Event<int> event;
  // The call to OnA is hidden inside the lambda, so the event can't match it to x. The returned
  // Connection is the way to remove such a handler.
  event.Connect([&x](int n) { x.OnA(n); });
  EXPECT_FALSE(event.Contains(&x, &Listener::OnA));
  EXPECT_FALSE(event.Disconnect(&x, &Listener::OnA));
  EXPECT_EQ(event.size(), 1u);
}

TEST(Event, NullObjectIsNotConnected) {
  Event<int> event;
  // A typed null pointer, so that the overload for objects and methods is chosen. Connecting it
  // adds nothing.
  Listener* none = nullptr;
  EXPECT_FALSE(event.Connect(none, &Listener::OnA).connected());
  EXPECT_TRUE(event.empty());
}

// Stands in for a scene component: its token expires when it is destroyed.
struct Component {
  std::shared_ptr<char> alive = std::make_shared<char>();
  int calls = 0;
  // A weak pointer lets the event notice the end of the object without keeping it alive.
  std::weak_ptr<const void> LifetimeToken() const { return alive; }
  void OnFire() { ++calls; }
};

TEST(Event, HandlersOfAnExpiredObjectAreSkippedAndDropped) {
  Component a, b;
  Event<> event;
  Connection ca = event.Connect(&a, &Component::OnFire);
  event.Connect(&b, &Component::OnFire);
  event();
  EXPECT_EQ(a.calls, 1);

  // Just the token goes away; the object itself stays, so its call count can still be read below.
  // The event must treat it as gone right away, before another firing.
  a.alive.reset();  // "destroyed"
  EXPECT_FALSE(ca.connected());
  EXPECT_EQ(event.size(), 1u);
  EXPECT_FALSE(event.Contains(&a, &Component::OnFire));
  event();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 2);
}

TEST(Event, ObjectExpiringDuringAFiringIsSkipped) {
  Component a, b;
  Event<> event;
  // The token expires after the firing has begun, so expiry has to be checked just before a
  // handler's call, not once at the start. The lambda and a's handler remain, hence the size of 2.
  event.Connect([&] { b.alive.reset(); });
  event.Connect(&b, &Component::OnFire);
  event.Connect(&a, &Component::OnFire);
  event();
  EXPECT_EQ(b.calls, 0);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(event.size(), 2u);
}

TEST(Event, TokenGuardsAPlainFunctionToo) {
  auto owner = std::make_shared<int>(0);
  int calls = 0;
  Event<> event;
  // The token is passed explicitly here, tying a lambda to an owner it never mentions.
  Connection c = event.Connect(std::weak_ptr<const void>(owner), [&] { ++calls; });
  event();
  owner.reset();
  event();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(c.connected());
  EXPECT_TRUE(event.empty());
}

TEST(Connection, DisconnectIsIdempotentAndSharedByCopies) {
  Event<> event;
  int calls = 0;
  Connection c = event.Connect([&] { ++calls; });
  // Copies refer to the same handler, so disconnecting through one is visible in the other, and
  // repeating it does nothing.
  Connection copy = c;
  EXPECT_TRUE(copy.connected());
  c.Disconnect();
  c.Disconnect();
  EXPECT_FALSE(copy.connected());
  copy.Disconnect();
  event();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Connection().connected());
  Connection().Disconnect();
}

TEST(Connection, OutlivingTheEventIsHarmless) {
  // Declared outside the block so that it outlives the event, whose destruction must leave it
  // unconnected.
  Connection c;
  {
    Event<> event;
    c = event.Connect([] {});
    EXPECT_TRUE(c.connected());
  }
  EXPECT_FALSE(c.connected());
  c.Disconnect();
}

TEST(Connection, SurvivesAMoveOfTheEvent) {
  Event<> event;
  int calls = 0;
  Connection c = event.Connect([&] { ++calls; });
  // The handler moves along with the event, and the old Connection must still find it there:
  // disconnecting through it stops the second call.
  Event<> moved = std::move(event);
  moved();
  EXPECT_TRUE(c.connected());
  c.Disconnect();
  moved();
  EXPECT_EQ(calls, 1);
}

TEST(ScopedConnection, DisconnectsAtTheEndOfItsScope) {
  Event<> event;
  int calls = 0;
  {
    ScopedConnection scoped = event.Connect([&] { ++calls; });
    event();
    // Ownership passes to movedTo, whose end of scope disconnects the handler.
    ScopedConnection movedTo = std::move(scoped);
    EXPECT_TRUE(movedTo.connected());
    EXPECT_FALSE(scoped.connected());  // NOLINT: checking the moved-from state
  }
  event();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(event.empty());

  Connection kept;
  {
    ScopedConnection scoped = event.Connect([&] { ++calls; });
    // Release gives up ownership, so leaving the block no longer disconnects the handler.
    kept = scoped.Release();
  }
  EXPECT_TRUE(kept.connected());

  ScopedConnection reassigned = event.Connect([] {});
  reassigned = event.Connect([] {});  // the first one is disconnected
  // The two are the handler behind kept and the second one assigned to reassigned.
  EXPECT_EQ(event.size(), 2u);
}

TEST(Event, FiringDoesNotAllocate) {
  std::vector<std::string> log;
  // Ten entries are logged while allocations are counted, so the room is set aside first. Entries
  // such as "x.V0" are short enough for the string's internal buffer.
  log.reserve(16);
  Listener x{&log, "x"};
  Component component;
  Event<int> event;
  int sum = 0;
  {
    test::AllocationScope connecting;
    event.Connect([&sum](int n) { sum += n; });
    event.Connect(&x, &Listener::OnVirtual);
    EXPECT_GT(connecting.count(), 0u);  // the counter sees allocations
  }
  Event<> plain;
  // Removes itself on the first firing, which makes the event clean up its list within the counted
  // part.
  Connection self = plain.Connect([&] { self.Disconnect(); });
  plain.Connect(&component, &Component::OnFire);

  // Starts after the connections are made, because connecting does allocate. The loop then adds 0
  // to 9, giving 45, and component is called once per firing of plain.
  test::AllocationScope firing;
  for (int i = 0; i < 10; ++i) event(i);
  log.clear();
  plain();  // a removal during the firing, compacted afterwards
  plain();
  EXPECT_EQ(firing.count(), 0u);
  EXPECT_EQ(sum, 45);
  EXPECT_EQ(component.calls, 2);
}

}  // namespace
}  // namespace engine
