/*
 * Exercises the bridge between the game and its host platform in both directions. Outgoing calls
 * carry typed HostValue arguments, which RecordingHost stores in order and answers from a script,
 * while ScopedHost decides which host is current. Incoming callbacks are addressed by object name
 * and message name: they are either delivered at once or queued on a World and sent as it is
 * stepped. The callback tests share a fixture whose Listener records each payload, so order and
 * timing can be read from one list.
 */
#include "engine/host/host.h"
#include "engine/host/host_callbacks.h"
#include "engine/host/recording_host.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(HostValue, DescribesEachKindAndHidesSecrets) {
  struct Case {
    HostValue value;
    std::string shown;
  };
  const Case cases[] = {
      {HostValue::Int(-1), "-1"},
      {HostValue::Int(100010), "100010"},
      {HostValue::Text("Banner1"), "\"Banner1\""},
      {HostValue::Text(""), "\"\""},
      {HostValue::Secret("12345"), "<hidden>"},
      {HostValue::TextList({"a", "b"}), "[\"a\", \"b\"]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToLogString(), c.shown);
  // The secret sits between two visible arguments, so the expected string also shows that hiding
  // it keeps its position and the separators.
  const HostValue args[] = {HostValue::Text("Banner1"), HostValue::Secret("98765"), HostValue::Int(1200)};
  const std::string described = DescribeHostCall("initWaterFallBannerAd", args);
  EXPECT_EQ(described, "initWaterFallBannerAd(\"Banner1\", <hidden>, 1200)");
  EXPECT_EQ(described.find("98765"), std::string::npos);
}

TEST(HostValue, ReadsOnlyItsOwnKind) {
  EXPECT_EQ(HostValue::Secret("x").asText(), "x") << "a secret still reaches the host";
  // Reading a value as another kind does not convert it: the text "7" gives 0, not 7.
  EXPECT_EQ(HostValue::Text("7").asInt(), 0);
  EXPECT_EQ(HostValue::Int(7).asText(), "");
  EXPECT_TRUE(HostValue::Int(7).asTextList().empty());
  // Kind takes part in equality, so equal characters are not enough for two values to match.
  EXPECT_NE(HostValue::Text("x"), HostValue::Secret("x"));
}

TEST(CurrentHost, ScopedHostPutsThePreviousOneBack) {
  RecordingHost outer, inner;
  EXPECT_EQ(CurrentHost(), nullptr);
  {
    // Each scope restores what it replaced when its block ends, so nested scopes unwind from inner
    // to outer and finally to null.
    ScopedHost a(&outer);
    EXPECT_EQ(CurrentHost(), &outer);
    {
      ScopedHost b(&inner);
      EXPECT_EQ(CurrentHost(), &inner);
    }
    EXPECT_EQ(CurrentHost(), &outer);
  }
  EXPECT_EQ(CurrentHost(), nullptr);
}

TEST(RecordingHost, RecordsCallsInOrderAndAnswersFromItsScript) {
  RecordingHost host;
  host.SetAnswer("getChannel", "xiaomi");
  host.Call("showToast", {HostValue::Text("hi")});
  EXPECT_EQ(host.CallText("getChannel", {}), "xiaomi");
  EXPECT_EQ(host.CallText("getWaterFallSetting", {HostValue::Int(1), HostValue::Int(2)}), "");
  host.Call("onQuitGame", {});

  EXPECT_THAT(host.Methods(), ElementsAre("showToast", "getChannel", "getWaterFallSetting", "onQuitGame"));
  // The last field tells the two entry points apart: false for Call, true for CallText, which
  // expects an answer.
  EXPECT_EQ(host.calls()[0], (HostCall{"showToast", {HostValue::Text("hi")}, false}));
  EXPECT_TRUE(host.calls()[1].query);
  EXPECT_EQ(host.Count("getChannel"), 1u);
  ASSERT_EQ(host.CallsTo("getWaterFallSetting").size(), 1u);
  EXPECT_THAT(host.CallsTo("getWaterFallSetting")[0].args, ElementsAre(HostValue::Int(1), HostValue::Int(2)));
  host.Clear();
  EXPECT_TRUE(host.calls().empty());
}

// Collects the messages the host sends it.
class Listener : public Component {
  LONGSHOT_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  std::function<void(std::string_view)> onHeard;
  // Only this message name is bound, which lets a test reach an existing object with a message it
  // does not handle.
  void Messages(MessageBinder& m) override { m.Bind("onAdShow", &Listener::OnAdShow); }
  void OnAdShow(std::string_view payload) {
    heard.emplace_back(payload);
    // Runs after the payload is recorded, so a callback posted from here comes later in the list.
    if (onHeard) onHeard(payload);
  }
};

class HostCallbacks : public ::testing::Test {
 protected:
  void SetUp() override { listener = world.CreateObject("SDKManager")->AddComponent<Listener>(); }
  // Steps frames of `dt` real seconds until `seconds` have passed.
  void Run(float seconds, float dt = 0.1f) {
    // The small tolerance absorbs rounding in the summed steps, so 0.3 seconds at 0.1 takes three
    // frames and not a fourth.
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
  }
  World world;
  Listener* listener = nullptr;
};

TEST_F(HostCallbacks, DeliverSendsAtOnceAndReportsAMissingTarget) {
  LogCapture log;
  EXPECT_TRUE(DeliverHostCallback(world, "SDKManager", "onAdShow", "now"));
  EXPECT_THAT(listener->heard, ElementsAre("now"));
  EXPECT_FALSE(DeliverHostCallback(world, "Nobody", "onAdShow", "x"));
  EXPECT_FALSE(DeliverHostCallback(world, "SDKManager", "onAdUnknown", "x"));
  // One warning for the missing object and one for the unbound message.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(HostCallbacks, PostedCallbacksWaitForTheirRealTimeDelay) {
  PostHostCallback(world, "SDKManager", "onAdShow", "second", 0.5f);
  PostHostCallback(world, "SDKManager", "onAdShow", "first", 0.2f);
  PostHostCallback(world, "SDKManager", "onAdShow", "third", 0.5f);
  EXPECT_EQ(PendingHostCallbacks(world), 3u);
  // With game time stopped, only a delay counted in unscaled time can run out.
  world.clock().SetTimeScale(0);  // real time, not game time
  Run(0.1f);
  EXPECT_TRUE(listener->heard.empty());
  // 0.3 seconds in total: past the 0.2 delay, short of the 0.5 ones.
  Run(0.2f);
  EXPECT_THAT(listener->heard, ElementsAre("first"));
  Run(0.3f);
  EXPECT_THAT(listener->heard, ElementsAre("first", "second", "third")) << "same due time: posting order";
  EXPECT_EQ(PendingHostCallbacks(world), 0u);
  Run(1.0f);
  EXPECT_EQ(listener->heard.size(), 3u) << "each is delivered once";
}

TEST_F(HostCallbacks, ACallbackPostedDuringDeliveryWaitsForALaterFrame) {
  listener->onHeard = [&](std::string_view payload) {
    if (payload == "a") PostHostCallback(world, "SDKManager", "onAdShow", "b");
  };
  PostHostCallback(world, "SDKManager", "onAdShow", "a");
  // Both callbacks have no delay, so a queue drained until empty would deliver "b" in this same
  // step.
  world.Step(0.1f);
  EXPECT_THAT(listener->heard, ElementsAre("a"));
  world.Step(0.1f);
  EXPECT_THAT(listener->heard, ElementsAre("a", "b"));
}

TEST_F(HostCallbacks, TheQueueOutlivesASceneLoadAndDropsUndeliverableCallbacks) {
  // The listener must survive the load, or the kept callback would have no target left.
  world.MarkPersistent(listener->gameObject());
  PostHostCallback(world, "SDKManager", "onAdShow", "kept", 0.3f);
  PostHostCallback(world, "Gone", "onAdShow", "lost", 0.0f);
  ASSERT_TRUE(world.LoadSceneFromJson("Next", R"({ "objects": [] })", "Next.json"));
  LogCapture log;
  Run(0.5f);
  EXPECT_THAT(listener->heard, ElementsAre("kept"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Gone"));
  EXPECT_EQ(PendingHostCallbacks(world), 0u);
}

}  // namespace
}  // namespace engine
