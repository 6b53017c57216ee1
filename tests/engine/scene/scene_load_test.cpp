/*
 * Loads scenes from files and from JSON text and checks both outcomes. A good scene yields objects
 * with template values, overrides and references in place, while a bad one reports errors by file
 * and JSON path and leaves the current scene running. LoadSceneNow and LoadSceneFromJson give
 * their result at once; LoadScene takes effect in a later Step, so those tests step the world
 * before looking. Ref handles held across a load show which objects survived it.
 */
#include <gtest/gtest.h>

#include "test_components.h"

using namespace engine;
using namespace scene_test;

namespace {

class SceneLoad : public SceneTest {};

TEST_F(SceneLoad, LoadsObjectsInstancesOverridesAndReferences) {
  // The message tests for an empty error list first, since a load could fail without one and
  // indexing it would then be invalid.
  ASSERT_TRUE(world.LoadSceneNow("Start")) << (world.lastLoadErrors().empty() ? "" : world.lastLoadErrors()[0]);
  SceneObject* first = world.FindObject("Level/FirstHolder");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().localPosition(), glm::vec3(1, 0, 0));
  auto* e = first->GetComponent<Everything>();
  EXPECT_EQ(e->count, 42);  // overridden
  EXPECT_EQ(e->text, "overridden");
  EXPECT_EQ(e->rings.size(), 1u);  // from the template
  // A reference inside a template must point into the instance that was made from it, not at the
  // template's own child.
  EXPECT_EQ(e->target.get(), first->FindChild("Hole"));
  EXPECT_EQ(first->FindChild("Hole")->GetComponent<Tracer>()->label, "firstHole");

  auto* watcher = world.FindObject("Watcher")->GetComponent<Everything>();
  EXPECT_EQ(watcher->target.get(), first->FindChild("Hole"));
  EXPECT_EQ(watcher->peer.get(), e);  // a component reference to an object takes its component
  ASSERT_NE(watcher->prefab.get(), nullptr);
  // The prefab field holds the library's own template object, not a copy, so the pointers must be
  // equal.
  EXPECT_EQ(watcher->prefab.get(), TemplateLibrary::Get("Holder"));
  ASSERT_NE(watcher->table, nullptr);
  EXPECT_EQ(watcher->table->text, "hello table\n");
  EXPECT_EQ(watcher->mode, Mode::Battle);

  // Invoking the event calls a method on another object's Receiver, which records the call, so
  // this proves that the target and the method name were both bound during loading.
  watcher->onHit.Invoke();
  EXPECT_EQ(world.FindObject("Level")->GetComponent<Receiver>()->got, std::vector<std::string>{"hit"});
  EXPECT_EQ(world.FindObject("Hidden"), nullptr);  // inactive objects are not found by name
}

TEST_F(SceneLoad, PersistentObjectsSurviveASceneLoad) {
  ASSERT_TRUE(world.LoadSceneNow("Start"));
  // A Ref turns false once its object is destroyed, so it can be tested after the load where a raw
  // pointer would dangle.
  Ref<SceneObject> manager = world.FindObject("Manager");
  Ref<SceneObject> level = world.FindObject("Level");
  ASSERT_TRUE(manager && level);
  EXPECT_TRUE(manager->persistent());
  // This only asks for the load; the scene changes during the Step that follows.
  world.LoadScene("Second");
  world.Step(0.02f);
  EXPECT_TRUE(manager);
  EXPECT_FALSE(level);
  EXPECT_NE(world.FindObject("Other"), nullptr);
  EXPECT_EQ(world.sceneName(), "Second");
}

TEST_F(SceneLoad, MessagesByObjectName) {
  ASSERT_TRUE(world.LoadSceneNow("Start"));
  // Capture starts after the scene load, so the two warnings counted at the end come from the two
  // failed sends, one each, and the successful send adds none.
  LogCapture log;
  EXPECT_TRUE(world.SendMessageTo("Manager", "OnReward", "300"));
  EXPECT_EQ(world.FindObject("Manager")->GetComponent<Receiver>()->got, std::vector<std::string>{"reward:300"});
  EXPECT_FALSE(world.SendMessageTo("Manager", "NoSuchMethod", ""));
  EXPECT_FALSE(world.SendMessageTo("Nobody", "OnReward", ""));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

struct BadCase {
  const char* what;
  const char* json;
  // It may match any error in the list, not just the first, because one mistake can lead to
  // several errors.
  const char* expected;  // a fragment of the error, including the JSON path
};

TEST_F(SceneLoad, BadInputFailsWholeWithFileAndPath) {
  // The numeric cases fail at two stages. 1e400 does not fit even a double, so the text is
  // rejected as malformed and no path is expected. 1e300, 1e40 and -3.5e38 fit a double but pass
  // the largest float, about 3.4e38, so they parse and are refused at their own path, down to the
  // array index. Layers stop at 31, so 32 is the first value refused.
  const BadCase cases[] = {
      {"malformed", R"({"objects": [ {"name": "x", } ]})", "malformed JSON"},
      {"number too large", R"({"objects": [ {"layer": 1e400} ]})", "malformed JSON"},
      {"not a scene", R"([1, 2])", "expected an object at the top"},
      {"unknown type", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
       "/objects/0/components/0/type: unknown component type 'Nope'"},
      {"unknown field", R"({"objects": [{"components": [{"type": "Everything", "fields": {"cuont": 1}}]}]})",
       "/objects/0/components/0/fields/cuont: unknown field 'cuont'"},
      {"wrong type", R"({"objects": [{"components": [{"type": "Everything", "fields": {"count": "one"}}]}]})",
       "/objects/0/components/0/fields/count: expected an integer"},
      {"fraction for int", R"({"objects": [{"components": [{"type": "Everything", "fields": {"count": 1.5}}]}]})",
       "fields/count: expected an integer"},
      {"bad enum", R"({"objects": [{"components": [{"type": "Everything", "fields": {"mode": "Bulet"}}]}]})",
       "fields/mode: unknown name 'Bulet'"},
      {"nested record", R"({"objects": [{"components": [{"type": "Everything", "fields": {"rings": [{"radius": true}]}}]}]})",
       "fields/rings/0/radius: expected a number"},
      {"dangling reference", R"({"objects": [{"components": [{"type": "Everything", "fields": {"target": "ghost"}}]}]})",
       "fields/target: no object or component with id 'ghost'"},
      {"wrong reference type",
       R"({"objects": [{"id": "plain", "components": [{"type": "Everything", "fields": {"peer": "t"}}]},
                       {"components": [{"type": "Tracer", "id": "t"}]}]})",
       "fields/peer: reference points to an object of the wrong type"},
      {"missing asset", R"({"objects": [{"components": [{"type": "Everything", "fields": {"table": "Tables/none"}}]}]})",
       "fields/table: missing asset 'Tables/none'"},
      {"missing template", R"({"objects": [{"template": "NoSuch"}]})", "/objects/0/template: template 'NoSuch' could not be loaded"},
      {"self-nesting template", R"({"objects": [{"template": "Nested/Self"}]})", "nests itself"},
      {"unknown object key", R"({"objects": [{"nmae": "x"}]})", "/objects/0/nmae: unknown key 'nmae'"},
      {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "/objects/1/id: duplicate id 'a'"},
      {"layer out of range", R"({"objects": [{"layer": 32}]})", "/objects/0/layer: layer must be 0..31"},
      {"position beyond a float", R"({"objects": [{"position": [0, 1e300, 0]}]})",
       "/objects/0/position/1: number out of range for a float"},
      {"rotation beyond a float", R"({"objects": [{"rotation": [0, 0, -1e39]}]})",
       "/objects/0/rotation/2: number out of range for a float"},
      {"quaternion beyond a float", R"({"objects": [{"rotation": [0, 0, 0, 1e300]}]})",
       "/objects/0/rotation/3: number out of range for a float"},
      {"float field beyond a float", R"({"objects": [{"components": [{"type": "Everything", "fields": {"speed": 1e300}}]}]})",
       "/objects/0/components/0/fields/speed: number out of range for a float"},
      {"vector field beyond a float", R"({"objects": [{"components": [{"type": "Everything", "fields": {"v4": [0, 0, 0, -3.5e38]}}]}]})",
       "fields/v4/3: number out of range for a float"},
      {"record field beyond a float", R"({"objects": [{"components": [{"type": "Everything", "fields": {"rings": [{"radius": 1e40}]}}]}]})",
       "fields/rings/0/radius: number out of range for a float"},
      {"persistent child", R"({"objects": [{"children": [{"persistent": true}]}]})", "only root objects can be persistent"},
      {"bad override", R"({"objects": [{"template": "Holder", "overrides": [{"path": "Nope", "type": "Tracer"}]}]})",
       "/objects/0/overrides/0/path: no object 'Nope'"},
  };
  // A good scene is loaded first so that each failure below has a current scene it could damage.
  ASSERT_TRUE(world.LoadSceneNow("Second"));
  Ref<SceneObject> other = world.FindObject("Other");
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case keeps an earlier case's log from satisfying the check below.
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneFromJson("Bad", c.json, "bad.json"));
    ASSERT_FALSE(world.lastLoadErrors().empty());
    bool found = false;
    for (const std::string& e : world.lastLoadErrors()) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "first error: " << world.lastLoadErrors().front();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // first error begins with the file name.
    EXPECT_EQ(world.lastLoadErrors().front().rfind("bad.json", 0), 0u) << world.lastLoadErrors().front();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not loaded"));
    // The current scene goes on.
    EXPECT_TRUE(other);
    EXPECT_EQ(world.sceneName(), "Second");
  }
}

TEST_F(SceneLoad, AFailedLoadBuildsNoObjectsAndRunsNoHandlers) {
  // The trace is shared between tests, so entries left by earlier ones have to go first.
  Trace().clear();
  // The valid Tracer stands before the broken component, so a loader that built objects while
  // still reading would leave a trace entry or a root behind.
  const char* json = R"({"objects": [{"components": [{"type": "Tracer"}, {"type": "Everything", "fields": {"count": "x"}}]}]})";
  EXPECT_FALSE(world.LoadSceneFromJson("Bad", json, "bad.json"));
  EXPECT_TRUE(Trace().empty());
  EXPECT_TRUE(world.scene().roots.empty());
}

TEST_F(SceneLoad, MissingSceneFileKeepsTheCurrentScene) {
  ASSERT_TRUE(world.LoadSceneNow("Second"));
  LogCapture log;
  // The failure is not returned here; it shows up in the log once the Step tries the load.
  world.LoadScene("DoesNotExist");
  world.Step(0.02f);
  EXPECT_EQ(world.sceneName(), "Second");
  EXPECT_NE(world.FindObject("Other"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DoesNotExist"));
  // A scene name that climbs out of its folder with dots is refused.
  EXPECT_FALSE(world.LoadSceneNow("../scenes/Second"));
}

TEST_F(SceneLoad, DumpShowsFieldsByName) {
  ASSERT_TRUE(world.LoadSceneNow("Start"));
  Json dump = DumpTree(*world.FindObject("Watcher"));
  // Everything has to be the Watcher's first component for this index to hold.
  const Json& fields = dump["components"][0]["fields"];
  // Values come back in readable form: the enum as its name, the asset as its load path and the
  // reference as text rather than an address.
  EXPECT_EQ(fields["mode"], "Battle");
  EXPECT_EQ(fields["table"], "Tables/lang");
  EXPECT_EQ(fields["target"], "Hole");
  EXPECT_EQ(fields["onHit"][0]["method"], "OnHit");
}

}  // namespace
