// The whole game headless, as `longshot --headless --autoplay` runs it: every component type
// registered, the source and built asset folders, a store file in a fresh data folder of its
// own (removed afterwards), the null audio backend, a 1080×1920 screen and 1/30 s frames driven
// by hand (the game runs at 1/60 s; the larger step halves the frames, and the automatic player
// copes with either). RunBinary starts the built longshot on the same data folder, as a restart
// would.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "fmt/format.h"
#include "game/autoplay/session.h"
#include "game/core/game_controller.h"
#include "game/registration/registration.h"
#include "game/ui/widgets/level_list_shared.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class EndToEndTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30;

  EndToEndTest() {
    RegisterAllComponents();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    engine::SetAudioBackend(&audio);
    ResetStatics();
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data())) dataDir = pattern;
  }
  ~EndToEndTest() override {
    CloseWorld();
    engine::SetAudioBackend(nullptr);
    std::error_code ignored;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
  }

  // A world over the data folder's store, on the start scene, with the automatic player's
  // session as main() starts it.
  void OpenWorld(AutoplaySettings settings = {}) {
    ASSERT_FALSE(dataDir.empty()) << "no data folder";
    store = engine::KeyValueStore::Open(dataDir / "store.db");
    ASSERT_TRUE(store);
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    world->application().SetPersistentDataPath(dataDir);
    world->application().SetScreenSize(1080, 1920);
    world->clock().SetMaximumDeltaTime(1000.0f);
    world->random().Seed(7);
    ASSERT_TRUE(world->LoadSceneNow("Start"));
    settings.print = [this](const std::string& line) { lines.push_back(line); };
    StartAutoplay(*world, settings);
  }
  // Ends the process's game as a quit would: the world, the templates' loaded state, the store.
  void CloseWorld() {
    if (world) world->SendApplicationQuit();
    world.reset();
    store.reset();
    engine::TemplateLibrary::Clear();
    ResetStatics();
  }

  static void ResetStatics() {
    GameController::ClearHandOver();
    UI_GameLevelListUIShared::unlockGroupID = 0;
  }

  Journey* journey() const {
    engine::SceneObject* holder = world ? world->FindObject("AutoPlayer") : nullptr;
    return holder ? holder->GetComponent<Journey>() : nullptr;
  }

  template <class F>
  bool StepUntil(F&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world->Step(kFrame);
    }
    return done();
  }
  // Frames until the application is asked to quit, as the player loop runs them.
  bool RunToQuit(int limit = 60 * 60 * 30) {
    return StepUntil([&] { return world->application().quitRequested(); }, limit);
  }

  struct Run {
    int exitCode = -1;
    std::string output;   // stdout only: the report
  };
  // The built game with these options on the data folder; its log (stderr) is dropped.
  Run RunBinary(const std::string& options) const {
    // fmt rather than a chain of string additions, which GCC 12 at -O3 flags with a false
    // array-bounds warning.
    const std::string command =
        fmt::format("'{}' {} --data-dir '{}' 2>/dev/null", LONGSHOT_BINARY, options, dataDir.string());
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  engine::NullAudioBackend audio;
  std::filesystem::path dataDir;
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<engine::World> world;
  std::vector<std::string> lines;
};

}  // namespace game::testing
