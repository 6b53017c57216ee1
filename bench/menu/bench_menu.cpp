// Cost of a menu frame, headless: the real start scene run into the menu scene "Level" (every
// page, text and picture of it loaded), then one frame while the level list's page strip
// slides towards its page (the scroller's easing, the canvases' layout pass and every
// component's update), and collecting the draw list a renderer reads from the menu's canvases.
// The strip is pushed one page width off its target whenever it has all but arrived, so every
// timed frame is a sliding one, as after a swipe.
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "game/registration/registration.h"
#include "game/ui/widgets/gui_scroll_child_center.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60;

struct MenuScene {
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  engine::World world;
  game::GUI_ScrollChildCenter* strip = nullptr;

  MenuScene() {
    engine::log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    game::RegisterAllComponents();
    world.SetStore(store.get());
    world.application().SetScreenSize(1080, 1920);
    if (!world.LoadSceneNow("Start")) return;
    for (int i = 0; i < 16 && world.sceneName() != "Level"; ++i) world.Step(kFrame);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    strip = world.FindFirst<game::GUI_ScrollChildCenter>();
  }

  // Starts a slide again once the strip has (nearly) settled on its page; counts the slides.
  void KeepSliding() {
    engine::RectTransform* content = strip->content.get();
    const glm::vec3 position = content->transform().localPosition();
    if (glm::distance(position, strip->targetPosition) < 1.0f) {
      content->transform().SetLocalPosition(strip->targetPosition + glm::vec3(1080, 0, 0));
      ++slides;
    }
  }
  int slides = 0;
};

void BM_MenuFrameWhileAPageSlides(benchmark::State& state) {
  MenuScene menu;
  if (!menu.strip || !menu.strip->content.get()) {
    state.SkipWithError("the menu scene did not load (build longshot_textures)");
    return;
  }
  for (auto _ : state) {
    menu.KeepSliding();
    menu.world.Step(kFrame);
  }
  // About one slide per 80 frames: the strip eases by a twelfth of the way each frame.
  state.counters["frames_per_slide"] = static_cast<double>(state.iterations()) / std::max(1, menu.slides);
}
BENCHMARK(BM_MenuFrameWhileAPageSlides)->Unit(benchmark::kMicrosecond);

void BM_MenuDrawListWhileAPageSlides(benchmark::State& state) {
  MenuScene menu;
  if (!menu.strip || !menu.strip->content.get()) {
    state.SkipWithError("the menu scene did not load (build longshot_textures)");
    return;
  }
  engine::UiDrawList list;
  for (auto _ : state) {
    state.PauseTiming();
    menu.KeepSliding();
    menu.world.Step(kFrame);
    state.ResumeTiming();
    engine::Canvas::CollectAll(list);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_MenuDrawListWhileAPageSlides)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
