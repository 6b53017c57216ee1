// Tearing down a world whose scene has many root objects (a level unloaded, the game quitting):
// the time per object must not grow with the number of objects.
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class Marker : public engine::Component {
  LONGSHOT_COMPONENT(Marker)
  int value = 0;
  void Fields(engine::FieldVisitor& v) override { v.Field("value", value); }
};

// Roots with one child and one component each, as a flat scene of small props is built.
void TearDownRoots(benchmark::State& state) {
  const auto roots = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < roots; ++i) {
      engine::SceneObject* root = world->CreateObject("prop");
      root->AddComponent<Marker>();
      world->CreateObject("part", root);
    }
    state.ResumeTiming();
    world.reset();
  }
  state.SetComplexityN(roots);
  state.counters["ns_per_root"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * roots,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TearDownRoots)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
