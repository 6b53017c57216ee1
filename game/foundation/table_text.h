// Text helpers shared by the table reader and the record readers: trimming, splitting and
// culture-independent number parsing (a point is the decimal separator).
//
// Contract: pure functions over UTF-8 text; nothing allocates except Split. White space is the
// ASCII set (space, tab, CR, LF, VT, FF) plus no-break space and the ideographic space, which
// translators' spreadsheets leave at cell edges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::table_text {

std::string_view Trim(std::string_view text);
bool IsWhiteSpace(std::string_view text);  // true for the empty text too
// Every piece between separators, empty pieces included ("a;;b" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);  // ASCII letters only
std::string ToLower(std::string_view text);                    // ASCII letters only

// Optional sign, decimal digits, surrounding white space allowed; nothing else.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
// Decimal or exponent notation, optional sign; finite values only.
std::optional<float> ParseFloat(std::string_view text);
// "True"/"False" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace game::table_text
