// Small components used by the scene tests: a trace of lifecycle calls and fields of every kind.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/listeners.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace scene_test {

enum class Mode { Bullet, TimeGame, Battle };

}  // namespace scene_test

// Stands outside the namespace blocks with qualified names, and ahead of Everything, whose Fields
// passes a Mode to the visitor.
LONGSHOT_ENUM_NAMES(scene_test::Mode, {scene_test::Mode::Bullet, "Bullet"}, {scene_test::Mode::TimeGame, "TimeGame"},
                    {scene_test::Mode::Battle, "Battle"});

namespace scene_test {

// One list shared by all Tracers, in the order the hooks ran. It is returned by reference so that
// tests can clear it just before the action they check.
std::vector<std::string>& Trace();

// Records every hook as "<name>.<hook>".
class Tracer : public engine::Component {
  LONGSHOT_COMPONENT(Tracer)
  Tracer() = default;
  // The label is set during construction, so even the first hook records it.
  explicit Tracer(std::string l) : label(std::move(l)) {}
  std::string label = "t";
  void Fields(engine::FieldVisitor& v) override { v.Field("label", label); }

 protected:
  // Each hook does nothing but append, so a label of "hole" gives "hole.create" here.
  void OnCreate() override { Trace().push_back(label + ".create"); }
  void OnEnable() override { Trace().push_back(label + ".enable"); }
  void Start() override { Trace().push_back(label + ".start"); }
  void Update() override { Trace().push_back(label + ".update"); }
  void LateUpdate() override { Trace().push_back(label + ".late"); }
  void OnDisable() override { Trace().push_back(label + ".disable"); }
  void OnDestroy() override { Trace().push_back(label + ".destroy"); }
  void OnChildrenChanged() override { Trace().push_back(label + ".children"); }
  // The one hook that yields two different entries: ".pause" for true and ".resume" for false.
  void OnApplicationPause(bool p) override { Trace().push_back(label + (p ? ".pause" : ".resume")); }
};

// A plain value type and not a component. As the element of Everything::rings it makes visitors
// descend through a list into nested fields.
struct Ring {
  float radius = 1;
  int score = 0;
  engine::Color color;
  void Fields(engine::FieldVisitor& v) {
    v.Field("radius", radius);
    v.Field("score", score);
    v.Field("color", color);
  }
};

// One field of each kind.
class Everything : public engine::Component {
  LONGSHOT_COMPONENT(Everything)
  bool flag = false;
  int count = 0;
  std::int64_t big = 0;
  float speed = 0;
  std::string text;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 v4{0};
  engine::Color tint;
  // glm's constructor takes w first, so this is the identity rotation.
  glm::quat turn{1, 0, 0, 0};
  Mode mode = Mode::Bullet;
  std::vector<int> numbers;
  std::vector<Ring> rings;
  // The copy tests use target, peer and prefab to tell references inside the copied tree from
  // those that leave it.
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Everything> peer;
  engine::Ref<engine::SceneObject> prefab;
  std::shared_ptr<engine::TextAsset> table;
  engine::ListenerList onHit;

  // A visitor learns of a member through its line here, so a new member needs one too.
  void Fields(engine::FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("big", big);
    v.Field("speed", speed);
    v.Field("text", text);
    v.Field("v2", v2);
    v.Field("v3", v3);
    v.Field("v4", v4);
    v.Field("tint", tint);
    v.Field("turn", turn);
    v.Field("mode", mode);
    v.Field("numbers", numbers);
    v.Field("rings", rings);
    v.Field("target", target);
    v.Field("peer", peer);
    v.Field("prefab", prefab);
    v.Field("table", table);
    v.Field("onHit", onHit);
  }
};

// Answers messages, for listeners and messages by name.
class Receiver : public engine::Component {
  LONGSHOT_COMPONENT(Receiver)
  std::vector<std::string> got;
  // The two handlers differ in signature, one without an argument and one with, so binding is
  // exercised for both.
  void Messages(engine::MessageBinder& m) override {
    m.Bind("OnHit", &Receiver::OnHit);
    m.Bind("OnReward", &Receiver::OnReward);
  }
  void OnHit() { got.push_back("hit"); }
  // The view is copied into a string because the text behind it need not outlive the call; "gold"
  // is stored as "reward:gold".
  void OnReward(std::string_view argument) { got.push_back("reward:" + std::string(argument)); }
};

// Sets up a world whose assets come from the fixtures folder.
class SceneTest : public ::testing::Test {
 protected:
  // A fixture that overrides this calls it first and registers its own components afterwards.
  void SetUp() override;
  void TearDown() override;
  static std::filesystem::path Fixtures();
  // Each test gets a new world. It is destroyed after TearDown, so hooks that run during its
  // destruction are recorded after the trace was cleared there, and the clear in the next SetUp
  // removes them.
  engine::World world;
};

}  // namespace scene_test
