// Cost of the game screens' per-frame work, headless: one frame of a running game with the
// in-game display, the reticle and the aim bar shown (every screen component's Update and the
// canvases' layout pass), and collecting the draw list a renderer reads from both canvases.
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "game/core/fire_data.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/game_level.h"
#include "game/registration/registration.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using game::GameController;
using game::ShootingPlayerController;

// A time-limited game (its clock label changes every frame) with wind, aiming.
struct GameScreens {
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  engine::World world;
  GameController* controller = nullptr;
  bool ready = false;

  GameScreens() {
    engine::log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    game::RegisterAllComponents();
    world.SetStore(store.get());
    world.application().SetScreenSize(1080, 1920);

    auto* levels = world.CreateObject("Levels");
    auto* manager = levels->AddComponent<game::GameLevelManager>();
    game::GameLevelGroup* group = manager->AddGroup();
    auto* level = world.CreateObject("Level", levels)->AddComponent<game::GameLevel>();
    level->m_gameMode = game::ShootingGameMode::TimeGame;
    level->starScores = {50, 100, 150};
    level->m_timeLimit = 100000;
    level->m_haveWind = true;
    level->m_levelManager = manager;
    group->AddLevel(level);
    GameController::gameLevelPrefab = level;

    auto* shooterObject = world.CreateObject("Shooter");
    auto* shooter = shooterObject->AddComponent<ShootingPlayerController>();
    shooter->SetEnabled(false);
    auto* game = world.CreateObject("GameController");
    game->SetActive(false);
    controller = game->AddComponent<GameController>();
    controller->playerController = shooter;
    game->SetActive(true);
    engine::SceneObject* screens = engine::TemplateLibrary::Get("UI/GameScreens");
    engine::SceneObject* reticle = engine::TemplateLibrary::Get("UI/RedDotUI");
    if (!screens || !reticle) return;  // the built pictures are missing: build longshot_textures
    ready = true;
    world.Instantiate(*screens);
    world.Instantiate(*reticle, shooterObject);
    world.Step(1.0f / 60);
    shooter->onPlayerStatusChange(ShootingPlayerController::PlayerStatus::Aim);
    game::FireData shot;
    shot.ring = 9;
    controller->Fired(shot);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);  // the pop-up and wind tweens have ended
  }
  ~GameScreens() { GameController::gameLevelPrefab = nullptr; }
};

void BM_ScreensFrameWhileAiming(benchmark::State& state) {
  GameScreens scene;
  if (!scene.ready) state.SkipWithError("UI templates not loaded (build longshot_textures)");
  for (auto _ : state) scene.world.Step(1.0f / 60);
}
BENCHMARK(BM_ScreensFrameWhileAiming);

void BM_ScreensDrawList(benchmark::State& state) {
  GameScreens scene;
  if (!scene.ready) state.SkipWithError("UI templates not loaded (build longshot_textures)");
  engine::UiDrawList list;
  for (auto _ : state) {
    engine::Canvas::CollectAll(list);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_ScreensDrawList);

}  // namespace

BENCHMARK_MAIN();
