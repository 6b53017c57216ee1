// longshot: the game's executable. Parses the command line, registers every component type,
// opens the store and the start scene and runs the player. --level picks the level before the
// first scene loads; --autoplay puts the automatic player on a persistent object (from the start
// scene it plays its way through the menu), printing its report to stdout and quitting at the end;
// headless, it runs as fast as frames go.
// In the browser build the page's address is the command line (?autoplay=1&level=0/2: see
// engine/player/page_query.h for the names it takes), the frames run in the page
// (engine/platform/page_player.h) and the saved profile is printed once the store has loaded
// ("longshot: profile gold=<n> stars=<n>").
#include "engine/core/log.h"
#include "engine/platform/executable_folder.h"
#include "engine/platform/page_player.h"
#include "engine/platform/windowed_player.h"
#include "engine/player/asset_folders.h"
#include "engine/player/headless_player.h"
#include "engine/player/page_query.h"
#include "engine/scene/resources.h"
#include "game/autoplay/command_line.h"
#include "game/autoplay/profile_line.h"
#include "game/autoplay/session.h"
#include "game/bridge/simulated_host.h"
#include "game/registration/registration.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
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

// The arguments: the command line, or in the browser build the page's address.
std::vector<std::string> Arguments(int argc, char** argv, std::string& error) {
#if defined(__EMSCRIPTEN__)
  (void)argc;
  (void)argv;
  engine::QueryArguments query = engine::ArgumentsFromQuery(
      engine::platform::PageQuery(), {"autoplay"}, {"level", "steadiness", "journey", "seed", "scene", "ads"});
  error = query.error;
  return query.args;
#else
  (void)error;
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string argumentError;
  std::vector<std::string> args = Arguments(argc, argv, argumentError);
  if (!argumentError.empty()) {
    std::fprintf(stderr, "longshot: %s\n", argumentError.c_str());
    return 2;
  }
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

  // The automatic player's game is the same on any machine: fixed frames, windowed or not.
  parsed.options.fixedStep = gameOptions.autoplay;
  const auto print = [](const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  };
#if defined(__EMSCRIPTEN__)
  const std::uint64_t seed = parsed.options.seed.value_or(1);
  return engine::platform::RunInPage(std::make_unique<engine::Player>(parsed.options),
                                     [gameOptions, seed, print](engine::Player& player) {
                                       print(game::ProfileLine());
                                       if (gameOptions.autoplay)
                                         game::StartAutoplay(player.world(),
                                                             game::SettingsFrom(gameOptions, seed, print));
                                     });
#endif
  if (gameOptions.autoplay && parsed.options.headless && parsed.options.frames < 0)
    parsed.options.frames = game::kHeadlessFrameLimit;
  engine::Player player(parsed.options);
  if (!player.Boot()) return 1;
  if (gameOptions.autoplay)
    game::StartAutoplay(player.world(), game::SettingsFrom(gameOptions, parsed.options.seed.value_or(1), print));
  const int code = parsed.options.headless ? player.RunHeadless() : engine::platform::RunWindowed(player);
  if (gameOptions.autoplay && parsed.options.headless && code == 0) return game::AutoplayExitCode(player.world(), print);
  return code;
}
