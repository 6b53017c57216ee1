// Frame cost of the GL renderer against the minimal SDL2 + OpenGL program drawing the same
// fixture (fixture.h): frames per second (wall clock, GPU work included: each frame ends with
// glFinish), CPU time of the main thread per frame, and draw calls per frame.
//
// Needs a display: run under Xvfb with Mesa's software renderer, e.g.
//   xvfb-run -a -s "-screen 0 1280x2048x24" build/bench/gl/bench_gl
// The last frame of each program is saved as artifacts/bench_<engine|reference>.png.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gl/gl_api.h"
#include "engine/platform/window.h"
#include "engine/render/png_file.h"
#include "engine/scene/resources.h"
#include "engine_scene.h"
#include "fixture.h"
#include "reference.h"

namespace bench_gl {
namespace {

void SaveFrame(const char* name) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const std::filesystem::path folder = std::filesystem::path(LONGSHOT_BUILT_ASSETS).parent_path() / "artifacts";
  engine::WritePng(folder / name, kWidth, kHeight, pixels);
}

void Report(benchmark::State& state, double drawCalls) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawCalls;
}

void EngineFrame(benchmark::State& state) {
  engine::platform::WindowOptions options;
  options.hidden = true;
  options.width = 270;
  options.height = 480;
  auto window = engine::platform::Window::Open(options);
  if (!window) {
    state.SkipWithError("no window (run under Xvfb)");
    return;
  }
  double drawCalls = 0;
  {
    EngineScene scene;
    int frame = 0;
    for (int i = 0; i < 3; ++i) scene.Frame(frame++);   // uploads and the text atlas
    for (auto _ : state) scene.Frame(frame++);
    drawCalls = static_cast<double>(scene.stats().drawCalls);
    state.counters["triangles"] = static_cast<double>(scene.stats().triangles);
    SaveFrame("bench_engine.png");
  }
  Report(state, drawCalls);
}
// Software rendering shares the machine's cores with everything else running: the best of the
// repetitions says most about the renderer itself.
double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

BENCHMARK(EngineFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The reference opens its own window and context with plain SDL calls, as a program of its own.
void ReferenceFrame(benchmark::State& state) {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("reference", 0, 0, 270, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  std::string missing;
  if (!context || !engine::gl::LoadGlFunctions(SDL_GL_GetProcAddress, missing)) {
    state.SkipWithError(context ? missing.c_str() : "no GL context (run under Xvfb)");
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    return;
  }
  double drawCalls = 0;
  {
    Reference reference;
    int frame = 0;
    for (int i = 0; i < 3; ++i) reference.Frame(frame++);
    for (auto _ : state) reference.Frame(frame++);
    drawCalls = reference.drawCalls();
    SaveFrame("bench_reference.png");
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Report(state, drawCalls);
}
BENCHMARK(ReferenceFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace bench_gl

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_gl needs a display; run it under xvfb-run -a -s \"-screen 0 1280x2048x24\"\n");
    return 1;
  }
  engine::log::SetConsoleEnabled(false);
  engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
