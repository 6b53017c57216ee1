// CallBackJson: the payload of every advert callback from the host, a JSON object with three
// text fields "type", "param" (the placement number in decimal) and "msg".
//
// Contract: the payload is outside input. ParseCallBackJson never throws and never crashes; it
// rejects (with a reason, for the log) a payload that is too long, not JSON, not an object, or
// missing one of the three text fields, and a "param" that is not a decimal int32 ("-"? digits,
// nothing else: no blanks, no "+", no fraction, no exponent).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct CallBackJson {
  std::string type;
  std::string param;
  std::string msg;
  std::int32_t placement = 0;  // "param" read as a number
};

// Longer payloads are refused unread; the host's are a few dozen bytes.
inline constexpr std::size_t kMaxCallbackPayload = 64 * 1024;

std::optional<std::int32_t> ParseDecimalInt32(std::string_view text);

// On failure returns nothing and sets `reason`.
std::optional<CallBackJson> ParseCallBackJson(std::string_view payload, std::string& reason);

}  // namespace game
