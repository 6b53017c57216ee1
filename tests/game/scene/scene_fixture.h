// The real game scene "Scene01" with its real templates, headless: every component type
// registered, the source and built asset folders, an in-memory store, the null audio backend,
// a seeded world whose frames are driven by hand (1/64 s each).
// A test picks a level of a mode from the level manager template "Levels/GameLevelManager"; the
// groups hold no battles (a won battle unlocks nothing), so a battle comes from this folder's
// fixtures/Battle.json.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/event_system.h"
#include "game/autoplay/auto_player.h"
#include "game/autoplay/command_line.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/game_level.h"
#include "game/registration/registration.h"
#include "tests/game/support/game_world_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

class SceneTest : public GameWorldTest {
 protected:
  SceneTest() : GameWorldTest(LONGSHOT_SOURCE_ASSETS, LONGSHOT_BUILT_ASSETS, 5) {}
  // The game goes before the fixture's battle level that it may still refer to.
  ~SceneTest() override { world.reset(); }

  // The first level of the mode in the level manager, in group order; the fixture's battle.
  GameLevel* FirstLevel(ShootingGameMode mode) {
    if (mode == ShootingGameMode::Battle) return FixtureBattle();
    engine::SceneObject* root = engine::TemplateLibrary::Get(kLevelManagerTemplate);
    GameLevelManager* manager = root ? root->GetComponentInChildren<GameLevelManager>(true) : nullptr;
    if (!manager) return nullptr;
    for (int g = 0; g < manager->groupCount(); ++g) {
      const GameLevelGroup* group = manager->GetGroup(g);
      for (int i = 0; group && i < group->levelCount(); ++i)
        if (GameLevel* level = group->GetLevel(i); level && level->gameMode() == mode) return level;
    }
    return nullptr;
  }

  GameLevel* FixtureBattle() {
    const std::filesystem::path file = std::filesystem::path(SCENE_TEST_FIXTURES) / "Battle.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    if (!engine::SceneBuilder::BuildDocument(text.str(), file.string(), engine::DocumentKind::Template, battleLevel_,
                                             errors)) {
      ADD_FAILURE() << ::testing::PrintToString(errors);
      return nullptr;
    }
    return battleLevel_.roots.back()->GetComponent<GameLevel>();
  }

  // Loads Scene01 for the first level of the mode; the first frame has not run.
  void LoadGame(ShootingGameMode mode) {
    level = FirstLevel(mode);
    ASSERT_TRUE(level) << "no level of mode " << engine::EnumToName(mode);
    GameController::gameLevelPrefab = level;
    ASSERT_TRUE(world->LoadSceneNow("Scene01")) << ::testing::PrintToString(world->lastLoadErrors());
    game = GameController::instance();
    ASSERT_TRUE(game);
    shooter = game->playerController.get();
    ASSERT_TRUE(shooter);
  }

  AutoPlayer* AddAutoPlayer(float steadiness = 1.0f) {
    engine::SceneObject* holder = world->CreateObject("AutoPlayer");
    world->MarkPersistent(holder);
    auto* player = holder->AddComponent<AutoPlayer>();
    player->steadiness = steadiness;
    player->report = [this](const std::string& line) { lines.push_back(line); };
    return player;
  }

  // A point of the screen where no control takes the pointer.
  glm::vec2 FreePoint() const {
    const auto& app = world->application();
    const glm::vec2 size(static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight()));
    engine::EventSystem* events = engine::EventSystem::current();
    for (float y : {0.45f, 0.55f, 0.35f, 0.65f})
      for (float x : {0.5f, 0.35f, 0.65f})
        if (!events || !events->Raycast(glm::vec2(x, y) * size)) return glm::vec2(x, y) * size;
    return size * 0.5f;
  }

  GameLevel* level = nullptr;
  std::vector<std::string> lines;

 private:
  engine::ObjectTree battleLevel_;   // not live: an authored level, like the manager's
};

}  // namespace game::testing
