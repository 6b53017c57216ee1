// longshot: the game's executable. Parses the command line, registers every component type,
// opens the store and the start scene and runs the player.
#include "engine/core/log.h"
#include "engine/platform/windowed_player.h"
#include "engine/player/headless_player.h"
#include "engine/scene/resources.h"
#include "game/bridge/simulated_host.h"
#include "game/registration/registration.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<engine::ExtraOption> extras = {game::DesktopHostOption()};
  engine::ParseResult parsed = engine::ParseOptions(args, extras);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "longshot: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(engine::UsageText("longshot", extras).c_str(), stdout);
    return 0;
  }
  engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
  game::RegisterAllComponents();
  std::string ads;
  for (const auto& [name, value] : parsed.options.extra)
    if (name == "ads") ads = value;
  if (!game::InstallDesktopHost(ads)) return 2;

  engine::Player player(parsed.options);
  if (!player.Boot()) return 1;
  if (parsed.options.headless) return player.RunHeadless();
  return engine::platform::RunWindowed(player);
}
