/*
 * Turns the words of a command line into typed values and throws UsageError at the first one that
 * does not fit. Split sorts the words into positionals and options, using a table to know which
 * options are followed by a value. A command then takes its options out of that list by name, with
 * TakeLevelChanges gathering those that describe a level. RefuseRest has to come last, because it
 * treats whatever is still in the list as a mistake.
 */
#include "tools/level-tool/arguments.h"

#include "engine/core/float_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace level_tool {

// The whole text must be one number: "5x" stops early, an empty text has no digits and a value too
// big for int sets ec, so all three are refused. Negative numbers pass, as no range is checked
// here.
int ParseInt(const std::string& text, const std::string& what) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw UsageError(fmt::format("{}: '{}' is not a whole number", what, text));
  return value;
}

namespace {

float ParseFloat(const std::string& text, const std::string& what) {
  const std::optional<float> value = engine::ReadFloat(text);
  if (!value || !std::isfinite(*value)) throw UsageError(fmt::format("{}: '{}' is not a number", what, text));
  return *value;
}

}  // namespace

// "0/1" gives group 0, level 1. Only the first slash splits, so "0/1/2" fails when "1/2" is parsed
// as a number.
LevelPlace ParsePlace(const std::string& text, const std::string& what) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) throw UsageError(fmt::format("{}: '{}' is not a place G/L", what, text));
  return {ParseInt(text.substr(0, slash), what), ParseInt(text.substr(slash + 1), what)};
}

bool ParseYesNo(const std::string& text, const std::string& what) {
  if (text == "yes") return true;
  if (text == "no") return false;
  throw UsageError(fmt::format("{}: '{}' is neither yes nor no", what, text));
}

namespace {

const std::map<std::string, bool>& OptionTakesValue() {
  static const std::map<std::string, bool> table = {
      {"--assets", true},   {"--built-assets", true}, {"--at", true},       {"--group-scene", true},
      {"--name", true},     {"--scene", true},        {"--in-game", true},  {"--like", true},
      {"--mode", true},     {"--shots", true},        {"--time", true},     {"--distance", true},
      {"--wind", true},     {"--no-wind", false},     {"--arrangement", true}, {"--stars", true},
      {"--open", false},    {"--locked", false},      {"--premise", true},  {"--no-premise", false}};
  return table;
}

}  // namespace

Words Split(const std::vector<std::string>& args) {
  Words words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      words.positional.push_back(a);
      continue;
    }
    auto known = OptionTakesValue().find(a);
    if (known == OptionTakesValue().end()) throw UsageError("unknown option " + a);
    if (!known->second) {
      words.options.emplace_back(a, std::nullopt);
    } else {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      // The next word is taken as it stands, even if it starts with "--", and the increment keeps
      // the loop from reading it again.
      words.options.emplace_back(a, args[++i]);
    }
  }
  return words;
}

// Removes every occurrence and returns the last one's value. An option without a value gives an
// empty string, which keeps it distinct from an absent one.
std::optional<std::string> Options::Take(const std::string& name) {
  std::optional<std::string> value;
  for (auto it = words_.options.begin(); it != words_.options.end();) {
    if (it->first == name) {
      value = it->second.value_or("");
      it = words_.options.erase(it);
    } else {
      ++it;
    }
  }
  return value;
}

void Options::RefuseRest(const std::string& command) const {
  if (!words_.options.empty())
    throw UsageError(fmt::format("{} does not take {}", command, words_.options.front().first));
}

LevelChanges TakeLevelChanges(Options& o) {
  LevelChanges c;
  if (auto v = o.Take("--like")) c.like = ParsePlace(*v, "--like");
  if (auto v = o.Take("--mode")) {
    c.mode = engine::EnumFromName<game::ShootingGameMode>(*v);
    if (!c.mode) throw UsageError("--mode: '" + *v + "' is not Bullet, TimeGame or Battle");
  }
  if (auto v = o.Take("--shots")) c.shots = ParseInt(*v, "--shots");
  if (auto v = o.Take("--time")) c.seconds = ParseInt(*v, "--time");
  if (auto v = o.Take("--distance")) c.distance = ParseInt(*v, "--distance");
  if (auto v = o.Take("--wind")) {
    // For "0.5..1.5" the dots are found at 3, so the parts are "0.5" and, from position 5, "1.5".
    const auto dots = v->find("..");
    if (dots == std::string::npos) throw UsageError("--wind: '" + *v + "' is not MIN..MAX");
    c.wind = std::make_pair(ParseFloat(v->substr(0, dots), "--wind"), ParseFloat(v->substr(dots + 2), "--wind"));
  }
  c.noWind = o.Flag("--no-wind");
  if (c.wind && c.noWind) throw UsageError("--wind and --no-wind together");
  if (auto v = o.Take("--arrangement")) c.arrangement = *v;
  if (auto v = o.Take("--stars")) {
    std::vector<int> stars;
    std::stringstream list(*v);
    // An empty part, as in "10,,20", is refused by ParseInt. The number of thresholds is not
    // checked here.
    for (std::string part; std::getline(list, part, ',');) stars.push_back(ParseInt(part, "--stars"));
    c.stars = stars;
  }
  if (auto v = o.Take("--name")) c.name = *v;
  if (auto v = o.Take("--scene")) c.scene = *v;
  const bool open = o.Flag("--open"), locked = o.Flag("--locked");
  if (open && locked) throw UsageError("--open and --locked together");
  // Assigned only when one of the flags was given: true for --open, false for --locked.
  if (open || locked) c.open = open;
  if (auto v = o.Take("--premise")) c.premise = ParsePlace(*v, "--premise");
  c.noPremise = o.Flag("--no-premise");
  if (c.premise && c.noPremise) throw UsageError("--premise and --no-premise together");
  return c;
}

}  // namespace level_tool
