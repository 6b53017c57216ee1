// longshot: the game's executable. Parses the command line, registers every component type,
// opens the store and the start scene and runs the player.
#include "engine/core/log.h"
#include "engine/player/headless_player.h"
#include "engine/scene/resources.h"
#include "game/registration/registration.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::ParseResult parsed = engine::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "longshot: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(engine::UsageText("longshot").c_str(), stdout);
    return 0;
  }
  engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
  game::RegisterAllComponents();

  // No window backend yet: every run is headless.
  parsed.options.headless = true;
  engine::Player player(parsed.options);
  if (!player.Boot()) return 1;
  return player.RunHeadless();
}
