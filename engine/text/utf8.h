// UTF-8 decoding and encoding for text layout and glyph coverage.
//
// Contract: pure functions, no allocation except the returned strings. Malformed input (stray
// continuation bytes, truncated or overlong sequences, surrogates, values above U+10FFFF) decodes
// as U+FFFD and consumes exactly one byte, so decoding always advances and never reads past the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at text[offset] and moves offset past it.
// Precondition: offset < text.size() (checked in debug and sanitiser builds).
char32_t Next(std::string_view text, std::size_t& offset);

std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);  // invalid code points append U+FFFD
std::string Encode(std::u32string_view codePoints);

}  // namespace engine::utf8
