// ReadFloat: a whole text read as a float, exactly as std::from_chars reads one (general format),
// on every standard library — libc++ before 16 (Emscripten's) has no floating-point from_chars.
//
// Accepted: an optional '-' (no '+', no white space), then decimal digits with an optional point
// and an optional exponent ("12", "-.5", "5.", "1e-3", "2E+8"), or "inf"/"infinity"/"nan"/
// "nan(chars)" in any letter case. Nothing may follow: "1e", "1.2.3" and "0x10" are refused.
// The value is the nearest float, the same in every locale (a point is the decimal separator).
// Out of range is refused as from_chars refuses it: a value too large for a float, or one so
// small that it would read as zero although a digit is not zero. Pure; allocates only for a
// text longer than 96 bytes.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

std::optional<float> ReadFloat(std::string_view text);

}  // namespace engine
