// What the daily missions cost the menu, headless on a 1080×1920 screen: loading the whole menu
// scene "Level" (which holds the panel), making one more copy of the panel's template on the
// level list (its objects, its creation and the strip's refresh), and opening and closing the
// panel (the three rows filled from the store and the profile).
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/registration/registration.h"
#include "game/ui/missions/ui_daily_missions_ui.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Menu {
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

  Menu() {
    engine::log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    game::RegisterAllComponents();
    world->SetStore(store.get());
    world->application().SetScreenSize(1080, 1920);
  }
  bool Load() {
    if (!world->LoadSceneNow("Level")) {
      for (const auto& error : world->lastLoadErrors()) std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    world->Step(1.0f / 60);
    return true;
  }
};

void MenuSceneLoad(benchmark::State& state) {
  Menu menu;
  for (auto _ : state)
    if (!menu.Load()) state.SkipWithError("the menu scene did not load");
}

void MissionsPanelCopy(benchmark::State& state) {
  Menu menu;
  if (!menu.Load()) return state.SkipWithError("the menu scene did not load");
  engine::SceneObject* page = menu.world->FindObject("MenuCanvas/Pages/LevelListPage");
  engine::SceneObject* panel = engine::TemplateLibrary::Get("UI/Menu/DailyMissions");
  if (!page || !panel) return state.SkipWithError("no level list or no panel template");
  for (auto _ : state) {
    engine::SceneObject* copy = menu.world->Instantiate(*panel, page);
    menu.world->Step(1.0f / 60);
    menu.world->Destroy(copy);
  }
}

void MissionsPanelOpenAndClose(benchmark::State& state) {
  Menu menu;
  if (!menu.Load()) return state.SkipWithError("the menu scene did not load");
  auto* missions = menu.world->FindFirst<game::UI_DailyMissionsUI>();
  if (!missions) return state.SkipWithError("no missions panel");
  for (auto _ : state) {
    missions->Open();
    missions->Close();
  }
}

BENCHMARK(MenuSceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(MissionsPanelCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionsPanelOpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
