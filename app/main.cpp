// longshot: the game's executable. Parses the command line, registers every component type,
// opens the store and the start scene and runs the player. --level picks the level before the
// first scene loads; --autoplay puts the automatic player on a persistent object, printing each
// shot and the result to stdout and quitting when the game ends.
#include "engine/core/log.h"
#include "engine/platform/windowed_player.h"
#include "engine/player/headless_player.h"
#include "engine/scene/resources.h"
#include "game/autoplay/auto_player.h"
#include "game/autoplay/command_line.h"
#include "game/bridge/simulated_host.h"
#include "game/registration/registration.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool autoplay = game::TakeAutoplayFlag(args);
  std::vector<engine::ExtraOption> extras = {game::DesktopHostOption()};
  for (engine::ExtraOption& option : game::GameOptions()) extras.push_back(std::move(option));
  engine::ParseResult parsed = engine::ParseOptions(args, extras);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "longshot: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(engine::UsageText("longshot", extras).c_str(), stdout);
    return 0;
  }
  game::GameCommandLine gameOptions;
  gameOptions.autoplay = autoplay;
  if (std::string error = game::ReadGameOptions(parsed.options.extra, gameOptions); !error.empty()) {
    std::fprintf(stderr, "longshot: %s\n", error.c_str());
    return 2;
  }
  engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
  game::RegisterAllComponents();
  std::string ads;
  for (const auto& [name, value] : parsed.options.extra)
    if (name == "ads") ads = value;
  if (!game::InstallDesktopHost(ads)) return 2;

  if (gameOptions.level) {
    if (std::string error = game::SelectLevel(gameOptions.level->first, gameOptions.level->second); !error.empty()) {
      std::fprintf(stderr, "longshot: %s\n", error.c_str());
      return 2;
    }
  }

  engine::Player player(parsed.options);
  if (!player.Boot()) return 1;
  if (gameOptions.autoplay) {
    engine::World& world = player.world();
    engine::SceneObject* holder = world.CreateObject("AutoPlayer");
    world.MarkPersistent(holder);
    auto* autoPlayer = holder->AddComponent<game::AutoPlayer>();
    autoPlayer->steadiness = gameOptions.steadiness;
    autoPlayer->seed = parsed.options.seed.value_or(1);
    autoPlayer->quitWhenDone = true;
    autoPlayer->report = [](const std::string& line) {
      std::fputs((line + "\n").c_str(), stdout);
      std::fflush(stdout);
    };
  }
  if (parsed.options.headless) return player.RunHeadless();
  return engine::platform::RunWindowed(player);
}
