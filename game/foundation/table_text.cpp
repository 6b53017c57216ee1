/*
 * Turns the text of table cells into trimmed views, pieces, numbers and booleans. The number
 * parsers pass through NumberText first, and a parse that fails gives an empty optional instead of
 * throwing. Trim and Split return views into the caller's text, so that text must outlive them.
 */
#include "game/foundation/table_text.h"

#include "engine/core/float_text.h"

#include <charconv>
#include <cmath>

namespace game::table_text {

namespace {

// Length of the white-space character starting at text[i], or 0.
std::size_t SpaceAt(std::string_view text, std::size_t i) {
  // Plain char may be signed; without the cast a byte such as 0xC2 could be negative and match
  // none of the tests below.
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  // No-break space is the two bytes C2 A0 in UTF-8; the size test keeps a cut-off character at the
  // end from reading past the text.
  if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) return 2;
  if (c == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
      static_cast<unsigned char>(text[i + 2]) == 0x80)
    return 3;
  return 0;
}

// Length of the white-space character ending at text[end - 1], or 0.
std::size_t SpaceBefore(std::string_view text, std::size_t end) {
  // The width found must equal the width stepped back, so the character ends exactly at `end`. For
  // a trailing E3 80 80, widths 1 and 2 start on 80 and fail, and width 3 matches.
  for (std::size_t width : {std::size_t{1}, std::size_t{2}, std::size_t{3}})
    if (end >= width && SpaceAt(text, end - width) == width) return width;
  return 0;
}

// The trimmed text of a number with an optional leading '+' taken off (from_chars takes only
// '-'); empty for a blank text or "+-".
std::string_view NumberText(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this, "+-5" would lose its plus and be read as -5.
    if (!text.empty() && text.front() == '-') return {};
  }
  return text;
}

// The whole of `text` read as a whole number, or nothing. Floats: engine::ReadFloat.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = NumberText(text);
  if (text.empty()) return std::nullopt;
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects both a value out of range (2147483648 as int32) and leftovers: "12a" stops at the 'a',
  // short of the end.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t width = SpaceAt(text, begin);
    if (width == 0) break;
    begin += width;
  }
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t width = SpaceBefore(text, end);
    if (width == 0 || end - width < begin) break;
    end -= width;
  }
  return text.substr(begin, end - begin);
}

bool IsWhiteSpace(std::string_view text) { return Trim(text).empty(); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    // The rest after the last separator is a piece even when empty: "a;" gives "a" and "", and an
    // empty text gives one empty piece.
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

namespace {
// Works on single bytes without the locale, so the bytes of multi-byte UTF-8 characters stay as
// they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseNumber<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseNumber<std::int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  text = NumberText(text);
  if (text.empty()) return std::nullopt;
  const std::optional<float> value = engine::ReadFloat(text);
  // An infinity or a NaN counts as a failed parse.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace game::table_text
