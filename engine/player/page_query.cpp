/*
 * Walks a query string pair by pair and appends the matching command-line arguments in the order
 * they appear. Each pair is cut out and split while still encoded, then its name and value are
 * decoded and checked against the two lists. The first pair that fails ends the walk and discards
 * the arguments collected so far.
 */
#include "engine/player/page_query.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: "%2F" → "/", "+" → " "; nothing for a broken escape.
std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // For "%2F" high is 2 and low is 15, giving 47, the code of '/'. An escape cut off by the
      // end of the text gives -1 and fails like a bad digit.
      const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      // Skips the two digits; the loop's own step passes the '%'.
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

QueryArguments ArgumentsFromQuery(std::string_view query, const std::vector<std::string>& flags,
                                  const std::vector<std::string>& valued) {
  QueryArguments result;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  const auto fail = [&](std::string error) {
    result.args.clear();
    result.error = std::move(error);
    return result;
  };
  while (!query.empty()) {
    // Without a further '&' find gives npos, and min turns that into the rest of the text. For
    // "a=1&b=2" the first pair ends at 3 and 4 characters are removed; the second removal is held
    // to the 3 that remain, which ends the loop.
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    if (pair.empty()) continue;
    // Splitting comes before decoding, so an escaped "%3D" or "%26" stays part of a name or value.
    // Only the first '=' separates; later ones belong to the value.
    const std::size_t equals = pair.find('=');
    const bool hasValue = equals != std::string_view::npos;
    const std::optional<std::string> name = Decode(pair.substr(0, equals));
    const std::optional<std::string> value = hasValue ? Decode(pair.substr(equals + 1)) : std::string();
    if (!name || !value) return fail("the page address has a broken escape in '" + std::string(pair) + "'");
    if (Listed(flags, *name)) {
      // "autoplay", "autoplay=" and "autoplay=1" all turn the flag on.
      if (*value == "1" || *value == "true" || value->empty()) {
        result.args.push_back("--" + *name);
      } else if (*value != "0" && *value != "false") {
        return fail("the page address gives " + *name + "=" + *value + ": expected 1, true, 0 or false");
      }
    } else if (Listed(valued, *name)) {
      if (!hasValue || value->empty()) return fail("the page address gives " + *name + " without a value");
      result.args.push_back("--" + *name);
      result.args.push_back(*value);
    } else {
      return fail("the page address has '" + *name + "', which the page does not take");
    }
  }
  return result;
}

}  // namespace engine
