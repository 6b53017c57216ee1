/*
 * Tests the message bus that maps a SendType to an ordered list of callbacks. A callback is either
 * an object with a method or a function object, and its equality decides both whether a second
 * registration is ignored and what an unregistration removes. Sending works on a snapshot of the
 * list, so callbacks may change subscriptions while a message is being delivered. Most tests use a
 * bus owned by the fixture; the last one goes through the static Send calls and must remove its
 * callback itself.
 */
#include "game/foundation/send.h"

#include "engine/core/event.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A bus of its own per test, so no subscription leaks between tests.
class TestBus : public BaseSend<SendType, TestBus> {};

// Writes its name into the shared trace, so the trace shows who was called and in what order. The
// bus is given the recorder's address, so a recorder must stay in place while it is registered.
// The during hook lets a test act in the middle of a delivery.
struct Recorder {
  std::vector<std::string>* trace = nullptr;
  std::string name;
  TestBus* bus = nullptr;
  std::function<void()> during;

  void OnMsg(const SendObjects&) {
    // Recorded before the hook runs, so the trace keeps call order even if the hook sends or
    // changes subscriptions.
    trace->push_back(name);
    if (during) during();
  }
  void Other(const SendObjects&) { trace->push_back(name + ".other"); }
};

class SendTest : public ::testing::Test {
 protected:
  Recorder Make(std::string name) { return Recorder{&trace, std::move(name), &bus, {}}; }
  TestBus bus;
  std::vector<std::string> trace;
};

TEST_F(SendTest, SameObjectAndMethodRegistersOnce) {
  Recorder a = Make("a");
  bus.BaseRegisterMsg(SendType::LangChange, {&a, &Recorder::OnMsg});
  // The same object and method again is ignored; otherwise the trace would hold "a" twice.
  bus.BaseRegisterMsg(SendType::LangChange, {&a, &Recorder::OnMsg});
  bus.BaseRegisterMsg(SendType::LangChange, {&a, &Recorder::Other});  // another method is another callback
  bus.BaseSendMsg(SendType::LangChange, {});
  EXPECT_THAT(trace, ElementsAre("a", "a.other"));
}

TEST_F(SendTest, DeliversInRegistrationOrderToThatKeyOnly) {
  Recorder a = Make("a"), b = Make("b"), c = Make("c");
  // Registering b before a separates registration order from the order of names or declarations.
  bus.BaseRegisterMsg(SendType::LangChange, {&b, &Recorder::OnMsg});
  bus.BaseRegisterMsg(SendType::LangChange, {&a, &Recorder::OnMsg});
  bus.BaseRegisterMsg(SendType::GoldChange, {&c, &Recorder::OnMsg});
  bus.BaseSendMsg(SendType::LangChange, {});
  EXPECT_THAT(trace, ElementsAre("b", "a"));
}

TEST_F(SendTest, PayloadReachesEveryCallback) {
  std::vector<int> seen;
  BroadcastCallBack first([&](const SendObjects& objs) { seen.push_back(std::any_cast<int>(objs.at(0))); });
  BroadcastCallBack second([&](const SendObjects& objs) { seen.push_back(std::any_cast<int>(objs.at(1))); });
  bus.BaseRegisterMsg(SendType::ScoreChange, first);
  bus.BaseRegisterMsg(SendType::ScoreChange, second);
  // Both callbacks receive the whole list and each reads its own position. A list that is too
  // short would make at() throw.
  bus.BaseSendMsg(SendType::ScoreChange, {7, 9});
  EXPECT_THAT(seen, ElementsAre(7, 9));
}

TEST_F(SendTest, DeliveryRunsOverASnapshot) {
  Recorder self = Make("self"), later = Make("later"), victim = Make("victim"), added = Make("added");
  self.during = [&] { bus.BaseUnregisterMsg(SendType::LangChange, {&self, &Recorder::OnMsg}); };
  // Removes a callback that is still waiting its turn and adds a new one, both during the same
  // send.
  later.during = [&] {
    bus.BaseUnregisterMsg(SendType::LangChange, {&victim, &Recorder::OnMsg});
    bus.BaseRegisterMsg(SendType::LangChange, {&added, &Recorder::OnMsg});
  };
  bus.BaseRegisterMsg(SendType::LangChange, {&self, &Recorder::OnMsg});
  bus.BaseRegisterMsg(SendType::LangChange, {&later, &Recorder::OnMsg});
  bus.BaseRegisterMsg(SendType::LangChange, {&victim, &Recorder::OnMsg});

  bus.BaseSendMsg(SendType::LangChange, {});
  // The snapshot was taken before the first call, so victim is still called and added is not. A
  // callback may therefore run once more after it was unregistered during a send.
  EXPECT_THAT(trace, ElementsAre("self", "later", "victim"));

  trace.clear();
  // The hook has done its work and must not change the list again. The one on self can stay, since
  // self is no longer registered.
  later.during = nullptr;
  bus.BaseSendMsg(SendType::LangChange, {});
  EXPECT_THAT(trace, ElementsAre("later", "added"));
}

TEST_F(SendTest, UnregisteredKeyStaysAsAnEmptyList) {
  Recorder a = Make("a");
  bus.BaseSendMsg(SendType::TimeUpdate, {});  // nobody registered: nothing happens
  bus.BaseUnregisterMsg(SendType::TimeUpdate, {&a, &Recorder::OnMsg});
  // Neither sending to an unknown key nor unregistering from it may create an entry.
  EXPECT_FALSE(bus.broadcastTable.contains(SendType::TimeUpdate));

  bus.BaseRegisterMsg(SendType::TimeUpdate, {&a, &Recorder::OnMsg});
  bus.BaseUnregisterMsg(SendType::TimeUpdate, {&a, &Recorder::OnMsg});
  // This has to come before the lookup below, because operator[] would itself insert an empty list
  // for a missing key.
  ASSERT_TRUE(bus.broadcastTable.contains(SendType::TimeUpdate));
  EXPECT_THAT(bus.broadcastTable[SendType::TimeUpdate], IsEmpty());
  bus.BaseSendMsg(SendType::TimeUpdate, {});
  EXPECT_THAT(trace, IsEmpty());
}

TEST_F(SendTest, FunctionCallbacksEqualOnlyTheirCopies) {
  int calls = 0;
  BroadcastCallBack one([&](const SendObjects&) { ++calls; });
  // The body is the same as that of one, but a function callback is equal just to itself and its
  // copies, so this is a different callback.
  BroadcastCallBack two([&](const SendObjects&) { ++calls; });
  BroadcastCallBack copy = one;
  EXPECT_EQ(one, copy);
  EXPECT_FALSE(one == two);
  bus.BaseRegisterMsg(SendType::LangChange, one);
  bus.BaseRegisterMsg(SendType::LangChange, copy);
  bus.BaseRegisterMsg(SendType::LangChange, two);
  // The copy was ignored on registration because one was already there, and unregistering it
  // removes one. That leaves two, hence a single call.
  bus.BaseUnregisterMsg(SendType::LangChange, copy);
  bus.BaseSendMsg(SendType::LangChange, {});
  EXPECT_EQ(calls, 1);
}

TEST_F(SendTest, ThrowingCallbackStopsDeliveryAndReachesTheSender) {
  Recorder after = Make("after");
  BroadcastCallBack thrower([](const SendObjects&) { throw std::runtime_error("boom"); });
  bus.BaseRegisterMsg(SendType::LangChange, thrower);
  bus.BaseRegisterMsg(SendType::LangChange, {&after, &Recorder::OnMsg});
  // The exception is not swallowed: it leaves BaseSendMsg, and callbacks later in the list are
  // skipped for that message.
  EXPECT_THROW(bus.BaseSendMsg(SendType::LangChange, {}), std::runtime_error);
  EXPECT_THAT(trace, IsEmpty());
}

// A component as subscriber, used to show that the bus notices when the engine has destroyed it.
// The counter lives outside, so it can be read after the component is gone.
struct Listener : engine::Component {
  LONGSHOT_COMPONENT(Listener)
  int* calls = nullptr;
  void OnMsg(const SendObjects&) { ++*calls; }
};

TEST_F(SendTest, DestroyedComponentIsNeverCalledAndIsDropped) {
  engine::World world;
  int calls = 0;
  auto* gone = world.CreateObject("gone")->AddComponent<Listener>();
  auto* kept = world.CreateObject("kept")->AddComponent<Listener>();
  gone->calls = kept->calls = &calls;
  bus.BaseRegisterMsg(SendType::LangChange, {gone, &Listener::OnMsg});
  bus.BaseRegisterMsg(SendType::LangChange, {kept, &Listener::OnMsg});
  world.Destroy(gone->gameObject());
  // Destroy is followed by a step so that the removal has taken effect before the send.
  world.Step(0.016f);

  bus.BaseSendMsg(SendType::LangChange, {});
  EXPECT_EQ(calls, 1);
  // Nobody unregistered the destroyed component, yet after the send only the entry for kept is
  // left.
  EXPECT_EQ(bus.broadcastTable[SendType::LangChange].size(), 1u);
}

// The base whose method is subscribed is not the first base, so its address differs from the
// derived object's.
struct Tagged {
  int tag = 0;
};
struct Subscriber {
  int calls = 0;
  void OnMsg(const SendObjects&) { ++calls; }
};
// Tagged comes first and holds data, so the Subscriber part starts at a later address than the
// whole object.
struct DerivedSubscriber : Tagged, Subscriber {};

TEST_F(SendTest, ABaseClassMethodBindsAsEngineEventsBindIt) {
  DerivedSubscriber d;
  Subscriber* asBase = &d;
  // If the two addresses were equal, the checks below would pass without proving anything.
  ASSERT_NE(static_cast<void*>(asBase), static_cast<void*>(&d));
  bus.BaseRegisterMsg(SendType::LangChange, {&d, &Subscriber::OnMsg});
  // Both forms must be reduced to the same Subscriber address. If they were compared as given, d
  // would be registered twice and called twice.
  bus.BaseRegisterMsg(SendType::LangChange, {asBase, &Subscriber::OnMsg});  // the same subscriber
  bus.BaseSendMsg(SendType::LangChange, {});
  EXPECT_EQ(d.calls, 1);
  // Unregistering through the base pointer removes what was registered through the derived one.
  bus.BaseUnregisterMsg(SendType::LangChange, {asBase, &Subscriber::OnMsg});
  bus.BaseSendMsg(SendType::LangChange, {});
  EXPECT_EQ(d.calls, 1);

  // The same pair connects to an engine event and names the same binding there.
  engine::Event<const SendObjects&> event;
  event.Connect(&d, &Subscriber::OnMsg);
  EXPECT_TRUE(event.Contains(asBase, &Subscriber::OnMsg));
}

// Declares the method in a base class, so the subscription is made through ListenerBase while the
// object created is a DerivedListener.
struct ListenerBase : engine::Component {
  int* calls = nullptr;
  void OnMsg(const SendObjects&) { ++*calls; }
};
struct DerivedListener : ListenerBase {
  LONGSHOT_COMPONENT(DerivedListener)
};

TEST_F(SendTest, ADestroyedComponentSubscribedThroughItsBaseIsDropped) {
  engine::World world;
  int calls = 0;
  auto* gone = world.CreateObject("gone")->AddComponent<DerivedListener>();
  gone->calls = &calls;
  bus.BaseRegisterMsg(SendType::LangChange, {gone, &ListenerBase::OnMsg});
  // DestroyNow needs no world step, so the send directly afterwards already meets a destroyed
  // component.
  world.DestroyNow(gone->gameObject());
  bus.BaseSendMsg(SendType::LangChange, {});
  EXPECT_EQ(calls, 0);
  // The entry is dropped even though the callback was bound to a method of the base class.
  EXPECT_TRUE(bus.broadcastTable[SendType::LangChange].empty());
}

TEST(SendBus, StaticOperationsReachTheProcessWideBus) {
  std::vector<engine::SystemLanguage> seen;
  BroadcastCallBack callback(
      [&](const SendObjects& objs) { seen.push_back(std::any_cast<engine::SystemLanguage>(objs.at(0))); });
  Send::RegisterMsg(SendType::LangChange, callback);
  Send::SendMsg(SendType::LangChange, {engine::SystemLanguage::Chinese});
  // Needed for two reasons: the second send must find no listener, and the callback refers to a
  // local vector that is gone once the test returns.
  Send::UnregisterMsg(SendType::LangChange, callback);
  Send::SendMsg(SendType::LangChange, {engine::SystemLanguage::English});
  EXPECT_THAT(seen, ElementsAre(engine::SystemLanguage::Chinese));
  EXPECT_EQ(&Send::Instance(), &Send::Instance());
}

}  // namespace
}  // namespace game
