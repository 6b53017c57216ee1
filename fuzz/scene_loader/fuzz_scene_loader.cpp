// Feeds arbitrary bytes to the scene and template builder. Any input must either build or fail
// with errors — never crash, hang or leak.
#include "engine/core/log.h"
#include "engine/scene/listeners.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "game/registration/registration.h"

#include <cstddef>
#include <cstdint>

namespace {

enum class Kind { One, Two };

}  // namespace

// Used at global scope, so the unnamed namespace is closed before it and reopened after.
LONGSHOT_ENUM_NAMES(Kind, {Kind::One, "One"}, {Kind::Two, "Two"});

namespace {

// A list element with its own Fields, so that input reaches nested records too.
struct Entry {
  float value = 0;
  std::string label;
  void Fields(engine::FieldVisitor& v) {
    v.Field("value", value);
    v.Field("label", label);
  }
};

// Holds one member for each of many field shapes: scalars, vectors, an enum, records, a list of
// lists, object and component references, an asset and listeners. A new field kind is fuzzed
// through this class only once it has a member and a line in Fields.
class FuzzFields : public engine::Component {
  LONGSHOT_COMPONENT(FuzzFields)
  bool b = false;
  int i = 0;
  std::int64_t l = 0;
  float f = 0;
  std::string s;
  glm::vec3 v{0};
  glm::quat q{1, 0, 0, 0};
  engine::Color c;
  Kind k = Kind::One;
  std::vector<Entry> entries;
  std::vector<std::vector<int>> grid;
  engine::Ref<engine::SceneObject> self;
  engine::Ref<engine::SceneObject> child;
  engine::Ref<FuzzFields> peer;
  std::shared_ptr<engine::TextAsset> text;
  engine::ListenerList listeners;
  void Fields(engine::FieldVisitor& vis) override {
    vis.Field("b", b);
    vis.Field("i", i);
    vis.Field("l", l);
    vis.Field("f", f);
    vis.Field("s", s);
    vis.Field("v", v);
    vis.Field("q", q);
    vis.Field("c", c);
    vis.Field("k", k);
    vis.Field("entries", entries);
    vis.Field("grid", grid);
    vis.Field("self", self);
    vis.Field("child", child);
    vis.Field("peer", peer);
    vis.Field("text", text);
    vis.Field("listeners", listeners);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetConsoleEnabled(false);
  engine::Resources::SetRoot(FUZZ_TEMPLATES);
  game::RegisterAllComponents();
  // Registered beside the game's components so that a fuzzed document can name this one as well.
  engine::ComponentRegistry::Register<FuzzFields>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // The same bytes are tried as both document kinds. The tree and error list are fresh for each,
  // so the first build leaves nothing behind for the second.
  for (engine::DocumentKind kind : {engine::DocumentKind::Scene, engine::DocumentKind::Template}) {
    engine::ObjectTree tree;
    std::vector<std::string> errors;
    if (engine::SceneBuilder::BuildDocument(text, "fuzz.json", kind, tree, errors)) {
      // Dumping a successfully built tree exercises the writing side of the fields; the result
      // itself is not needed.
      for (const auto& root : tree.roots) (void)engine::DumpTree(*root);
    }
  }
  return 0;
}
