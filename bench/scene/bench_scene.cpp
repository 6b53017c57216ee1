// Frame cost of the object model against the plain loop it replaces, and template copies.
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times three workloads: stepping a world of 1000 components that each move their transform, doing
// the same arithmetic through plain virtual calls, and instantiating a 100-object template. The
// first two report under the same counter name, so the gap between them is what the object model
// adds per object. The template is built from JSON text that names its component by type, so Mover
// is registered before the build.
class Mover : public engine::Component {
  LONGSHOT_COMPONENT(Mover)
  float speed = 1;
  void Fields(engine::FieldVisitor& v) override { v.Field("speed", speed); }

 protected:
  void Update() override {
    engine::Transform& t = transform();
    glm::vec3 p = t.localPosition();
    p.z += speed * 0.016f;
    t.SetLocalPosition(p);
  }
};

void WorldOf1000Movers(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("o")->AddComponent<Mover>();
  // Takes the first step before timing starts, so one-time work for new components stays out of
  // the figure.
  world.Step(0.016f);
  for (auto _ : state) world.Step(0.016f);
  state.SetItemsProcessed(state.iterations() * 1000);
  // The inverted rate gives seconds per object: 1000 iterations over 1000 objects in 0.02 s is
  // 2e-8, printed as 20n.
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(WorldOf1000Movers);

// The limit: the same work as virtual calls over a vector of heap objects.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainMover final : PlainBase {
  glm::vec3 position{0};
  float speed = 1;
  void Update() override { position.z += speed * 0.016f; }
};

void PlainLoopOf1000(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<PlainMover>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    // Forces the position writes out to memory, so the compiler cannot drop or merge the loop's
    // work.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlainLoopOf1000);

void CopyTemplateOf100Objects(benchmark::State& state) {
  engine::World world;
  engine::ObjectTree templateTree;  // inert, like a loaded template
  std::string json = R"({"object": {"name": "root", "id": "root", "components": [{"type": "Mover"}], "children": [)";
  // The root and these 99 children make 100 objects; the root keeps the default speed 1, while the
  // children also have a field to set.
  for (int i = 0; i < 99; ++i) {
    if (i) json += ",";
    json += R"({"name": "c)" + std::to_string(i) + R"(", "components": [{"type": "Mover", "fields": {"speed": 2}}]})";
  }
  json += "]}}";
  engine::ComponentRegistry::Register<Mover>();
  std::vector<std::string> errors;
  if (!engine::SceneBuilder::BuildDocument(json, "bench.json", engine::DocumentKind::Template, templateTree, errors)) {
    state.SkipWithError(errors.empty() ? "build failed" : errors.front().c_str());
    return;
  }
  const engine::SceneObject& original = *templateTree.roots.front();
  for (auto _ : state) {
    engine::SceneObject* copy = world.Instantiate(original);
    benchmark::DoNotOptimize(copy);
    // Destroying the copy is left out of the time, and doing it every iteration keeps the world
    // from growing as the run goes on.
    state.PauseTiming();
    world.DestroyNow(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(CopyTemplateOf100Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
