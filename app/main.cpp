// longshot: the game's executable. Parses the command line, registers every component type,
// opens the store and the start scene and runs the player. --level picks the level before the
// first scene loads; --autoplay puts the automatic player on a persistent object (from the start
// scene it plays its way through the menu), printing its report to stdout and quitting at the end;
// headless, it runs as fast as frames go.
#include "engine/core/log.h"
#include "engine/platform/executable_folder.h"
#include "engine/platform/windowed_player.h"
#include "engine/player/asset_folders.h"
#include "engine/player/headless_player.h"
#include "engine/scene/resources.h"
#include "game/autoplay/command_line.h"
#include "game/autoplay/session.h"
#include "game/bridge/simulated_host.h"
#include "game/registration/registration.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Installed, in a build folder or given by --assets: see asset_folders.h.
bool UseAssetFolders(const std::filesystem::path& assetsOption) {
  engine::AssetFolders folders = engine::LocateAssetFolders({assetsOption, engine::platform::ExecutableFolder()});
  if (folders.roots.empty()) {
    std::fprintf(stderr, "longshot: %s\n", folders.error.c_str());
    return false;
  }
  engine::Resources::SetRoot(folders.roots.front());
  for (std::size_t i = 1; i < folders.roots.size(); ++i) engine::Resources::AddRoot(folders.roots[i]);
  return true;
}

}  // namespace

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
  if (!UseAssetFolders(parsed.options.assets)) return 2;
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

  if (gameOptions.autoplay && parsed.options.headless && parsed.options.frames < 0)
    parsed.options.frames = game::kHeadlessFrameLimit;
  engine::Player player(parsed.options);
  if (!player.Boot()) return 1;
  const auto print = [](const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  };
  if (gameOptions.autoplay)
    game::StartAutoplay(player.world(), game::SettingsFrom(gameOptions, parsed.options.seed.value_or(1), print));
  const int code = parsed.options.headless ? player.RunHeadless() : engine::platform::RunWindowed(player);
  if (gameOptions.autoplay && parsed.options.headless && code == 0) return game::AutoplayExitCode(player.world(), print);
  return code;
}
