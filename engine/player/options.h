// Command-line options of the player, shared by every backend.
//
// ParseOptions never exits: it returns the parsed options, or an error text (and `help` for
// --help). Unknown options, bad numbers and options that cannot take effect together
// (--screenshot with --headless: nothing is drawn) are errors, never silently ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PlayerOptions {
  bool headless = false;
  bool help = false;
  std::int64_t frames = -1;            // -1: until quit
  std::string scene = "Start";
  std::filesystem::path dataDir;       // empty: LONGSHOT_DATA_DIR, else the user's data folder
  std::optional<std::uint64_t> seed;
  std::filesystem::path assets;        // empty: the built-in asset folders
  std::string screenshot;              // a PNG of the last frame (--frames) or the first frame
  // Every frame advances the game by FixedFrameStep (as headless frames always do), however
  // long it took: a run plays the same on a slow machine as on a fast one, only slower.
  bool fixedStep = false;
  // Options the game understands (e.g. "--ads fill"); name without dashes → value.
  std::vector<std::pair<std::string, std::string>> extra;
};

struct ExtraOption {
  std::string name;        // "ads"
  std::string valueHint;   // "fill|fail|none"
  std::string help;
};

struct ParseResult {
  PlayerOptions options;
  std::string error;   // empty when fine
};

ParseResult ParseOptions(const std::vector<std::string>& args, const std::vector<ExtraOption>& extras = {});
std::string UsageText(const std::string& program, const std::vector<ExtraOption>& extras = {});

// The folder where the store lives when no option says otherwise.
std::filesystem::path DefaultDataDir();

}  // namespace engine
