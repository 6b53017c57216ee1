// Frame cost of the real game scene ("Scene01" on a level with a moving arrangement).
//
// Headless (no window, no drawing): CPU time of one game frame while aiming and while a bullet
// flies — the game's and the engine's update work alone.
// Windowed (needs a display; run under Xvfb): one frame of the aiming view drawn at 1080×1920
// into an offscreen frame and finished (glFinish), beside bench/gl's minimal SDL2 + OpenGL
// program drawing its own fixture in the same run. Compare the medians, e.g.
//   xvfb-run -a -s "-screen 0 1280x2048x24" build/bench/game/bench_game --benchmark_repetitions=9
// The last frame of the game scene is saved as artifacts/bench_game_scene.png.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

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

bool HaveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no display (run under Xvfb)");
  return false;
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
  if (!HaveDisplay(state)) return;
  engine::platform::WindowOptions options;
  options.hidden = true;
  options.width = 270;
  options.height = 480;
  auto window = engine::platform::Window::Open(options);
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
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

// bench/gl's reference program (200 lit cubes and 300 UI quads at 1080×1920), in its own window
// and context made with plain SDL calls, exactly as bench_gl runs it.
void ReferenceFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("reference", 0, 0, 270, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    state.SkipWithError("no GL context");
    if (window) SDL_DestroyWindow(window);
    return;
  }
  {
    bench_gl::Reference reference;
    int frame = 0;
    for (int i = 0; i < 3; ++i) reference.Frame(frame++);
    for (auto _ : state) reference.Frame(frame++);
    state.counters["draw_calls"] = reference.drawCalls();
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
