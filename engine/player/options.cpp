/*
 * Turns command-line arguments into PlayerOptions in one pass from left to right, stopping at the
 * first error. Built-in names are compared first and the game's extra options after them, with the
 * values of extras kept as plain text. A repeated built-in option keeps its last value. The usage
 * text and the default data folder are worked out separately from the parsing.
 */
#include "engine/player/options.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

// The whole text must be the number: "12x" stops at 'x' and fails, as do empty text, leading
// spaces, a leading '+' and values too large for T. An unsigned T also refuses "-1".
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, const std::vector<ExtraOption>& extras) {
  ParseResult r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value, whatever it looks like: "--scene --headless" names a
    // scene "--headless". Advancing i here keeps the loop from reading the value as an option of
    // its own.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      r.options.help = true;
    } else if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      // The -1 that stands for running until quit is only the default and cannot be typed; 0 is
      // accepted.
      if (!ParseNumber(v, r.options.frames) || r.options.frames < 0) {
        r.error = "--frames needs a whole number of frames, not '" + v + "'";
        return r;
      }
    } else if (a == "--scene") {
      if (!value(v)) return r;
      r.options.scene = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return r;
      r.options.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return r;
      r.options.assets = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      r.options.screenshot = v;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t seed;
      if (!ParseNumber(v, seed)) {
        r.error = "--seed needs a whole number, not '" + v + "'";
        return r;
      }
      // The optional tells a given seed of 0 from no seed at all.
      r.options.seed = seed;
    } else {
      bool known = false;
      // Reached only when no built-in name matched, so an extra named "seed" would never be found
      // here. Repeated extras are all kept, in the order given.
      for (const ExtraOption& e : extras) {
        if (a == "--" + e.name) {
          if (!value(v)) return r;
          r.options.extra.emplace_back(e.name, v);
          known = true;
          break;
        }
      }
      if (!known) {
        r.error = "unknown option '" + a + "' (try --help)";
        return r;
      }
    }
  }
  // Nothing is drawn headless, so there is no frame to save: refuse rather than ignore it.
  if (r.options.headless && !r.options.screenshot.empty())
    r.error = "--screenshot needs a window: it cannot be used with --headless";
  return r;
}

std::string UsageText(const std::string& program, const std::vector<ExtraOption>& extras) {
  std::string s = "Usage: " + program + " [options]\n\n"
                  "  --help            show this text\n"
                  "  --headless        run without a window (no picture, no sound)\n"
                  "  --frames N        stop after N frames\n"
                  "  --scene NAME      start in assets/scenes/NAME.json (default Start)\n"
                  "  --data-dir DIR    keep the saved progress in DIR (also LONGSHOT_DATA_DIR)\n"
                  "  --assets DIR      read scenes, templates and resources from DIR\n"
                  "  --seed N          seed the random numbers\n"
                  "  --screenshot FILE save a PNG of the last frame (with --frames) or the first\n"
                  "                    (needs a window: not with --headless)\n";
  for (const ExtraOption& e : extras) {
    std::string left = "  --" + e.name + " " + e.valueHint;
    // The help texts start at column 20, as in the built-in lines. "  --level N" has 11 characters
    // and is padded to 20; "  --ads fill|fail|none" has 22, so it gets two spaces instead.
    if (left.size() < 20) left.resize(20, ' ');
    else left += "  ";
    s += left + e.help + "\n";
  }
  return s;
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset. This one is used exactly as given, while the
  // next two get a "longshot" folder beneath them; the working folder is the last resort.
  if (const char* env = std::getenv("LONGSHOT_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "longshot";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "longshot";
  return std::filesystem::current_path() / "longshot-data";
}

}  // namespace engine
