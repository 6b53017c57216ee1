// Frame cost of the real game scene ("Scene01" on a level with a moving arrangement).
//
// Headless (no window, no drawing): CPU time of one game frame while aiming and while a bullet
// flies — the game's and the engine's update work alone.
// Windowed (needs a display; run under Xvfb): one frame of the aiming view drawn at 1080×1920
// into an offscreen frame and finished (glFinish), beside bench/gl's minimal SDL2 + OpenGL
// program (its Reference class, compiled in) drawing its own fixture in the same run. Compare the medians, e.g.
//   xvfb-run -a -s "-screen 0 1280x2048x24" build/bench/game/bench_game --benchmark_repetitions=9
// The last frame of the game scene is saved as artifacts/bench_game_scene.png.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/gl/frame_renderer.h"
#include "engine/render/camera.h"
#include "engine/gl/offscreen.h"
#include "engine/gl/screenshot.h"
#include "engine/render/png_file.h"
#include "engine/platform/window.h"
#include "fixture.h"
#include "reference.h"
#include "scene_session.h"

namespace bench_game {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

void RunFrames(benchmark::State& state, SceneSession& session) {
  int rearms = 0;
  for (auto _ : state) {
    if (session.Frame()) continue;
    state.PauseTiming();
    ++rearms;
    const bool ok = session.Rearm();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError(session.error().c_str());
      break;
    }
  }
  state.counters["rearms"] = rearms;
}

void HeadlessFrame(benchmark::State& state, Phase phase) {
  SceneSession session;
  if (!session.Begin(phase)) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  RunFrames(state, session);
}

void AimingFrame(benchmark::State& state) { HeadlessFrame(state, Phase::Aiming); }
void BulletFlightFrame(benchmark::State& state) { HeadlessFrame(state, Phase::Flight); }
BENCHMARK(AimingFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BulletFlightFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A hidden window whose GL context both drawn benchmarks draw with (into their own 1080×1920
// offscreen frames); null, with the benchmark skipped, when there is no display.
std::unique_ptr<engine::platform::Window> OpenHiddenWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under Xvfb)");
    return nullptr;
  }
  engine::platform::WindowOptions options;
  options.hidden = true;
  options.width = 270;
  options.height = 480;
  auto window = engine::platform::Window::Open(options);
  if (!window) state.SkipWithError("no window");
  return window;
}

std::filesystem::path ArtifactPath(const char* name) {
  std::filesystem::create_directories(LONGSHOT_ARTIFACTS);
  return std::filesystem::path(LONGSHOT_ARTIFACTS) / name;
}

// Software rendering shares the machine's cores with everything else running: the best of the
// repetitions says most about the renderer itself (reported beside the median).
double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// The aiming view of the game scene, drawn by the engine's renderer through the world's render
// callback, as the windowed player draws it. Argument 0 without the sight camera (its
// screen-sized picture for the lens is then stale): how much of the frame that second pass costs.
void GameSceneDrawnFrame(benchmark::State& state) {
  const auto window = OpenHiddenWindow(state);
  if (!window) return;
  {
    engine::gl::FrameRenderer renderer;
    engine::gl::Offscreen target(renderer.device(), kWidth, kHeight);
    SceneSession session;
    if (!session.Begin(Phase::Aiming)) {
      state.SkipWithError(session.error().c_str());
      return;
    }
    engine::World& world = session.driver().world();
    world.application().SetScreenSize(kWidth, kHeight);
    world.SetRenderCallback([&] {
      renderer.Render(world, target.target());
      glFinish();
    });
    for (int i = 0; i < 3; ++i) session.Frame();   // uploads and the text atlas
    if (state.range(0) == 0)
      if (engine::Camera* sight = session.driver().shooter()->redDotCamera()) sight->SetEnabled(false);
    RunFrames(state, session);
    state.counters["draw_calls"] = static_cast<double>(renderer.stats().drawCalls);
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    engine::WritePng(ArtifactPath("bench_game_scene.png"), kWidth, kHeight,
                         engine::gl::ReadPixels(renderer.device(), target.target()));
    world.SetRenderCallback(nullptr);
  }
}
BENCHMARK(GameSceneDrawnFrame)
    ->ArgName("sight")
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

// bench/gl's reference program (200 lit cubes and 300 UI quads at 1080×1920, plain GL calls,
// its own framebuffer). Only its frames are timed, so the window and the OpenGL ES 3.0 context it
// draws in are opened the same way as the game scene's.
void ReferenceFrame(benchmark::State& state) {
  const auto window = OpenHiddenWindow(state);
  if (!window) return;
  bench_gl::Reference reference;
  int frame = 0;
  for (int i = 0; i < 3; ++i) reference.Frame(frame++);
  for (auto _ : state) reference.Frame(frame++);
  state.counters["draw_calls"] = reference.drawCalls();
}
BENCHMARK(ReferenceFrame)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace bench_game

int main(int argc, char** argv) {
  engine::log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
