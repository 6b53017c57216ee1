// Cost of one frame of 1,000 running tweens: component tweens, multi-track runtimes with three
// tracks, and a runtime whose track follows a Bezier path (the costliest kind).
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "game/anim/vok_bezier_curve.h"
#include "game/anim/vok_tween_base.h"
#include "game/anim/vok_tween_runtime.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// ComponentTweens creates kTweens / 5 objects with five tweens each (200 × 5), so the count must
// stay a multiple of five or the reported items no longer match the work.
constexpr int kTweens = 1000;

// Turns the iteration count into a cost per tween: kIsRate divides the count by the elapsed time
// and kInvert flips that into seconds per tween, so a 50 µs frame gives 50 µs / 1000 = 50 ns. A
// runtime counts as one tween however many tracks it carries.
void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The three untimed steps keep first-frame work out of the measurement. The world must be fully
// populated before this is called.
void Frames(engine::World& world, benchmark::State& state) {
  for (int i = 0; i < 3; ++i) world.Step(0.016f);
  for (auto _ : state) world.Step(0.016f);
  Report(state);
}

// Sets only the type and the target; the other fields keep their defaults, so a Bezier track still
// needs its curve assigned by the caller.
game::Vok_Tween Track(game::Vok_TweenType type, engine::SceneObject* target) {
  game::Vok_Tween track;
  track._tweenType = type;
  track._tweenObject = target;
  return track;
}

// A thousand component tweens, two hundred of each kind, on objects with a sprite renderer.
void ComponentTweens(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  for (int i = 0; i < kTweens / 5; ++i) {
    engine::SceneObject* o = world.CreateObject("o");
    o->AddComponent<engine::SpriteRenderer>();
    // Every tween gets a repeating play type, because the library picks the number of iterations
    // and the load has to stay the same throughout.
    for (game::Vok_TweenBase* t : std::initializer_list<game::Vok_TweenBase*>{
             o->AddComponent<game::Vok_PositionTween>(), o->AddComponent<game::Vok_RotateTween>(),
             o->AddComponent<game::Vok_ScaleTween>(), o->AddComponent<game::Vok_AlphaTween>(),
             o->AddComponent<game::Vok_ColorTween>()})
      t->playType = game::PlayType::PingPong;
  }
  Frames(world, state);
}
BENCHMARK(ComponentTweens);

// A thousand runtimes, each with a position, a colour and a scale track.
void RuntimesWithThreeTracks(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  auto material = std::make_shared<engine::Material>();
  for (int i = 0; i < kTweens; ++i) {
    engine::SceneObject* target = world.CreateObject("target");
    // Odd objects get a sprite renderer and even ones a mesh renderer, 500 of each, so the colour
    // track is measured on both kinds of target.
    if (i % 2) target->AddComponent<engine::SpriteRenderer>();
    else target->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    engine::SceneObject* holder = world.CreateObject("runtime");
    // The holder stays inactive until its play type and tracks are set, so the runtime does not
    // become active with an empty track list.
    holder->SetActive(false);
    auto* runtime = holder->AddComponent<game::Vok_TweenRuntime>();
    runtime->playType = game::PlayType::Loop;
    runtime->tweens.push_back(Track(game::Vok_TweenType::PositionTween, target));
    runtime->tweens.push_back(Track(game::Vok_TweenType::ColorTween, target));
    runtime->tweens.push_back(Track(game::Vok_TweenType::ScaleTween, target));
    holder->SetActive(true);
  }
  Frames(world, state);
}
BENCHMARK(RuntimesWithThreeTracks);

// A thousand runtimes moving objects along one four-point Bezier path (30 samples per segment).
void RuntimesOnABezierPath(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  auto* path = world.CreateObject("path")->AddComponent<game::Vok_BezierCurve>();
  for (int i = 0; i < 4; ++i) path->AddPoint();
  for (int i = 0; i < kTweens; ++i) {
    engine::SceneObject* holder = world.CreateObject("walker");
    holder->SetActive(false);
    auto* runtime = holder->AddComponent<game::Vok_TweenRuntime>();
    runtime->playType = game::PlayType::Loop;
    // Durations run from 1.0 s to 1.999 s, so the walkers drift apart and sample different places
    // on the path instead of moving in lockstep.
    runtime->animationTime = 1.0f + 0.001f * static_cast<float>(i);
    // The target is the holder itself, so each track moves the object that carries its runtime.
    runtime->tweens.push_back(Track(game::Vok_TweenType::BezierCurve, holder));
    // All runtimes point to the same curve, which belongs to the world's "path" object and has to
    // outlive their use of it.
    runtime->tweens.back()._bezierCurve = path;
    holder->SetActive(true);
  }
  Frames(world, state);
}
BENCHMARK(RuntimesOnABezierPath);

}  // namespace

BENCHMARK_MAIN();
