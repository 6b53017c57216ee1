// Per-frame costs of the core basics: event firing, curve evaluation, input frames, random draws.
#include <benchmark/benchmark.h>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/input.h"
#include "engine/core/random.h"

namespace {

struct Counter {
  int value = 0;
  void Add(int n) { value += n; }
};

// The same object and method are connected repeatedly, and the item count takes each connection as
// a separate call: with Arg(64), one event(1) counts as 64 items.
void BM_EventInvoke(benchmark::State& state) {
  engine::Event<int> event;
  Counter counter;
  for (int i = 0; i < state.range(0); ++i) event.Connect(&counter, &Counter::Add);
  for (auto _ : state) {
    event(1);
    benchmark::DoNotOptimize(counter.value);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(8)->Arg(64);

// Each iteration removes the listener it added, so the list does not grow and the cost is that of
// a nearly empty event.
void BM_EventConnectDisconnect(benchmark::State& state) {
  engine::Event<int> event;
  Counter counter;
  for (auto _ : state) {
    event.Connect(&counter, &Counter::Add);
    benchmark::DoNotOptimize(event.Disconnect(&counter, &Counter::Add));
  }
}
BENCHMARK(BM_EventConnectDisconnect);

// Keys sit at times 0 to n - 1 with values cycling through 0, 1, 2. The time sweeps in steps of
// 0.013 and wraps before passing the last key: two keys give about 77 evaluations per sweep.
void BM_CurveEvaluate(benchmark::State& state) {
  engine::Curve curve;
  for (int i = 0; i < state.range(0); ++i)
    curve.AddKey({static_cast<float>(i), static_cast<float>(i % 3), 0.5f, -0.5f});
  const float end = static_cast<float>(state.range(0) - 1);
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.Evaluate(t));
    t += 0.013f;
    if (t > end) t = 0.0f;
  }
}
BENCHMARK(BM_CurveEvaluate)->Arg(2)->Arg(16);

// Queueing is timed along with BeginFrame; Arg(0) gives the cost of a frame without pointer
// events.
void BM_InputFrame(benchmark::State& state) {
  engine::Input input;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) input.QueuePointerMove({static_cast<float>(i), 1.0f});
    input.BeginFrame();
    benchmark::DoNotOptimize(input.pointerDelta());
  }
}
BENCHMARK(BM_InputFrame)->Arg(0)->Arg(16);

// The fixed seed makes each run draw the same sequence.
void BM_RandomFloatRange(benchmark::State& state) {
  engine::Random random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(-3.0f, 3.0f));
}
BENCHMARK(BM_RandomFloatRange);

void BM_RandomIntRange(benchmark::State& state) {
  engine::Random random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 30));
}
BENCHMARK(BM_RandomIntRange);

}  // namespace
BENCHMARK_MAIN();
