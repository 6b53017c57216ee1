/*
 * Checks a host callback payload in stages, from size to JSON syntax to fields to placement
 * number, and stops at the first failure with its reason. The result is filled in a local object,
 * so a caller never sees a half-read payload.
 */
#include "game/bridge/callback_json.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace game {

std::optional<std::int32_t> ParseDecimalInt32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value, 10);
  // from_chars stops at the first unusable character, so "12a" leaves `end` short of `last`;
  // "2147483648" sets a range error instead.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::optional<CallBackJson> ParseCallBackJson(std::string_view payload, std::string& reason) {
  if (payload.size() > kMaxCallbackPayload) {
    reason = "payload too long";
    return std::nullopt;
  }
  const nlohmann::json json = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    reason = "not JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    reason = "not a JSON object";
    return std::nullopt;
  }
  CallBackJson out;
  // Fields are checked in this order, so `reason` names the first one missing or not text.
  for (auto [name, field] : {std::pair{"type", &out.type}, std::pair{"param", &out.param}, std::pair{"msg", &out.msg}}) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_string()) {
      reason = std::string("no text field \"") + name + "\"";
      return std::nullopt;
    }
    *field = it->get<std::string>();
  }
  std::optional<std::int32_t> placement = ParseDecimalInt32(out.param);
  if (!placement) {
    reason = "\"param\" is not a decimal number";
    return std::nullopt;
  }
  // The original text stays in `param`: "007" gives placement 7.
  out.placement = *placement;
  return out;
}

}  // namespace game
