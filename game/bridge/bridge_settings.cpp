/*
 * Builds the bridge settings by laying two optional sources over the built-in defaults. Load reads
 * the JSON file once, then runs the same pick step for each setting, trying the environment before
 * the file. A refused value only moves the search on, so Load still returns usable settings when
 * both sources are bad.
 */
#include "game/bridge/bridge_settings.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace game {
namespace {

std::optional<std::string> ProcessEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  // Null means the variable is not set. A set value is copied, because a later change to the
  // environment may invalidate the pointer.
  if (!value) return std::nullopt;
  return std::string(value);
}

// The settings file's fields, or nothing when it is absent or unusable.
nlohmann::json ReadFile(const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) return nlohmann::json::object();
  const std::filesystem::path file = dataFolder / BridgeSettings::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return nlohmann::json::object();
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // catches.
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  // The stream test catches a file that exists but could not be opened.
  if (!in || json.is_discarded() || !json.is_object()) {
    engine::log::Warning("bridge settings: {0} is not a JSON object; using defaults", file.string());
    return nlohmann::json::object();
  }
  for (const auto& [key, value] : json.items())
    if (key != "bannerOpenId" && key != "crashAppId")
      engine::log::Warning("bridge settings: unknown key \"{0}\" in {1}", key, file.string());
  return json;
}

}  // namespace

// Exactly five ASCII digits, leading zeros included: "01234" passes, "1234" and "12a45" do not.
bool BridgeSettings::IsValidOpenId(std::string_view text) {
  return text.size() == 5 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

BridgeSettings BridgeSettings::Load(const std::filesystem::path& dataFolder, const Environment& environment) {
  // An empty function selects the process environment; the reference keeps the chosen temporary
  // alive until Load returns.
  const Environment& env = environment ? environment : Environment(&ProcessEnvironment);
  const nlohmann::json file = ReadFile(dataFolder);
  BridgeSettings settings;

  // Each source in turn; `valid` refuses a value (warned) so that the next source is tried.
  auto pick = [&](std::string& out, std::string_view variable, const char* key, auto valid) {
    // If the variable holds "1234" and the file "20001", the first is refused with a warning and
    // "20001" is used. When neither source gives a valid value, `out` keeps its default.
    if (std::optional<std::string> value = env(variable)) {
      if (valid(*value)) {
        out = *value;
        return;
      }
      engine::log::Warning("bridge settings: {0} is not valid; ignored", variable);
    }
    if (auto it = file.find(key); it != file.end()) {
      // The type test must come first, since get<std::string> throws on a JSON number or other
      // non-text value.
      if (it->is_string() && valid(it->get<std::string>())) {
        out = it->get<std::string>();
        return;
      }
      engine::log::Warning("bridge settings: \"{0}\" in {1} is not valid; ignored", key, kFileName);
    }
  };
  pick(settings.bannerOpenId, kBannerOpenIdVariable, "bannerOpenId", [](const std::string& v) { return IsValidOpenId(v); });
  pick(settings.crashAppId, kCrashAppIdVariable, "crashAppId", [](const std::string& v) { return !v.empty(); });
  return settings;
}

}  // namespace game
