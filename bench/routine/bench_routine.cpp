// Cost of frame routines: a frame of waiting routines, a frame of routines resumed every frame,
// and starting a short routine (frame allocation included) against a plain per-frame callback.
#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

class Host : public engine::Component {
  LONGSHOT_COMPONENT(Host)
};

engine::Routine Sleeper() {
  for (;;) co_await engine::WaitSeconds{1e9f};
}

engine::Routine Ticker(long& ticks) {
  for (;;) {
    co_await engine::NextFrame{};
    ++ticks;
  }
}

engine::Routine Short(long& ticks) {
  ++ticks;
  co_await engine::NextFrame{};
}

constexpr int kRoutines = 1000;

void Counters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The scheduler's share of a frame in which 1000 routines wait on the game clock.
void FrameOf1000WaitingRoutines(benchmark::State& state) {
  engine::World world;
  Host* host = world.CreateObject("h")->AddComponent<Host>();
  for (int i = 0; i < kRoutines; ++i) host->StartRoutine(Sleeper());
  world.Step(0.016f);
  for (auto _ : state) world.routines().RunFrame(world);
  Counters(state);
}
BENCHMARK(FrameOf1000WaitingRoutines);

void FrameOf1000ResumedRoutines(benchmark::State& state) {
  engine::World world;
  Host* host = world.CreateObject("h")->AddComponent<Host>();
  long ticks = 0;
  for (int i = 0; i < kRoutines; ++i) host->StartRoutine(Ticker(ticks));
  for (auto _ : state) world.Step(0.016f);
  benchmark::DoNotOptimize(ticks);
  Counters(state);
}
BENCHMARK(FrameOf1000ResumedRoutines);

// The hand-written alternative: one std::function per frame and per object.
void FrameOf1000Callbacks(benchmark::State& state) {
  long ticks = 0;
  std::vector<std::function<void()>> callbacks;
  for (int i = 0; i < kRoutines; ++i) callbacks.emplace_back([&ticks] { ++ticks; });
  for (auto _ : state) {
    for (auto& f : callbacks) f();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(ticks);
  Counters(state);
}
BENCHMARK(FrameOf1000Callbacks);

// Start (allocation and first part), one resume, end and removal.
void StartAndFinish1000ShortRoutines(benchmark::State& state) {
  engine::World world;
  Host* host = world.CreateObject("h")->AddComponent<Host>();
  long ticks = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRoutines; ++i) host->StartRoutine(Short(ticks), "short");
    world.Step(0.016f);
  }
  benchmark::DoNotOptimize(ticks);
  Counters(state);
}
BENCHMARK(StartAndFinish1000ShortRoutines);

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
